#pragma once
// One recipe per scene of the build list.
namespace rw {
class GameObject;
class Text;
class Scene;
}

namespace content {

void buildSplash(rw::Scene& scene);
void buildMainMenu(rw::Scene& scene);
void buildRewardedScene(rw::Scene& scene);
void buildRewardedScene2(rw::Scene& scene);

// The sound manager every scene that makes sounds holds, with its three pool sources, background
// and booster sources and the listener. Returns its object.
rw::GameObject* buildSoundManager();

// Labels on the dark menu backgrounds read in white.
rw::Text* light(rw::Text* label);

} // namespace content
