// The menu scene: the 3D stage for the shops, the painted backdrop for the rest, and every screen
// from the main menu to the loading screen that starts a run, on one canvas.
#include "content/scenes/Scenes.h"
#include "content/scenes/menu/MenuKit.h"
#include "content/scenes/menu/MenuScreens.h"
#include "content/visuals/Sprites.h"
#include "content/visuals/Thumbnails.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiBuild.h"

namespace content {

void buildMainMenu(rw::Scene&) {
    buildSoundManager();
    menu::MenuParts parts;
    menu::buildStage(parts);
    parts.canvas = rw::ui::makeCanvas("MenuCanvas");
    parts.backdrop = rw::ui::makePanel(parts.canvas, "Backdrop", rw::RectLayout::fill(), glm::vec4(0.16f, 0.07f, 0.05f, 1.f));
    visuals::dressBackdrop(*parts.backdrop, "backdropMenu");
    menu::buildMainScreens(parts);
    menu::buildConsentScreen(parts);
    menu::buildGarageScreens(parts);
    menu::buildStoreScreens(parts);
    menu::buildRunSetupScreens(parts);
    menu::buildMenuFrame(parts);
    // The loadout, store and carousel pictures are drawn from the models over the first frames.
    rw::GameObject::create("Thumbnails")->addComponent<visuals::ThumbnailPainter>();
}

} // namespace content
