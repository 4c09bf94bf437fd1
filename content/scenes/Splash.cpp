#include "content/scenes/Scenes.h"
#include "content/visuals/Sprites.h"
#include "frontend/SplashScreenScene.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiBuild.h"

namespace content {

void buildSplash(rw::Scene&) {
    rw::GameObject* canvas = rw::ui::makeCanvas("SplashCanvas");
    rw::GameObject* bg = rw::ui::makePanel(canvas, "Background", rw::RectLayout::fill(), glm::vec4(0.06f, 0.05f, 0.05f, 1.f));
    visuals::dressBackdrop(*bg, "backdropSplash");
    light(rw::ui::makeText(bg, "Title", "ROADWRATH", rw::RectLayout::centred({900.f, 160.f}, {0.f, 40.f}), 110.f));
    light(rw::ui::makeText(bg, "Tagline", "Drive. Shoot. Survive.", rw::RectLayout::centred({900.f, 60.f}, {0.f, -70.f}), 36.f));
    rw::GameObject::create("SplashScreen")->addComponent<SplashScreenScene>();
}

} // namespace content
