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
void buildRewardsScene(rw::Scene& scene);
void buildAdTestScene(rw::Scene& scene);
void buildShowroom(rw::Scene& scene);

// The ad object "AdCallScriptPrefab", kept across loads from the scene that makes it; a second
// call finds the first one and makes nothing.
rw::GameObject* buildAdObject();

// What the sound manager's background source plays: music in the menus, the engine in a run (its
// pitch follows the steering).
enum class SoundBackground { Music, Engine };

// The sound manager every scene that makes sounds holds, with its three pool sources, every named
// clip, the looping background and booster sources and the listener. Returns its object.
rw::GameObject* buildSoundManager(SoundBackground background = SoundBackground::Music);

// The gameplay scene's scenery, sky and music: the ten locations' scenery roots and the
// SceneHandler that shows the stored one. Returns the handler's object.
rw::GameObject* buildSceneDressing();

// Slides an interface element in from the left when its panel is first shown, after delay seconds.
void slideIn(rw::GameObject* element, float delay = 0.1f);

// Labels on the dark menu backgrounds read in white.
rw::Text* light(rw::Text* label);

} // namespace content
