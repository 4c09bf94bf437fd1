#include "content/scenes/Scenes.h"
#include "content/visuals/Sprites.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"
#include "state/TotalCoins.h"

#include <utility>

namespace content {

namespace {
// See-through, so the sunset backdrop stays in view behind each screen.
const glm::vec4 kPanelColour(0.10f, 0.09f, 0.11f, 0.45f);
const glm::vec4 kBarColour(0.05f, 0.05f, 0.06f, 0.9f);

rw::GameObject* placeholderPanel(rw::GameObject* canvas, const std::string& name, const std::string& title, bool active) {
    rw::GameObject* p = rw::ui::makePanel(canvas, name, rw::RectLayout::fill({0.f, 0.f, 0.f, 90.f}), kPanelColour);
    rw::Text* heading = light(rw::ui::makeText(p, "Title", title, rw::RectLayout::pinned({0.5f, 1.f}, {1000.f, 90.f}, {0.f, -40.f}), 56.f));
    slideIn(&heading->gameObject());
    p->setActive(active);
    return p;
}
} // namespace

void buildMainMenu(rw::Scene&) {
    buildSoundManager();

    rw::GameObject* canvas = rw::ui::makeCanvas("MenuCanvas");
    visuals::dressBackdrop(*rw::ui::makePanel(canvas, "Backdrop", rw::RectLayout::fill(), glm::vec4(0.16f, 0.07f, 0.05f, 1.f)), "backdropMenu");

    // The eleven panels the wallet switches, in the wallet's own order.
    const std::pair<const char*, const char*> panels[] = {
        {"MainMenu", "ROADWRATH"},
        {"LoadingMenu", "Loading"},
        {"PlayerSelection", "Choose your vehicle"},
        {"ControlSelection", "Choose your controls"},
        {"Credits", "Credits"},
        {"BuyPopup", "Buy this?"},
        {"UnSufficentCoins", "Not enough coins"},
        {"LevelSelection", "Choose a location"},
        {"Store", "Nitrous store"},
        {"InnApp", "Coin packs"},
        {"UnsufficentCoinsForPlayerselection", "Not enough coins"},
    };
    std::vector<rw::GameObject*> made;
    for (const auto& [name, title] : panels) made.push_back(placeholderPanel(canvas, name, title, made.empty()));

    rw::GameObject* bar = rw::ui::makePanel(canvas, "TopBar", rw::RectLayout::pinned({0.5f, 1.f}, {1280.f, 90.f}), kBarColour);
    rw::ui::makeImage(bar, "CoinIcon", rw::RectLayout::pinned({1.f, 0.5f}, {54.f, 54.f}, {-420.f, 0.f}),
                      glm::vec4(1.f, 0.8f, 0.2f, 1.f), "coin");
    rw::Text* balance =
        light(rw::ui::makeText(bar, "TotalCoinsText", "0", rw::RectLayout::pinned({1.f, 0.5f}, {200.f, 60.f}, {-210.f, 0.f}), 40.f,
                         rw::TextAlign::Left));
    rw::Button* buy = rw::ui::makeButton(bar, "BuyCoins", "+ Coins", rw::RectLayout::pinned({1.f, 0.5f}, {180.f, 64.f}, {-20.f, 0.f}));

    rw::GameObject* walletObject = rw::GameObject::create("TotalCoins");
    auto* wallet = walletObject->addComponent<TotalCoins>();
    rw::Ref<rw::GameObject>* slots[] = {&wallet->MainMenuParent,     &wallet->LoadingMenuParent,
                                        &wallet->PlayerSelectionParent, &wallet->ControlselectionMenuParent,
                                        &wallet->CredtsMenuParent,   &wallet->ByPopupMenuParent,
                                        &wallet->UnSufficentCoinsMenuParent, &wallet->LevelSelectionMenuParent,
                                        &wallet->StoreMenuParent,    &wallet->InnAppMenuParent,
                                        &wallet->UnsufficentCoinsForPlayerselectionMenu};
    for (std::size_t i = 0; i < made.size(); ++i) *slots[i] = made[i];
    wallet->TotalCoinstext = balance;
    buy->bind(wallet, "OnButtonClic");
}

void buildRewardedScene(rw::Scene&) {
    rw::GameObject* canvas = rw::ui::makeCanvas("RewardedCanvas");
    rw::GameObject* p = rw::ui::makePanel(canvas, "Panel", rw::RectLayout::fill(), kPanelColour);
    light(rw::ui::makeText(p, "Title", "Rewards", rw::RectLayout::centred({900.f, 120.f}), 64.f));
}

void buildRewardedScene2(rw::Scene&) {
    rw::GameObject* canvas = rw::ui::makeCanvas("RewardedCanvas");
    rw::GameObject* p = rw::ui::makePanel(canvas, "Panel", rw::RectLayout::fill(), kPanelColour);
    light(rw::ui::makeText(p, "Title", "More rewards", rw::RectLayout::centred({900.f, 120.f}), 64.f));
}

} // namespace content
