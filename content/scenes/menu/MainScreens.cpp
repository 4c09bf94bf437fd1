// The main menu and the credits.
#include "content/scenes/menu/MenuKit.h"
#include "content/scenes/menu/MenuScreens.h"

#include "content/scenes/Scenes.h"
#include "frontend/CreditsMenu.h"
#include "frontend/MainMenu.h"
#include "frontend/VersionShowScript.h"
#include "platform/app/Version.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"

namespace content::menu {

namespace {
using rw::RectLayout;

// The \xC2\xB7 pairs are the UTF-8 bytes of a middle dot. A hex escape takes in every hex digit
// that follows it, so keep a space or another non-hex character after \xB7.
const char* const kCredits =
    "A game by the Roadwrath team. Every model, texture, tune and sound effect is made in code.\n\n"
    "Built with:\n"
    "SDL2 (zlib licence)   \xC2\xB7   libepoxy (MIT)   \xC2\xB7   Bullet Physics (zlib)\n"
    "OpenAL Soft (LGPL 2.1)   \xC2\xB7   SQLite (public domain)   \xC2\xB7   GLM (MIT)\n"
    "stb_truetype and stb_image_write (MIT or public domain)   \xC2\xB7   nlohmann/json (MIT)\n"
    "DejaVu Sans font (Bitstream Vera licence)\n\n"
    "Thanks for playing. Watch the roadsides.";

// Binds seven buttons to one operation of the handler, so the button name is what tells the
// presses apart. The caller needs the Exit button's object for MainMenu::ExitButton, so that one
// is returned.
rw::GameObject* buildMainButtons(rw::GameObject* panel, MainMenu* menu) {
    // The operation is named by a string, so the compiler cannot check its spelling against
    // MainMenu.
    const std::string op = "OnButtunClick";
    button(panel, "Play", "PLAY", RectLayout::centred({460.f, 116.f}, {0.f, -20.f}), menu, op, ButtonStyle::Primary, 52.f);
    const char* row[][2] = {{"Store", "NITROUS"}, {"Showroom", "SHOWROOM"}, {"Credits", "CREDITS"}};
    // The factor (i - 1) centres three buttons on the panel: x is -270, 0 and 270, and a width of
    // 250 leaves gaps of 20.
    for (int i = 0; i < 3; ++i)
        button(panel, row[i][0], row[i][1], RectLayout::centred({250.f, 92.f}, {(i - 1) * 270.f, -150.f}), menu, op,
               ButtonStyle::Secondary, 32.f);
    const char* small[][2] = {{"More", "MORE GAMES"}, {"Review", "RATE US"}, {"Exit", "EXIT"}};
    rw::GameObject* exit = nullptr;
    // Each pass overwrites exit, so the last entry of the table is the one returned. Keep "Exit"
    // last.
    for (int i = 0; i < 3; ++i)
        exit = &button(panel, small[i][0], small[i][1], RectLayout::centred({250.f, 88.f}, {(i - 1) * 270.f, -258.f}), menu, op,
               ButtonStyle::Quiet, 28.f)->gameObject();
    return exit;
}
} // namespace

void buildMainScreens(MenuParts& parts) {
    parts.mainMenu = screen(parts.canvas, "MainMenu", "", true);
    // The tagline's offset of -170 is this offset of -20 less the logo's height of 150, so change
    // them together.
    rw::Text* logo = heading(parts.mainMenu, "Logo", "ROADWRATH", RectLayout::pinned({0.5f, 1.f}, {1000.f, 150.f}, {0.f, -20.f}), 120.f);
    logo->colour = glm::vec4(1.f, 0.62f, 0.22f, 1.f);
    label(parts.mainMenu, "Tagline", "Drive. Shoot. Survive.", RectLayout::pinned({0.5f, 1.f}, {900.f, 50.f}, {0.f, -170.f}), 34.f,
          rw::TextAlign::Centre, colours::kMuted);
    // The handler's object hangs on the canvas beside the main menu panel, so switching that panel
    // off does not switch the handler's object off.
    parts.menuControl = rw::GameObject::create("MainMenuControl", parts.canvas);
    auto* menu = parts.menuControl->addComponent<MainMenu>();
    rw::GameObject* exitButton = buildMainButtons(parts.mainMenu, menu);
    rw::Text* version = label(parts.canvas, "Version", "", RectLayout::pinned({1.f, 0.f}, {200.f, 40.f}, {-16.f, 8.f}), 22.f,
                              rw::TextAlign::Right, colours::kMuted);
    version->gameObject().addComponent<VersionShowScript>()->version = ROADWRATH_VERSION;

    parts.credits = screen(parts.canvas, "Credits", "CREDITS");
    rw::GameObject* box = card(parts.credits, "Card", RectLayout::fill({120.f, 130.f, 120.f, 90.f}));
    label(box, "CreditsText", kCredits, RectLayout::fill({30.f, 30.f, 30.f, 30.f}), 26.f);
    auto* credits = parts.credits->addComponent<CreditsMenu>();
    button(parts.credits, "Back", "BACK", RectLayout::pinned({0.5f, 0.f}, {300.f, 96.f}, {0.f, 20.f}), credits, "OnButtonClick",
           ButtonStyle::Secondary);
    credits->CreditsMenuParent = parts.credits;
    credits->MainMenuParent = parts.mainMenu;

    // The handler's links to the store, vehicle and loadout screens are set in buildMenuFrame,
    // once those screens have been built.
    menu->MainMenuParent = parts.mainMenu;
    menu->CreditsMenuParent = parts.credits;
    menu->ExitButton = exitButton;
}

} // namespace content::menu
