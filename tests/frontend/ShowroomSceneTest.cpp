// The showroom scene as the game builds it: buying a car through its pop-up, the coin-pack panel,
// the test drive it leads to and the ways back.
#include "ShowroomTestSupport.h"

#include "content/BuildList.h"
#include "frontend/carSelection.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetCommands.h"
#include "state/Keys.h"

#include <string>

namespace rw::test {
namespace {

// Runs the game's own scenes from its real build list and drives them only through taps, button
// presses and keys, so each test crosses the picker, the panels, the store and the scene changes
// together.
class ShowroomScene : public ShowroomTest {
protected:
    // The base goes first, since it adds the input, interface and physics systems and sets the
    // engine up. The build list follows, as open looks scenes up in it by name.
    void SetUp() override {
        ShowroomTest::SetUp();
        content::installBuildList();
    }
    // Loads at once and runs a frame for the scene's start methods. A failed assertion ends only
    // this helper, not the test that called it.
    static void open(const std::string& scene = "Showroom") {
        ASSERT_TRUE(SceneManager::loadNow(SceneManager::indexOf(scene)));
        frames(1);
    }
    static std::string sceneName() { return World::get().activeScene()->name(); }
    static GameObject* object(const std::string& name) { return GameObject::find(name); }
    // False both for a hidden object and for one that does not exist, because find passes over
    // inactive objects.
    static bool shown(const std::string& name) { return object(name) != nullptr; }
    // A click on a 3D button, through the picker's camera, as a player's finger would do it.
    static void click3D(const std::string& name) {
        GameObject* button = object(name);
        carSelection* p = picker();
        ASSERT_NE(button, nullptr) << name;
        // The picker sits on the "Showroom" object, which is hidden while a pop-up or panel is up.
        // A 3D click then stops here, so close the panel first.
        ASSERT_TRUE(p && p->uiCamera);
        // Takes two frames, one with the pointer down and one with it up, so the result of the
        // click can be read straight afterwards.
        tapAt(pixelOf(*p->uiCamera, *button));
    }
    static carSelection* picker() {
        GameObject* g = GameObject::find("Showroom");
        return g ? g->getComponent<carSelection>() : nullptr;
    }
    static void press(const std::string& name) {
        ASSERT_TRUE(ui::pressButton(name).ok) << name;
        frames(1);
    }
    // Reads interface and 3D labels alike. The bracketed answers make a missing object or label
    // show up in the failure message instead of crashing the test.
    static std::string text(const std::string& name) {
        GameObject* g = object(name);
        if (!g) return "<missing>";
        if (auto* t = g->getComponent<Text>()) return t->text();
        if (auto* t = g->getComponent<TextMesh>()) return t->text();
        return "<no text>";
    }
};

// From the first car, "next" leads to car 1, priced at 1000, so 1500 coins leave 500 in the store
// and on the label.
TEST_F(ShowroomScene, BuyingChargesThePriceOnceStoresTheFlagAndShowsPlay) {
    Settings::setInt(Keys::TotalCoins, 1500);
    open();
    click3D("next");
    ASSERT_EQ(text("HeadingText"), "MODEL : Eagle");
    click3D("buycar");
    ASSERT_TRUE(shown("BuyPopUp"));
    EXPECT_FALSE(shown("Showroom"));
    EXPECT_EQ(text("CarName"), "Eagle");
    EXPECT_EQ(text("PriceText"), "1000 coins");
    press("YES");
    EXPECT_EQ(Settings::getInt(Keys::TotalCoins, 0), 500);
    EXPECT_EQ(text("TotalCoinsText"), "500");
    EXPECT_EQ(Settings::getInt(Keys::iscarPurchased(1), 0), 1);
    EXPECT_FALSE(shown("BuyPopUp"));
    EXPECT_TRUE(shown("Showroom"));
    EXPECT_TRUE(shown("play"));
    EXPECT_FALSE(shown("buycar"));
    // More frames with nothing pressed show that the purchase is not charged again while the scene
    // runs on.
    frames(5);
    EXPECT_EQ(Settings::getInt(Keys::TotalCoins, 0), 500);
}

// 6500 lies between the 7000 on the stand's label and the 6000 in the pop-up. That the pop-up
// opens, and not the coin packs, shows that 6000 is the figure that decides.
TEST_F(ShowroomScene, TheTruckOpensThePopUpWith6500CoinsAndNoChangesNothing) {
    Settings::setInt(Keys::TotalCoins, 6500);
    open();
    // Steps back from the first car, so the choice wraps round to the last one, car 5.
    click3D("previous");
    ASSERT_EQ(text("PriceText"), "PRice  :     7000 ");
    click3D("buycar");
    ASSERT_TRUE(shown("BuyPopUp"));
    EXPECT_EQ(text("CarName"), "Truck");
    EXPECT_EQ(text("PriceText"), "6000 coins");
    press("NO");
    EXPECT_EQ(Settings::getInt(Keys::TotalCoins, 0), 6500);
    // Declining must not write the key at all; a stored 0 would fail here too.
    EXPECT_FALSE(Settings::hasKey(Keys::iscarPurchased(5)));
    EXPECT_FALSE(shown("BuyPopUp"));
    EXPECT_TRUE(shown("buycar"));
}

TEST_F(ShowroomScene, TooFewCoinsOpenTheCoinPacksAndBackReturnsToTheShowroom) {
    // One coin short of the 1000 that car 1 costs.
    Settings::setInt(Keys::TotalCoins, 999);
    open();
    click3D("next");
    click3D("buycar");
    ASSERT_TRUE(shown("InAPPMenu"));
    EXPECT_FALSE(shown("BuyPopUp"));
    EXPECT_FALSE(shown("Showroom"));
    EXPECT_EQ(text("NotOnSale"), "Coin packs are not on sale.");
    press("Back");
    EXPECT_FALSE(shown("InAPPMenu"));
    EXPECT_TRUE(shown("Showroom"));
    EXPECT_EQ(Settings::getInt(Keys::TotalCoins, 0), 999);
}

// The balance the pop-up was opened with may have gone since (a run's cash, a wipe): "YES" reads
// the store again and never takes it below zero.
TEST_F(ShowroomScene, YesWithABalanceThatNoLongerCoversThePriceOpensTheCoinPacks) {
    // Exactly the price: a balance equal to it is enough to open the pop-up.
    Settings::setInt(Keys::TotalCoins, 1000);
    open();
    click3D("next");
    click3D("buycar");
    ASSERT_TRUE(shown("BuyPopUp"));
    // Changed behind the open pop-up, so a purchase relying on the earlier check would leave 400 -
    // 1000 = -600.
    Settings::setInt(Keys::TotalCoins, 400);
    press("YES");
    EXPECT_EQ(Settings::getInt(Keys::TotalCoins, 0), 400);
    EXPECT_FALSE(Settings::hasKey(Keys::iscarPurchased(1)));
    EXPECT_TRUE(shown("InAPPMenu"));
    EXPECT_FALSE(shown("BuyPopUp"));
}

TEST_F(ShowroomScene, PlayLeadsToATestDriveOfTheShownCarAndBackToItsStand) {
    // Marks the truck as owned, which puts "play" on its stand in place of "buycar".
    Settings::setInt(Keys::iscarPurchased(5), 1);
    open();
    click3D("previous");
    click3D("play");
    EXPECT_TRUE(shown("LoadingTestDrive"));
    EXPECT_FALSE(shown("Showroom"));
    // The scene change is delayed while the loading panel shows: after 30 frames the showroom is
    // still active, and 40 frames later the test drive has taken over.
    frames(30);
    EXPECT_EQ(sceneName(), "Showroom");
    frames(40);
    ASSERT_EQ(sceneName(), "TestDrive");
    GameObject* car = object("TestCar");
    ASSERT_NE(car, nullptr);
    // The model under the test car tells which car was carried over; this one belongs to the
    // truck.
    EXPECT_NE(car->transform().find("MaxRigModel"), nullptr);

    InputState::get().tapKey(Key::Escape);
    frames(2);
    ASSERT_EQ(sceneName(), "Showroom");
    // The index is static, so it outlives both scene changes and the rebuilt showroom opens on car
    // 5 instead of car 0.
    EXPECT_EQ(carSelection::carIndex.value, 5);
    EXPECT_EQ(text("HeadingText"), "MODEL : Truck");
    EXPECT_TRUE(shown("Car5"));
    EXPECT_FALSE(shown("Car0"));
    EXPECT_TRUE(shown("play"));
}

// Covers three ways out in turn: the button and the back key from the showroom, then the test
// drive's own button. Each scene change gets two frames to happen.
TEST_F(ShowroomScene, TheMenuButtonAndTheBackKeyLeadToTheMainMenu) {
    open();
    press("MENU");
    frames(1);
    EXPECT_EQ(sceneName(), "MainMenu");
    open();
    InputState::get().tapKey(Key::Escape);
    frames(2);
    EXPECT_EQ(sceneName(), "MainMenu");
    open("TestDrive");
    press("SHOWROOM");
    frames(1);
    EXPECT_EQ(sceneName(), "Showroom");
}

} // namespace
} // namespace rw::test
