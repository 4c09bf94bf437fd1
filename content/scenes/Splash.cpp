/*
 * Lays out the opening scene as one canvas: a backdrop, a logo panel holding the title and
 * tagline, and a tap hint that slides in after 0.6 seconds. The SpalshScreen behaviour, on an
 * object of its own, is then handed the logo panel.
 */
#include "content/scenes/Scenes.h"
#include "content/scenes/menu/MenuKit.h"
#include "content/visuals/Sprites.h"
#include "frontend/SpalshScreen.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiBuild.h"

namespace content {

// The logo over the dusk road; a touch goes straight on to the menu, which loads behind it.
void buildSplash(rw::Scene&) {
    rw::GameObject* canvas = rw::ui::makeCanvas("SplashCanvas");
    rw::GameObject* bg = rw::ui::makePanel(canvas, "Background", rw::RectLayout::fill(), glm::vec4(0.06f, 0.05f, 0.05f, 1.f));
    visuals::dressBackdrop(*bg, "backdropSplash");
    rw::GameObject* logo = rw::ui::makePanel(bg, "Logo", rw::RectLayout::centred({1000.f, 260.f}, {0.f, 60.f}));
    rw::Text* title = menu::heading(logo, "Title", "ROADWRATH", rw::RectLayout::fill({0.f, 80.f, 0.f, 0.f}), 130.f);
    title->colour = glm::vec4(1.f, 0.62f, 0.22f, 1.f);
    menu::label(logo, "Tagline", "Drive. Shoot. Survive.", rw::RectLayout::pinned({0.5f, 0.f}, {900.f, 60.f}, {0.f, 10.f}), 38.f);
    rw::Text* hint = menu::label(bg, "TapHint", "Tap to start", rw::RectLayout::pinned({0.5f, 0.f}, {600.f, 50.f}, {0.f, 60.f}), 32.f,
                                 rw::TextAlign::Centre, menu::colours::kMuted);
    // The hint hangs from the backdrop, not from the logo, so whatever SpalshScreen does to the
    // logo panel leaves it alone.
    slideIn(&hint->gameObject(), 0.6f);
    rw::GameObject::create("SplashScreen")->addComponent<SpalshScreen>()->logo = logo;
    // A reload of this scene gets the kept object back.
    buildAdObject();
}

} // namespace content
