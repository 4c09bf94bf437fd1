/*
 * Drives the gun screen and its purchase pop-up by button name and checks panels, texts, coins and
 * stored keys. Browsing moves the static GunIndex and shows that gun; Buy compares the wallet with
 * the price and opens either the pop-up or the insufficient-coins panel; YES takes the coins and
 * sets the purchase flag. The chosen gun is stored only when a bought or free gun is shown, so a
 * purchase alone does not select it. Each test calls build() itself, after preparing any stored
 * values or index the screen should find.
 */
#include "ShopScene.h"

#include "frontend/Gunselection.h"
#include "frontend/buyPopUPForGun.h"

namespace rw::test {
namespace {

// The gun screen with its pop-up, the insufficient-coins panel, the loadout panel, both showcases
// and one model and details object per gun.
class GunScreen : public ShopScene {
protected:
    // Takes the stored coins and the number of models. Every gun gets a model and a details
    // object, so both lists have the same length.
    void build(int coins, int models = 3) {
        openWallet(coins);
        openSoundManager();
        screen = object("GunSelection");
        popUp = object("GunBuyPopUp", false);
        insufficient = object("UnsufficentCoinsForPlayerselection", false);
        loadout = object("CurrentEquipment", false);
        vehicleShowcase = object("VehicleMeshes");
        gunShowcase = object("GunMeshes");

        gs = object("GunSelectionController")->addComponent<Gunselection>();
        gs->buyButton = object("Buy", true, screen);
        gs->playButton = object("Select", true, screen);
        gs->buyPopUp = popUp;
        gs->GunSelectionMenu = screen;
        gs->UnsufficentCoinsForPlayerselection = insufficient;
        gs->currentequpmentmenu = loadout;
        gs->vehicleMeshObjectParent = vehicleShowcase;
        gs->gunMeshObjectParent = gunShowcase;
        gs->textMy = label("Balance", screen);
        gs->textMy2 = label("Balance2", screen);
        gs->GunMeshObjs = objects("Gun", models, gunShowcase);
        gs->details = objects("Details", models, screen);
        gs->GunNameText = label("Name", screen);
        gs->GunPriceDisplayText = label("Price", screen);
        gs->headingText = label("Heading", screen);

        // The component sits on the hidden pop-up itself, and the tests call it directly. It
        // shares the Select and Buy objects with the screen, so that a purchase can swap them.
        pop = popUp->addComponent<buyPopUPForGun>();
        pop->gunSelectionMenuParent = screen;
        pop->buyPopUpMenuParent = popUp;
        pop->SelectBtn = gs->playButton;
        pop->BuyBtn = gs->buyButton;
        pop->gunMeshObjectParent = gunShowcase;
        pop->UnsufficentCoinsForPlayerselection = insufficient;
        frames(1);
    }
    // Presses Next until the index matches, so each step adds a click and shows a gun. If the
    // index already matches, nothing is pressed or shown. Only 0 to 2 are reachable, and any other
    // value would loop forever.
    void showGun(int index) {
        while (Gunselection::GunIndex != index) gs->OnButtonClick("Next");
    }
    std::string price() const { return gs->GunPriceDisplayText->text(); }

    Gunselection* gs = nullptr;
    buyPopUPForGun* pop = nullptr;
    GameObject* screen = nullptr;
    GameObject* popUp = nullptr;
    GameObject* insufficient = nullptr;
    GameObject* loadout = nullptr;
    GameObject* vehicleShowcase = nullptr;
    GameObject* gunShowcase = nullptr;
};

TEST_F(GunScreen, NothingIsShownBeforeTheFirstBrowse) {
    build(0);
    EXPECT_EQ(gs->GunNameText->text(), "");
    // Buy is still active because the scene was built that way, not because a gun was judged to be
    // locked.
    EXPECT_EQ(gs->buyButton->activeSelf(), true);
    EXPECT_FALSE(Settings::hasKey(Keys::gunindex));
}

// A balance equal to the price is enough; one coin less is not.
TEST_F(GunScreen, ShootGunNeedsAThousandCoins) {
    struct Case {
        int coins;
        bool popUpOpens;
    };
    for (const Case& c : {Case{999, false}, Case{1000, true}}) {
        SCOPED_TRACE(c.coins);
        // Each case needs a fresh index: if GunIndex were still 1, showGun(1) would press nothing
        // and the texts would stay empty.
        resetEngine();
        build(c.coins);
        showGun(1);
        EXPECT_EQ(gs->GunNameText->text(), "Shoot Gun");
        EXPECT_EQ(price(), "1000 ");
        gs->OnButtonClick("Buy");
        EXPECT_EQ(popUp->activeSelf(), c.popUpOpens);
        EXPECT_EQ(insufficient->activeSelf(), !c.popUpOpens);
        EXPECT_FALSE(screen->activeSelf());
        EXPECT_FALSE(gunShowcase->activeSelf());
        EXPECT_FALSE(vehicleShowcase->activeSelf());
        // With 999 coins the pop-up never opened, so there is nothing to confirm.
        if (!c.popUpOpens) continue;
        pop->OnButtonClick("YES");
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(Settings::getInt(Keys::isPlayerGunPurchased(1)), 1);
        EXPECT_TRUE(screen->activeSelf());
        EXPECT_TRUE(gunShowcase->activeSelf());
        EXPECT_TRUE(gs->playButton->activeSelf());
        EXPECT_FALSE(gs->buyButton->activeSelf());
        EXPECT_FALSE(Settings::hasKey(Keys::gunindex)); // stored by the next showing
        // Select shows the current gun again. It now counts as bought, so its index is stored and
        // the price gives way to the unlocked text.
        gs->OnButtonClick("Select");
        EXPECT_EQ(Settings::getInt(Keys::gunindex), 1);
        EXPECT_EQ(price(), "UnLocked ");
    }
}

TEST_F(GunScreen, SelectOnALockedGunKeepsTheStoredGun) {
    Settings::setInt(Keys::gunindex, 1);
    Settings::setInt(Keys::isPlayerGunPurchased(1), 1);
    build(0);
    showGun(2);
    const long before = clicks();
    gs->OnButtonClick("Select");
    // Gun 2 has no purchase flag, so showing it does not replace the stored 1. Select still leaves
    // for the loadout panel.
    EXPECT_EQ(Settings::getInt(Keys::gunindex), 1);
    EXPECT_EQ(gs->GunNameText->text(), "Refill Gun");
    EXPECT_EQ(price(), "3000 ");
    EXPECT_TRUE(gs->buyButton->activeSelf());
    EXPECT_TRUE(loadout->activeSelf());
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(gunShowcase->activeSelf());
    EXPECT_TRUE(vehicleShowcase->activeSelf()); // only "Back" hides the vehicle showcase
    // One press of Select sounds two clicks on this screen.
    EXPECT_EQ(clicks(), before + 2);
}

TEST_F(GunScreen, BackBeforeBrowsingSelectsTheRevolver) {
    // The stored 2 does not set the browsing index, which is still 0. Back therefore shows gun 0,
    // and since that one is free, it is stored.
    Settings::setInt(Keys::gunindex, 2);
    build(0);
    gs->OnButtonClick("Back");
    EXPECT_EQ(Settings::getInt(Keys::gunindex), 0);
    EXPECT_EQ(price(), "FREE ");
    EXPECT_TRUE(loadout->activeSelf());
    EXPECT_FALSE(vehicleShowcase->activeSelf());
    EXPECT_FALSE(gunShowcase->activeSelf());
}

// Gameplay knows three guns, so extra models in the scene are never offered.
TEST_F(GunScreen, BrowsingWrapsAtTheThirdGun) {
    build(0, 6);
    showGun(2);
    gs->OnButtonClick("Next");
    EXPECT_EQ(Gunselection::GunIndex, 0);
    EXPECT_EQ(gs->GunNameText->text(), "Revolver");
    // The lists keep their six entries, and the three extra models are switched off like any gun
    // not shown.
    EXPECT_EQ(activeFlags(gs->GunMeshObjs), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(activeFlags(gs->details), (std::vector<bool>{true, false, false, false, false, false}));
    gs->OnButtonClick("Previous");
    EXPECT_EQ(Gunselection::GunIndex, 2);
    // Browsing went past the end more than once, but the surplus is reported a single time.
    EXPECT_EQ(logged("only the first 3 are offered"), 1);
}

TEST_F(GunScreen, BothLabelsShowTheStoredBalanceEveryFrame) {
    build(40);
    frames(1);
    EXPECT_EQ(gs->textMy->text(), "You Have Total $$ 40");
    Settings::setInt(Keys::TotalCoins, 1234); // behind the wallet's cache
    frames(1);
    EXPECT_EQ(gs->textMy->text(), "You Have Total $$ 1234");
    EXPECT_EQ(gs->textMy2->text(), "You Have Total $$ 1234");
}

TEST_F(GunScreen, AStaleCacheNeverTakesTheBalanceBelowZero) {
    build(3000);
    showGun(2);
    gs->OnButtonClick("Buy");
    ASSERT_TRUE(popUp->activeSelf());
    // The pop-up opened on a cached 3000. YES checks the store again and finds 2999, one short of
    // the price, so no coins are taken, no flag is written and the other panel opens.
    Settings::setInt(Keys::TotalCoins, 2999);
    pop->OnButtonClick("YES");
    EXPECT_EQ(coins(), 2999);
    EXPECT_FALSE(Settings::hasKey(Keys::isPlayerGunPurchased(2)));
    EXPECT_TRUE(insufficient->activeSelf());
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_EQ(logged("no longer covers 3000"), 1);
}

TEST_F(GunScreen, AnIndexLeftByAnotherSceneOrNoModelsNeverIndexOutOfRange) {
    Gunselection::GunIndex = 5;
    build(0, 0);
    gs->OnButtonClick("Next");
    // The invalid 5 is replaced by 0 before the step, so Next gives 1. Wrapping straight from 5
    // would have given 6 % 3 = 0. With no models at all, the three guns can still be browsed.
    EXPECT_EQ(Gunselection::GunIndex, 1);
    EXPECT_EQ(logged("cannot show gun 5"), 1);
    EXPECT_EQ(logged("no gun models"), 1);
}

} // namespace
} // namespace rw::test
