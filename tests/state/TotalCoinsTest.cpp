/*
 * Tests the coin wallet inside the real main menu scene by comparing three places that hold the
 * balance: the saved setting, the cached totalCoins and the label on screen. A case seeds the
 * settings if it needs to, then calls openMenu(), which loads the scene, runs a frame and hands
 * back the wallet through TotalCoins::Static. Seeding has to come first for the cache and label to
 * pick the value up. Later writes straight to the settings reach getCoinCount() but not the other
 * two.
 */
#include "EngineTest.h"

#include "content/BuildList.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetCommands.h"
#include "state/Keys.h"
#include "state/TotalCoins.h"

#include <climits>

namespace rw::test {
namespace {

// The menu scene as the game builds it: the wallet, its label and the eleven panels.
class Wallet : public EngineTest {
protected:
    void SetUp() override {
        // The reset has to come first, as the input system and build list are then added to the
        // fresh engine.
        EngineTest::SetUp();
        World::get().addSystem(&InputState::get());
        content::installBuildList();
    }
    void TearDown() override {
        // Switched off here so that a case that turned it on, even one that failed halfway,
        // doesn't pass it on to the next.
        Application::setDevMode(false);
        EngineTest::TearDown();
    }
    TotalCoins* openMenu() {
        SceneManager::loadNow(SceneManager::indexOf("MainMenu"));
        frames(1);
        return TotalCoins::Static.get();
    }
    // Follows the pointers without a check, so it may be called only once the menu is open.
    static std::string label() { return GameObject::find("TotalCoinsText")->getComponent<Text>()->text(); }
};

TEST_F(Wallet, EmptyStoreShowsZero) {
    TotalCoins* w = openMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(label(), "0");
    EXPECT_EQ(w->getCoinCount(), 0);
    EXPECT_EQ(w->totalCoins, 0);
}

TEST_F(Wallet, AddAndSubtractUpdateStoreCacheAndLabel) {
    Settings::setInt(Keys::TotalCoins, 1000);
    TotalCoins* w = openMenu();
    w->AddCoins(250);
    EXPECT_EQ(Settings::getInt(Keys::TotalCoins), 1250);
    EXPECT_EQ(w->totalCoins, 1250);
    EXPECT_EQ(label(), "1250");
    w->SubtractCoins(2000); // callers check first; the wallet itself does not
    EXPECT_EQ(w->getCoinCount(), -750);
    EXPECT_EQ(label(), "-750");
}

// INT_MAX - 5 plus 10000 doesn't fit in an int, so the sum stops at INT_MAX; the subtraction stops
// at INT_MIN in the same way.
TEST_F(Wallet, BalanceSaturatesInsteadOfWrapping) {
    Settings::setInt(Keys::TotalCoins, INT_MAX - 5);
    TotalCoins* w = openMenu();
    w->AddCoins(10000);
    EXPECT_EQ(w->getCoinCount(), INT_MAX);
    // The wallet isn't reopened, so the subtraction must start from the store. Starting from the
    // capped balance would give 0.
    Settings::setInt(Keys::TotalCoins, INT_MIN + 5);
    w->SubtractCoins(INT_MAX);
    EXPECT_EQ(w->getCoinCount(), INT_MIN);
}

TEST_F(Wallet, GetCoinCountReadsTheStoreNotTheCache) {
    TotalCoins* w = openMenu();
    Settings::setInt(Keys::TotalCoins, 77); // the scorecard pays in behind the wallet's back
    EXPECT_EQ(w->getCoinCount(), 77);
    EXPECT_EQ(w->totalCoins, 0);
}

TEST_F(Wallet, ClearCoinsRemovesEveryKeyButKeepsTheLabel) {
    Settings::setInt(Keys::TotalCoins, 500);
    Settings::setString(Keys::Privacy, "true");
    Settings::setInt(Keys::isPlayerPurchased(4), 1);
    TotalCoins* w = openMenu();
    w->ClearCoins();
    EXPECT_TRUE(Settings::store().entries().empty());
    // The old text stays because clearing doesn't refresh the label or the cache.
    EXPECT_EQ(label(), "500");
    EXPECT_EQ(w->totalCoins, 500);
}

TEST_F(Wallet, BuyCoinsLeavesOnlyTheCoinPackPanel) {
    TotalCoins* w = openMenu();
    // A second open panel gives the button something to close besides the main menu.
    w->PlayerSelectionParent->setActive(true);
    ASSERT_TRUE(ui::pressButton("BuyCoins").ok);
    const Ref<GameObject> panels[] = {w->MainMenuParent, w->LoadingMenuParent, w->PlayerSelectionParent,
                                      w->ControlselectionMenuParent, w->CredtsMenuParent, w->ByPopupMenuParent,
                                      w->UnSufficentCoinsMenuParent, w->LevelSelectionMenuParent, w->StoreMenuParent,
                                      w->InnAppMenuParent, w->UnsufficentCoinsForPlayerselectionMenu};
    for (const auto& p : panels) {
        ASSERT_TRUE(p);
        EXPECT_EQ(p->activeSelf(), p == w->InnAppMenuParent) << p->name();
    }
    // Names match exactly or not at all: from the main menu, none of these opens the coin packs.
    w->InnAppMenuParent->setActive(false);
    w->MainMenuParent->setActive(true);
    for (const char* name : {"buycoins", "BUYCOINS", "BuyCoins ", " BuyCoins", "Buy Coins", ""}) {
        SCOPED_TRACE(name);
        w->OnButtonClic(name);
        EXPECT_FALSE(w->InnAppMenuParent->activeSelf());
        EXPECT_TRUE(w->MainMenuParent->activeSelf());
    }
}

TEST_F(Wallet, DevelopmentKeysOnlyWithDev) {
    TotalCoins* w = openMenu();
    InputState::get().tapKey(Key::P);
    // Two frames, so that the tap has been taken in and acted on before the balance is read.
    frames(2);
    EXPECT_EQ(w->getCoinCount(), 0);
    Application::setDevMode(true);
    InputState::get().tapKey(Key::P);
    frames(2);
    EXPECT_EQ(w->getCoinCount(), 10000);
    // A key unrelated to coins, so the empty store shows that everything is wiped and not just the
    // balance.
    Settings::setString(Keys::Privacy, "true");
    InputState::get().tapKey(Key::Q);
    frames(2);
    EXPECT_TRUE(Settings::store().entries().empty());
    EXPECT_EQ(label(), "10000"); // Q wipes without a refresh
}

} // namespace
} // namespace rw::test
