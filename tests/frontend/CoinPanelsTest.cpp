/*
 * Follows a player who runs out of coins: from a vehicle that costs too much, through a
 * not-enough-coins panel, to the coin packs and back to the main menu. Each handler receives the
 * name of the pressed button and switches panels on and off, so the tests press buttons or call
 * the handler with a name, then read which panels are active. Click counts and log lines show
 * whether a name was accepted. The fixture hides all panels at first, and each test opens the one
 * it starts from.
 */
#include "ShopScene.h"

#include "frontend/InAppMenu.h"
#include "frontend/Playerselection.h"
#include "frontend/StoreMenu.h"
#include "frontend/UnsufficentCoinsForPlayerselection.h"
#include "frontend/UnsufficentCoinsMenu.h"
#include "platform/ui/Button.h"

namespace rw::test {
namespace {

// The coin-pack panel and the two not-enough-coins panels that lead to it, each button wired by
// name as the menu scene wires them.
class CoinPanels : public ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        // An empty wallet makes the first priced vehicle too dear and would reveal any coins added
        // by a pack button.
        openWallet(0);
        openSoundManager();
        mainMenu = object("MainMenu", false);
        coinPacks = object("InAppMenu", false);
        vehicleScreen = object("VehicleSelection", false);
        shopPanel = object("UnsufficentCoinsForPlayerselection", false);
        storePanel = object("UnsufficentCoins", false);

        // The handlers live on objects of their own, apart from the panels they switch, so hiding
        // a panel does not switch off the handler behind it.
        packs = object("InAppController")->addComponent<InAppMenu>();
        packs->InAppMenuParent = coinPacks;
        packs->MainMenuParent = mainMenu;
        shopOk = object("ShopOkController")->addComponent<UnsufficentCoinsForPlayerselection>();
        shopOk->UnsufficentCoinsForPlayerselectionMenu = shopPanel;
        shopOk->InAppMenuParent = coinPacks;
        storeOk = object("StoreOkController")->addComponent<UnsufficentCoinsMenu>();
        storeOk->InAppMenuParent = coinPacks;
        storeOk->UnsufficentMenu = storePanel;
        storeOk->PlayerSelection = vehicleScreen;
        frames(1);
    }
    // A button on its panel, bound to the handler operation by name.
    static Button* button(GameObject* panel, const std::string& name, Behaviour* handler, const std::string& operation) {
        auto* b = GameObject::create(name, panel)->addComponent<Button>();
        // The binding holds only the operation's name; the handler tells buttons apart by the
        // object name given above, so that name must match exactly.
        b->bind(handler, operation);
        return b;
    }

    GameObject* mainMenu = nullptr;
    GameObject* coinPacks = nullptr;
    GameObject* vehicleScreen = nullptr;
    GameObject* shopPanel = nullptr;
    GameObject* storePanel = nullptr;
    InAppMenu* packs = nullptr;
    UnsufficentCoinsForPlayerselection* shopOk = nullptr;
    UnsufficentCoinsMenu* storeOk = nullptr;
};

// The two panels' buttons differ in case only; each answers to its own name alone.
TEST_F(CoinPanels, OkAndOkLeadToTheCoinPacks) {
    shopPanel->setActive(true);
    Button* lower = button(shopPanel, "ok", shopOk, "OnButtonClick");
    // The other panel's spelling is passed directly to show that it is ignored. It makes no click
    // sound either, which is why the count after the real press is 1 and not 2.
    shopOk->OnButtonClick("Ok");
    EXPECT_TRUE(shopPanel->activeSelf());
    ASSERT_TRUE(lower->click());
    EXPECT_FALSE(shopPanel->activeSelf());
    EXPECT_TRUE(coinPacks->activeSelf());
    EXPECT_EQ(clicks(), 1);

    coinPacks->setActive(false);
    storePanel->setActive(true);
    vehicleScreen->setActive(true);
    Button* upper = button(storePanel, "Ok", storeOk, "OnButtonClick");
    storeOk->OnButtonClick("ok");
    EXPECT_TRUE(storePanel->activeSelf());
    ASSERT_TRUE(upper->click());
    EXPECT_FALSE(storePanel->activeSelf());
    // This panel also closes the vehicle screen that was active behind it, unlike the shop panel
    // above.
    EXPECT_FALSE(vehicleScreen->activeSelf());
    EXPECT_TRUE(coinPacks->activeSelf());
    EXPECT_EQ(clicks(), 2);
}

TEST_F(CoinPanels, PackButtonsOnlyLogAndClickAndBackReturnsToTheMainMenu) {
    coinPacks->setActive(true);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(button(coinPacks, "Buy" + std::to_string(i), packs, "OnButtonClicked")->click());
        EXPECT_EQ(logged("button" + std::to_string(i) + " is Clicked"), 1);
    }
    EXPECT_EQ(clicks(), 3);
    // Pressing a pack gives no coins and leaves the panel open; only the log line and the click
    // show that the press arrived.
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(coinPacks->activeSelf());
    ASSERT_TRUE(button(coinPacks, "Back", packs, "OnButtonClicked")->click());
    EXPECT_FALSE(coinPacks->activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
    EXPECT_EQ(clicks(), 4);
}

// From a vehicle the player cannot afford, through the panel, to the coin packs.
TEST_F(CoinPanels, AVehicleTooDearLeadsToTheCoinPacks) {
    vehicleScreen->setActive(true);
    // Only the references this path needs are set. The pop-up stays unset because a wallet of 0
    // never reaches it.
    auto* ps = object("PlayerSelectionController")->addComponent<Playerselection>();
    ps->vehicleSelectionMenu = vehicleScreen;
    ps->UnsufficentCoinsForPlayerselection = shopPanel;
    ps->vehicleMeshObjs = objects("Vehicle", 10);
    frames(1);
    Button* next = button(vehicleScreen, "Next", ps, "OnButtonClick");
    Button* buy = button(vehicleScreen, "Buy", ps, "OnButtonClick");
    // Vehicle 0 is free, so one step forward is needed to reach a vehicle with a price.
    ASSERT_TRUE(next->click());
    ASSERT_TRUE(buy->click());
    ASSERT_TRUE(shopPanel->activeSelf());
    EXPECT_FALSE(vehicleScreen->activeSelf());
    ASSERT_TRUE(button(shopPanel, "ok", shopOk, "OnButtonClick")->click());
    EXPECT_TRUE(coinPacks->activeSelf());
    EXPECT_FALSE(shopPanel->activeSelf());
}

} // namespace
} // namespace rw::test
