/*
 * Takes the vehicle screen through browsing, buying, selecting and the one vehicle earned by
 * distance. Buttons are passed by name to Playerselection, which moves the static vehicleIndex,
 * shows one model with its companion and offers either Buy or Select. Buy hands the price to the
 * pop-up, and the pop-up's YES checks the stored balance again before it takes coins and sets the
 * purchase flag. Showing a vehicle that is owned or free is what stores it as the selected one.
 * Values the screen should find at its start have to be set before build().
 */
#include "ShopScene.h"

#include "frontend/Playerselection.h"
#include "frontend/buyPopUPForVehicles.h"
#include "platform/ui/Button.h"

#include <glm/glm.hpp>

namespace rw::test {
namespace {

// Also the size of the built-in catalogue: when the model list is empty, Previous from 0 still
// lands on kVehicles - 1.
constexpr int kVehicles = 10;

// The vehicle screen with its pop-up, the insufficient-coins panel, the loadout panel, both
// showcases and one model and companion per vehicle.
class VehicleScreen : public ShopScene {
protected:
    // Models and companions have separate counts so that a test can make either list too short.
    void build(int coins, int models = kVehicles, int companions = kVehicles) {
        openWallet(coins);
        openSoundManager();
        screen = object("VehicleSelection");
        popUp = object("BuyPopUp", false);
        insufficient = object("UnsufficentCoinsForPlayerselection", false);
        loadout = object("CurrentEquipment", false);
        vehicleShowcase = object("VehicleMeshes");
        gunShowcase = object("GunMeshes");
        // Models and companions hang under the turntable, and the turntable under the showcase.
        // Hiding the showcase hides them all without changing their own active flags, which
        // activeFlags() reads.
        GameObject* turntable = object("Showcase", true, vehicleShowcase);

        ps = object("PlayerSelectionController")->addComponent<Playerselection>();
        ps->buyButton = object("Buy", true, screen);
        // Buy needs a real Button because the screen changes its interactable state for the
        // vehicle that is not for sale.
        ps->buyButton->addComponent<Button>();
        ps->playButton = object("Select", true, screen);
        ps->buyPopUp = popUp;
        ps->vehicleSelectionMenu = screen;
        ps->UnsufficentCoinsForPlayerselection = insufficient;
        ps->currentequpmentmenu = loadout;
        ps->vehicleMeshObjectParent = vehicleShowcase;
        ps->gunMeshObjectParent = gunShowcase;
        ps->Showcase = turntable;
        ps->vehicleMeshObjs = objects("Vehicle", models, turntable);
        ps->Nitrous = objects("Companion", companions, turntable);
        ps->vehicleNameText = label("Name", screen);
        ps->vehiclePriceDisplayText = label("Price", screen);
        ps->headingText = label("Heading", screen);
        ps->unlockHintText = label("UnlockHint", screen);

        pop = popUp->addComponent<buyPopUPForVehicles>();
        pop->PlayerSelectionMenuParent = screen;
        pop->buyPopUpMenuParent = popUp;
        pop->SelectBtn = ps->playButton;
        pop->BuyBtn = ps->buyButton;
        pop->vehicleMeshObjectParent = vehicleShowcase;
        pop->UnsufficentCoinsForPlayerselection = insufficient;
        // The screen shows its current vehicle during this frame, so texts and buttons are already
        // set when build() returns.
        frames(1);
    }
    // Each step is a real press of Next and adds a click, so click counts are taken after this
    // call. The index must be one that browsing can reach, or the loop never ends.
    void showVehicle(int index) {
        while (Playerselection::vehicleIndex != index) ps->OnButtonClick("Next");
    }
    std::string price() const { return ps->vehiclePriceDisplayText->text(); }
    bool buyShown() const { return ps->buyButton->activeSelf(); }
    bool playShown() const { return ps->playButton->activeSelf(); }
    GameObject* hint() const { return &ps->unlockHintText->gameObject(); }

    Playerselection* ps = nullptr;
    buyPopUPForVehicles* pop = nullptr;
    GameObject* screen = nullptr;
    GameObject* popUp = nullptr;
    GameObject* insufficient = nullptr;
    GameObject* loadout = nullptr;
    GameObject* vehicleShowcase = nullptr;
    GameObject* gunShowcase = nullptr;
};

TEST_F(VehicleScreen, WithoutCoinsBuyOpensTheInsufficientPanelAndHidesScreenAndShowcases) {
    build(0);
    // Vehicle 1 is the first with a price, so an empty wallet cannot pay for it.
    showVehicle(1);
    const long before = clicks();
    ps->OnButtonClick("Buy");
    EXPECT_TRUE(insufficient->activeSelf());
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(vehicleShowcase->activeSelf());
    EXPECT_FALSE(gunShowcase->activeSelf());
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(coins(), 0);
}

TEST_F(VehicleScreen, ExactPriceBuysThroughThePopUpAndSelectStoresTheVehicle) {
    build(500);
    showVehicle(1);
    EXPECT_EQ(price(), "500 ");
    ps->OnButtonClick("Buy");
    ASSERT_TRUE(popUp->activeSelf());
    EXPECT_FALSE(screen->activeSelf());
    // The static PlayerCost carries the price from the screen to the pop-up, which takes that
    // amount on YES.
    EXPECT_EQ(buyPopUPForVehicles::PlayerCost, 500);

    pop->OnButtonClick("YES");
    EXPECT_EQ(coins(), 0);
    // The label is right at once, without a frame in between.
    EXPECT_EQ(walletLabel->text(), "0");
    EXPECT_EQ(Settings::getInt(Keys::isPlayerPurchased(1)), 1);
    EXPECT_TRUE(playShown());
    EXPECT_FALSE(buyShown());
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(vehicleShowcase->activeSelf());
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_EQ(Settings::getInt(Keys::VehicleIndex), 0); // stored by the next showing, not by the purchase

    // Select shows vehicle 1 again, now as owned. This stores its index and changes the price text
    // before the loadout panel takes over.
    ps->OnButtonClick("Select");
    EXPECT_EQ(Settings::getInt(Keys::VehicleIndex), 1);
    EXPECT_EQ(price(), "Unlocked ");
    EXPECT_TRUE(loadout->activeSelf());
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(vehicleShowcase->activeSelf());
    EXPECT_FALSE(gunShowcase->activeSelf());
}

TEST_F(VehicleScreen, NoChangesNothingInTheStore) {
    build(500);
    showVehicle(1);
    ps->OnButtonClick("Buy");
    // The dump is taken after Buy, so the comparison covers what NO does and nothing earlier.
    // Comparing the whole store also catches a change to a key that no test names.
    const std::string before = storeDump();
    const long clicked = clicks();
    pop->OnButtonClick("NO");
    EXPECT_EQ(storeDump(), before);
    EXPECT_EQ(clicks(), clicked + 1);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(vehicleShowcase->activeSelf());
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_TRUE(buyShown());
}

TEST_F(VehicleScreen, BrowsingWrapsAndShowsOneModelWithItsCompanion) {
    build(0);
    // From vehicle 0 this wraps to the last one, index 9. Model and companion must move together.
    ps->OnButtonClick("Previous");
    EXPECT_EQ(Playerselection::vehicleIndex, kVehicles - 1);
    std::vector<bool> only9(kVehicles, false);
    only9[kVehicles - 1] = true;
    EXPECT_EQ(activeFlags(ps->vehicleMeshObjs), only9);
    EXPECT_EQ(activeFlags(ps->Nitrous), only9);
    EXPECT_EQ(ps->vehicleNameText->text(), "Max Rig  ::   Speed 170km/h");
    ps->OnButtonClick("Next");
    EXPECT_EQ(Playerselection::vehicleIndex, 0);
    EXPECT_EQ(ps->vehicleNameText->text(), "Lingo 01 ::   Speed 60km/h");
    EXPECT_EQ(ps->headingText->text(), "Select Player ");
    EXPECT_EQ(price(), "FREE ");
    EXPECT_TRUE(playShown());
    // One click for each of the two presses; showing a vehicle makes no sound of its own.
    EXPECT_EQ(clicks(), 2);
}

// Vehicle 1 reads "Unlocked ", the others "Unloked "; a flag that is not exactly 1 is not bought.
TEST_F(VehicleScreen, ShowingABoughtVehicleSelectsIt) {
    Settings::setInt(Keys::isPlayerPurchased(1), 1);
    Settings::setInt(Keys::isPlayerPurchased(2), 1);
    Settings::setInt(Keys::isPlayerPurchased(3), 2);
    build(0);
    struct Case {
        int vehicle;
        const char* price;
        bool bought;
        int selected;
    };
    // The last number is the selection stored after the showing. Vehicle 3 has the flag 2 and
    // counts as locked, so the 2 stored by the previous case stays.
    for (const Case& c : {Case{1, "Unlocked ", true, 1}, Case{2, "Unloked ", true, 2}, Case{3, "2000 ", false, 2}}) {
        showVehicle(c.vehicle);
        EXPECT_EQ(price(), c.price) << c.vehicle;
        EXPECT_EQ(playShown(), c.bought) << c.vehicle;
        EXPECT_EQ(buyShown(), !c.bought) << c.vehicle;
        EXPECT_EQ(Settings::getInt(Keys::VehicleIndex), c.selected) << c.vehicle;
    }
}

TEST_F(VehicleScreen, TheLastVehicleUnlocksWithABestDistanceOf1000) {
    // Half a metre short of the 1000 that is required.
    Settings::setFloat(Keys::BestDistance, 999.5f);
    // With this many coins, a locked vehicle 9 cannot be explained by the balance.
    build(100000);
    EXPECT_FALSE(hint()->activeSelf()); // vehicle 0
    showVehicle(9);
    EXPECT_TRUE(hint()->activeSelf());
    EXPECT_EQ(ps->unlockHintText->text(), "Reach 1000 m in one run to unlock");
    EXPECT_EQ(price(), "FREE ");
    EXPECT_TRUE(buyShown());
    EXPECT_FALSE(playShown());
    EXPECT_FALSE(Settings::hasKey(Keys::isPlayerPurchased(9)));
    EXPECT_FALSE(ps->buyButton->getComponent<Button>()->interactable) << "a press would only hide the showcase";

    // Calling the handler directly gets past the disabled button and shows what a press would do:
    // the showcase goes dark although no panel opens.
    ps->OnButtonClick("Buy"); // not for sale: opens nothing, the screen stays
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_FALSE(insufficient->activeSelf());
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_FALSE(vehicleShowcase->activeSelf());
    EXPECT_EQ(coins(), 100000);
    EXPECT_EQ(Settings::getInt(Keys::VehicleIndex), 0);

    ps->OnButtonClick("Previous");
    EXPECT_FALSE(hint()->activeSelf());
    // All vehicles share this button, so it has to become usable again as soon as another vehicle
    // is shown.
    EXPECT_TRUE(ps->buyButton->getComponent<Button>()->interactable);

    Settings::setFloat(Keys::BestDistance, 1000.f);
    // The best distance is read when the vehicle is shown, so stepping from 8 to 9 is what unlocks
    // it. The step writes the purchase flag and also selects the vehicle.
    ps->OnButtonClick("Next");
    EXPECT_FALSE(hint()->activeSelf());
    EXPECT_EQ(Settings::getInt(Keys::isPlayerPurchased(9)), 1);
    EXPECT_EQ(Settings::getInt(Keys::VehicleIndex), 9);
    EXPECT_EQ(price(), "FREE ");
    EXPECT_TRUE(playShown());
    EXPECT_FALSE(buyShown());

    Settings::setFloat(Keys::BestDistance, 0.f); // once earned it stays
    // Ownership now rests on the stored flag, so showing the vehicle again with a distance of 0
    // does not lock it.
    ps->OnButtonClick("Select");
    EXPECT_EQ(Settings::getInt(Keys::VehicleIndex), 9);
}

TEST_F(VehicleScreen, TheTurntableSpinsAboutItsOwnUpAxisWhileActive) {
    build(0);
    // The tilt separates the stand's own up axis from the world's. On a level stand, a spin about
    // the wrong one would look the same.
    ps->Showcase->transform().setLocalEulerAngles(glm::vec3(30.f, 0.f, 0.f)); // a tilted stand
    const glm::vec3 up = ps->Showcase->transform().up();
    const glm::vec3 forward = ps->Showcase->transform().forward();
    frames(60, 0.05); // 3 s at 10 degrees a second
    const glm::vec3 turned = ps->Showcase->transform().forward();
    // A turn about the stand's own axis leaves that axis where it was, while a turn about the
    // world's would swing it round.
    EXPECT_NEAR(glm::dot(ps->Showcase->transform().up(), up), 1.f, 1e-4f);
    // 60 frames of 0.05 s make 3 s, and 3 x 10 gives 30 degrees. The clamp is needed because
    // rounding can push the dot product just above 1, where acos returns NaN.
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(turned, forward), -1.f, 1.f))), 30.f, 0.1f);

    ps->Showcase->setActive(false);
    frames(10);
    EXPECT_NEAR(glm::dot(ps->Showcase->transform().forward(), turned), 1.f, 1e-6f);
}

// The pop-up was opened on the cached balance; the store has since dropped below the price.
TEST_F(VehicleScreen, AStaleCacheNeverTakesTheBalanceBelowZero) {
    build(500);
    showVehicle(1);
    ps->OnButtonClick("Buy");
    Settings::setInt(Keys::TotalCoins, 300);
    // YES compares the stored 300 with the price of 500 and refuses, so the balance does not
    // become -200 and no purchase flag is written.
    pop->OnButtonClick("YES");
    EXPECT_EQ(coins(), 300);
    EXPECT_FALSE(Settings::hasKey(Keys::isPlayerPurchased(1)));
    EXPECT_TRUE(insufficient->activeSelf());
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_EQ(logged("no longer covers 500"), 1);
}

TEST_F(VehicleScreen, ShortOrEmptyModelListsNeverIndexOutOfRange) {
    Playerselection::vehicleIndex = 7; // left by a scene with more models
    // Four models allow indices 0 to 3, so the 7 left behind is reported and replaced by 0. Two
    // companions are fewer than four models, which is reported as well.
    build(0, 4, 2);
    EXPECT_EQ(Playerselection::vehicleIndex, 0);
    EXPECT_EQ(logged("cannot show vehicle 7"), 1);
    EXPECT_EQ(logged("fewer companion objects"), 1);
    ps->OnButtonClick("Previous");
    // The wrap follows the number of models present, so Previous from 0 gives 3 and not 9. Vehicle
    // 3 has no companion, and that must not be looked up past the end of the list.
    EXPECT_EQ(Playerselection::vehicleIndex, 3);
    EXPECT_EQ(activeFlags(ps->vehicleMeshObjs), (std::vector<bool>{false, false, false, true}));
    ps->OnButtonClick("Next");
    // Back at vehicle 0, which does have a companion, the right one comes on again.
    EXPECT_EQ(activeFlags(ps->Nitrous), (std::vector<bool>{true, false}));

    ps->vehicleMeshObjs.clear();
    ps->Nitrous.clear();
    ps->OnButtonClick("Previous"); // without models the catalogue is browsed
    EXPECT_EQ(Playerselection::vehicleIndex, kVehicles - 1);
    EXPECT_EQ(logged("no vehicle models"), 1);
}

TEST_F(VehicleScreen, WithoutAWalletBuyOpensNothing) {
    build(5000);
    // The wallet is gone after the next frame. The 5000 coins would have paid for vehicle 1, so a
    // refusal can only come from the missing wallet.
    destroy(&wallet->gameObject());
    frames(1);
    showVehicle(1);
    ps->OnButtonClick("Buy");
    // The second press shows that the missing wallet is reported once, not on each attempt.
    ps->OnButtonClick("Buy");
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_FALSE(insufficient->activeSelf());
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(logged("no coin wallet"), 1);
}

} // namespace
} // namespace rw::test
