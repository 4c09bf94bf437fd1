// The showroom's 2D layer in the menu's style: the top bar with the way back and the balance, the
// purchase pop-up, the coin-pack panel and the loading panel that leads to the test drive.
#include "content/scenes/showroom/ShowroomParts.h"

#include "content/scenes/menu/MenuKit.h"
#include "frontend/BackToScene.h"
#include "frontend/DelayedSceneLoad.h"
#include "frontend/InAppMenu.h"
#include "frontend/ShowroomBuyPopUp.h"
#include "frontend/carSelection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiBuild.h"
#include "state/TotalCoins.h"

namespace content::showroom {

namespace {
using rw::RectLayout;
using namespace content::menu;

// Hangs the bar on the canvas and connects both sides of it: the menu button calls into back,
// while the coin button and the balance label belong to wallet.
void buildTopBar(rw::GameObject* canvas, TotalCoins& wallet, BackToScene& back) {
    // The anchors run from 0 to 1 across the top edge, so the bar takes its width from the canvas.
    // The zero in the size adds nothing to that, and only the height is fixed.
    rw::GameObject* bar = rw::ui::makePanel(canvas, "TopBar", RectLayout{{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, kTopBarHeight}},
                                            colours::kBar);
    // The handler is passed as text, so the compiler won't notice if the method is renamed on one
    // side only.
    button(bar, "MENU", "<  MENU", RectLayout::pinned({0.f, 0.5f}, {200.f, 76.f}, {14.f, 0.f}), &back, "GoBack",
           ButtonStyle::Secondary, 30.f);
    rw::GameObject* coins = rw::ui::makePanel(bar, "CoinDisplay", RectLayout::pinned({1.f, 0.5f}, {470.f, 80.f}, {-10.f, 0.f}));
    picture(coins, "CoinIcon", "coin", RectLayout::pinned({0.f, 0.5f}, {54.f, 54.f}), colours::kCoin);
    rw::Text* balance = label(coins, "TotalCoinsText", "0", RectLayout::pinned({0.f, 0.5f}, {230.f, 60.f}, {66.f, 0.f}), 40.f,
                              rw::TextAlign::Left, colours::kCoin);
    balance->bold = true;
    button(coins, "BuyCoins", "+ COINS", RectLayout::pinned({1.f, 0.5f}, {170.f, 76.f}), &wallet, "OnButtonClic",
           ButtonStyle::Accent, 28.f);
    // Hands the label to the wallet, which is how the balance can replace the initial 0.
    wallet.TotalCoinstext = balance;
}

// Returns the whole panel rather than the card inside it, so hiding the result hides the pop-up
// completely. Its coinPackPanel isn't set here, because that panel is built later; buildInterface
// adds it.
rw::GameObject* buildBuyPopUp(rw::GameObject* canvas, carSelection& picker) {
    rw::GameObject* card = modal(canvas, "BuyPopUp", "BUY THIS CAR?", {640.f, 430.f});
    rw::GameObject* panel = card->parentObject();
    auto* popUp = panel->addComponent<ShowroomBuyPopUp>();
    popUp->picker = &picker;
    // Name and price start empty because the car isn't known while the scene is being built. The
    // pop-up keeps both labels to fill in.
    popUp->carNameText = label(card, "CarName", "", RectLayout::centred({560.f, 70.f}, {0.f, 60.f}), 52.f);
    popUp->carNameText->bold = true;
    picture(card, "CoinIcon", "coin", RectLayout::centred({48.f, 48.f}, {-130.f, -20.f}), colours::kCoin);
    popUp->priceText = label(card, "PriceText", "", RectLayout::centred({240.f, 56.f}, {20.f, -20.f}), 38.f,
                             rw::TextAlign::Left, colours::kCoin);
    // Both answers go to one handler and differ by button name. At offsets of -130 and 130 and a
    // width of 220, they leave a gap of 40 in the middle.
    button(card, "YES", "YES", RectLayout::pinned({0.5f, 0.f}, {220.f, 88.f}, {-130.f, 30.f}), popUp, "OnButtonClick");
    button(card, "NO", "NO", RectLayout::pinned({0.5f, 0.f}, {220.f, 88.f}, {130.f, 30.f}), popUp, "OnButtonClick",
           ButtonStyle::Secondary);
    return panel;
}

// Holds two messages and a way back, with no pack cards, so Back is its only button.
rw::GameObject* buildCoinPacks(rw::GameObject* canvas, carSelection& picker) {
    rw::GameObject* card = modal(canvas, "InAPPMenu", "COIN PACKS", {760.f, 440.f});
    rw::GameObject* panel = card->parentObject();
    auto* packs = panel->addComponent<InAppMenu>();
    packs->InAppMenuParent = panel;
    // The picker's own object stands in for the main menu here. The 3D buttons and text lines are
    // its children, so they follow when it is hidden or shown.
    packs->MainMenuParent = &picker.gameObject();
    label(card, "NotOnSale", "Coin packs are not on sale.", RectLayout::centred({680.f, 56.f}, {0.f, 55.f}), 36.f);
    label(card, "EarnInRuns", "Coins are earned in runs: the cash you collect\non the road is added to your coins.",
          RectLayout::centred({680.f, 100.f}, {0.f, -25.f}), 28.f, rw::TextAlign::Centre, colours::kMuted);
    button(card, "Back", "BACK", RectLayout::pinned({0.5f, 0.f}, {240.f, 88.f}, {0.f, 30.f}), packs, "OnButtonClicked",
           ButtonStyle::Secondary);
    return panel;
}

// Covers the full canvas at 96 percent opacity, so the showroom barely shows through.
rw::GameObject* buildLoading(rw::GameObject* canvas) {
    rw::GameObject* panel = rw::ui::makePanel(canvas, "LoadingTestDrive", RectLayout::fill(), glm::vec4(0.03f, 0.03f, 0.04f, 0.96f));
    heading(panel, "Title", "TEST DRIVE", RectLayout::centred({900.f, 90.f}, {0.f, 40.f}), 64.f);
    label(panel, "Loading", "Loading...", RectLayout::centred({900.f, 60.f}, {0.f, -40.f}), 34.f, rw::TextAlign::Centre,
          colours::kMuted);
    auto* loader = panel->addComponent<DelayedSceneLoad>();
    loader->sceneName = "TestDrive";
    // Left inactive so the showroom doesn't open on its loading screen. The scene name is already
    // set by then, so whoever activates the panel has nothing else to prepare.
    panel->setActive(false);
    return panel;
}
} // namespace

// Builds the panels first and joins them afterwards, since the pop-up, the picker and the wallet
// each need pointers to panels made by separate helpers.
void buildInterface(carSelection& picker, TotalCoins& wallet, BackToScene& back) {
    rw::GameObject* canvas = rw::ui::makeCanvas("ShowroomCanvas");
    buildTopBar(canvas, wallet, back);
    rw::GameObject* popUp = buildBuyPopUp(canvas, picker);
    rw::GameObject* packs = buildCoinPacks(canvas, picker);
    // The pop-up was built before the coin packs existed, so this link can only be made now. The
    // lookup result is used unchecked and depends on buildBuyPopUp having put the component on the
    // panel it returned.
    popUp->getComponent<ShowroomBuyPopUp>()->coinPackPanel = packs;
    picker.buyPopUp = popUp;
    picker.InAPPMenu = packs;
    picker.loadingLevelObj = buildLoading(canvas);
    // The wallet gets the same objects as the picker, not copies, so both act on one pop-up and
    // one coin-pack panel. A panel replaced for one of them must be replaced for the other too.
    wallet.MainMenuParent = &picker.gameObject();
    wallet.ByPopupMenuParent = popUp;
    wallet.InnAppMenuParent = packs;
}

} // namespace content::showroom
