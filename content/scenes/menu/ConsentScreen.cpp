// The consent panel that stands in for the main menu until the player accepts it, and the main
// menu's ways to it and to the ad scenes: privacy, free coins and, for developers, the ad test panel.
#include "content/scenes/menu/MenuKit.h"
#include "content/scenes/menu/MenuScreens.h"

#include "ads/InterfaceBannerAdsButtonScript.h"
#include "ads/PrivacyCanvas.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace content::menu {

namespace {
using rw::RectLayout;

const glm::vec2 kConsentCard(900.f, 520.f);
constexpr const char* kAdTestScene = "AdTest";

const char* const kConsentText =
    "Roadwrath is free to play because it shows adverts. To choose and count them, our advertising "
    "partners (AdMob, AppLovin, Chartboost, AdColony and Velmo) may use this device's advertising "
    "identifier.\n\n"
    "Tap ACCEPT to agree and play. You can read this again from PRIVACY on the main menu.";

rw::GameObject* buildConsentPanel(MenuParts& parts, PrivacyCanvas* privacy) {
    rw::GameObject* box = modal(parts.canvas, "PrivacyPanel", "YOUR PRIVACY", kConsentCard);
    label(box, "PrivacyText", kConsentText, RectLayout::fill({50.f, 140.f, 50.f, 100.f}), 28.f);
    button(box, "AcceptPrivacy", "ACCEPT", RectLayout::pinned({0.5f, 0.f}, {360.f, 100.f}, {0.f, 30.f}), privacy,
           "privacyDoneBtn", ButtonStyle::Primary, 44.f);
    return box->parentObject();
}

void buildMenuButtons(MenuParts& parts, PrivacyCanvas* privacy) {
    button(parts.mainMenu, "Rewards", "FREE COINS", RectLayout::centred({250.f, 92.f}, {400.f, -20.f}), privacy,
           "OpenRewardedScene", ButtonStyle::Accent, 30.f);
    button(parts.mainMenu, "Privacy", "PRIVACY", RectLayout::pinned({0.f, 0.f}, {200.f, 64.f}, {16.f, 12.f}), privacy,
           "privacyOpenBtn", ButtonStyle::Quiet, 24.f);
    if (!rw::Application::devMode()) return;
    // The ad test panel is a developer's tool: a player never sees the way in.
    auto* opener = parts.mainMenu->addComponent<InterfaceBannerAdsButtonScript>();
    button(parts.mainMenu, "AdTest", "AD TEST", RectLayout::centred({250.f, 92.f}, {-400.f, -20.f}), nullptr, "",
           ButtonStyle::Quiet, 30.f)
        ->bind(opener, "OpenNextSceneNormal", kAdTestScene);
}
} // namespace

void buildConsentScreen(MenuParts& parts) {
    rw::GameObject* control = rw::GameObject::create("PrivacyControl", parts.canvas);
    auto* privacy = control->addComponent<PrivacyCanvas>();
    parts.privacy = buildConsentPanel(parts, privacy);
    privacy->privacyCanvas = parts.privacy;
    privacy->menuCanvas = parts.mainMenu;
    buildMenuButtons(parts, privacy);
}

} // namespace content::menu
