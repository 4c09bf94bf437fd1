/*
 * Presses the store's buttons through OnButtonClick and checks what each press leaves in the
 * settings, the wallet, the icons and the log. A case that needs earlier purchases writes them
 * with stored() first, because build() wires up the wallet, the panel and the component and then
 * runs the frame in which the store picks them up. After a press, count() and cost() read the
 * settings directly, while price() reads the label on the panel. The expected numbers follow one
 * rule: a charge costs 100 plus 100 for each one already bought, up to four per vehicle.
 */
#include "ShopScene.h"

#include "frontend/StoreMenu.h"
#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

#include <climits>

namespace rw::test {
namespace {

// The nitrous store panel with four charge icons and a price label per vehicle, and the store's
// insufficient-coins panel.
class NitrousStore : public ShopScene {
protected:
    // The mode is set through a static call and outlives the scene, so it is switched off here
    // even when a case stops halfway.
    void TearDown() override {
        Application::setDevMode(false);
        ShopScene::TearDown();
    }
    void build(int coins, int iconsPerVehicle = 4) {
        openWallet(coins);
        openSoundManager();
        panel = object("StoreMenu");
        insufficient = object("UnsufficentCoins", false);
        store = panel->addComponent<StoreMenu>();
        store->unSufficentCoinsParent = insufficient;
        store->mainMenuParent = object("MainMenu", false);
        store->StoreMenuParent = panel;
        for (int n = 1; n <= 8; ++n) {
            icons(n) = objects("Nitrous" + std::to_string(n) + "Icon", iconsPerVehicle, panel);
            priceLabel(n) = label("Nitrous" + std::to_string(n) + "Cost", panel);
        }
        // Runs only once every reference is set: icons and prices are checked straight after
        // build(), so this frame has to fill them in.
        frames(1);
    }
    // Takes n from 1 to 8, without a check. The table holds addresses, so build() fills the
    // store's own lists through the returned reference.
    std::vector<Ref<GameObject>>& icons(int n) {
        std::vector<Ref<GameObject>>* all[] = {&store->Nitrous1, &store->Nitrous2, &store->Nitrous3, &store->Nitrous4,
                                               &store->Nitrous5, &store->Nitrous6, &store->Nitrous7, &store->Nitrous8};
        return *all[n - 1];
    }
    Ref<Text>& priceLabel(int n) {
        Ref<Text>* all[] = {&store->Nitrous1cost_text, &store->Nitrous2cost_text, &store->Nitrous3cost_text,
                            &store->Nitrous4cost_text, &store->Nitrous5cost_text, &store->Nitrous6cost_text,
                            &store->Nitrous7cost_text, &store->Nitrous8cost_text};
        return *all[n - 1];
    }
    // Writes without checks, so a case can plant values that no purchase would leave.
    static void stored(int n, int count, int cost) {
        Settings::setInt(Keys::Nitrous(n), count);
        Settings::setInt(Keys::NitrousCost(n), cost);
    }
    static int count(int n) { return Settings::getInt(Keys::Nitrous(n)); }
    // A price that was never saved reads as 100, the cost of a first charge.
    static int cost(int n) { return Settings::getInt(Keys::NitrousCost(n), 100); }
    std::string price(int n) { return priceLabel(n)->text(); }

    StoreMenu* store = nullptr;
    GameObject* panel = nullptr;
    GameObject* insufficient = nullptr;
};

TEST_F(NitrousStore, AHundredCoinsBuyTheFirstCharge) {
    build(100);
    store->OnButtonClick("Nitrous1");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(count(1), 1);
    EXPECT_EQ(cost(1), 200);
    EXPECT_EQ(activeFlags(icons(1)), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(logged("Clicked on buy item1"), 1);
    EXPECT_EQ(clicks(), 1);
    // The press saves the new price at once, but the label is given another frame before it is
    // read.
    frames(1);
    EXPECT_EQ(price(1), "200");
    EXPECT_EQ(count(2), 0); // the other vehicles are untouched
}

TEST_F(NitrousStore, ShortOfThePriceOpensTheInsufficientPanel) {
    stored(1, 1, 200);
    build(150);
    // With one charge owned the next costs 200, so 150 coins fall short and the two panels swap.
    // The refused press still counts as a click.
    store->OnButtonClick("Nitrous1");
    EXPECT_TRUE(insufficient->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(coins(), 150);
    EXPECT_EQ(count(1), 1);
    EXPECT_EQ(cost(1), 200);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(NitrousStore, FourPurchasesReachTheCapAndAFifthChangesNothingButClicks) {
    build(10000);
    for (int i = 0; i < 5; ++i) store->OnButtonClick("Nitrous3");
    EXPECT_EQ(count(3), 4);
    EXPECT_EQ(cost(3), 500);
    // The four charges cost 100 + 200 + 300 + 400 = 1000. The 9000 coins left would cover a fifth
    // at 500, so it is the cap that stops it and the insufficient panel stays shut.
    EXPECT_EQ(coins(), 10000 - 1000);
    EXPECT_EQ(activeFlags(icons(3)), std::vector<bool>(4, true));
    EXPECT_FALSE(insufficient->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(clicks(), 5);
    frames(1);
    EXPECT_EQ(price(3), "500");
}

TEST_F(NitrousStore, AnEmptyStoreShowsAHundredWithABlankBeforeVehicleTwo) {
    build(0);
    // The blank belongs to vehicle two's label whatever the price, as the saved 300 in the next
    // case shows.
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(price(n), n == 2 ? " 100" : "100") << n;
}

TEST_F(NitrousStore, IconsOfEarlierPurchasesAppearAtStart) {
    stored(2, 2, 300);
    stored(8, 4, 500);
    build(0);
    // Icons light up from the front of the list, so two charges show as the first two of four.
    EXPECT_EQ(activeFlags(icons(2)), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(activeFlags(icons(8)), std::vector<bool>(4, true));
    EXPECT_EQ(activeFlags(icons(1)), std::vector<bool>(4, false));
    EXPECT_EQ(price(2), " 300");
}

TEST_F(NitrousStore, OutOfRangeCountsAreReadAsTheNearestPossibleOne) {
    stored(1, 99, 500);
    stored(4, -3, 100);
    build(1000);
    EXPECT_EQ(activeFlags(icons(1)), std::vector<bool>(4, true));
    store->OnButtonClick("Nitrous1"); // at the cap
    // The 99 is treated as four charges but left in the settings as it was.
    EXPECT_EQ(count(1), 99);
    EXPECT_EQ(coins(), 1000);
    store->OnButtonClick("Nitrous4"); // counts as none bought
    // A count of -3 is taken as 0, so the purchase costs 100 and saves 1, not -2.
    EXPECT_EQ(count(4), 1);
    EXPECT_EQ(cost(4), 200);
    EXPECT_EQ(activeFlags(icons(4)), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(coins(), 900);
    // The bad count is met at the start and again at the press, yet it is logged once.
    EXPECT_EQ(logged("Nitrous1 = 99"), 1);
    EXPECT_EQ(logged("Nitrous4 = -3"), 1);
}

TEST_F(NitrousStore, APriceNoPurchaseCouldWriteFollowsFromTheCount) {
    stored(5, 2, 150);
    build(1000);
    // Two charges give 100 + 2 * 100 = 300, which replaces the saved 150. The purchase then takes
    // 300 from 1000 and saves 400 as the next price.
    EXPECT_EQ(price(5), "300");
    store->OnButtonClick("Nitrous5");
    EXPECT_EQ(coins(), 700);
    EXPECT_EQ(cost(5), 400);
    EXPECT_EQ(count(5), 3);
    // Further frames show that the bad price is not logged again on each of them.
    frames(3);
    EXPECT_EQ(logged("Nitrous5Cost = 150"), 1);
}

TEST_F(NitrousStore, AHugeBalanceStillBuys) {
    // At the largest int, adding anything to the balance would overflow, so the check and the
    // payment must do without that.
    build(INT_MAX);
    store->OnButtonClick("Nitrous6");
    EXPECT_EQ(coins(), INT_MAX - 100);
    EXPECT_EQ(count(6), 1);
}

TEST_F(NitrousStore, ShortOrEmptyIconListsNeverIndexOutOfRange) {
    stored(7, 3, 400);
    build(1000, 2);
    // Emptied after the first frame, so the store meets a list that has shrunk since it started.
    store->Nitrous2.clear();
    store->OnButtonClick("Nitrous7");
    store->OnButtonClick("Nitrous2");
    EXPECT_EQ(count(7), 4);
    EXPECT_EQ(count(2), 1);
    EXPECT_EQ(coins(), 1000 - 400 - 100);
    EXPECT_EQ(activeFlags(icons(7)), (std::vector<bool>{true, true}));
    // Vehicle seven lacks an icon twice, for its third charge at the start and its fourth at the
    // press, but is reported once.
    EXPECT_EQ(logged("no charge icon"), 2); // once per vehicle
}

// The stored balance has dropped below the cached one that the check reads.
TEST_F(NitrousStore, AStaleCacheNeverTakesTheBalanceBelowZero) {
    build(100);
    // Goes past the wallet, which still holds the 100 from build(), so a payment has to look at
    // the saved balance again before it takes the price.
    Settings::setInt(Keys::TotalCoins, 50);
    store->OnButtonClick("Nitrous1");
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(count(1), 0);
    EXPECT_TRUE(insufficient->activeSelf());
    EXPECT_EQ(logged("no longer covers 100"), 1);
}

TEST_F(NitrousStore, WithoutAWalletNothingIsBought) {
    build(1000);
    destroy(&wallet->gameObject());
    // Lets the destroyed wallet go before the first press.
    frames(1);
    store->OnButtonClick("Nitrous1");
    store->OnButtonClick("Nitrous1");
    EXPECT_EQ(count(1), 0);
    EXPECT_FALSE(insufficient->activeSelf());
    EXPECT_EQ(logged("no coin wallet"), 1);
    EXPECT_EQ(clicks(), 2);
}

TEST_F(NitrousStore, HoldingDWipesTheStoreOnlyInDevelopmentBuilds) {
    // build() does not add the input system, and the tapped key needs it to reach the store.
    World::get().addSystem(&InputState::get());
    stored(1, 2, 300);
    build(500);
    InputState::get().tapKey(Key::D);
    frames(2);
    EXPECT_EQ(count(1), 2);
    Application::setDevMode(true);
    InputState::get().tapKey(Key::D);
    frames(2);
    // The wipe clears every saved entry, the coin balance included, not just the nitrous keys.
    EXPECT_TRUE(Settings::store().entries().empty());
}

} // namespace
} // namespace rw::test
