// The consent screen: which panel a stored consent record shows, accepting and reopening with and
// without network, and a menu without the ad object.
#include "AdTestSupport.h"

#include "ads/PrivacyCanvas.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiBuild.h"
#include "state/Keys.h"

namespace rw::test {
namespace {

// Each test builds the menu through openMenu, presses the buttons by calling PrivacyCanvas methods
// directly, and reads the outcome from the panels' active flags, the settings store, the log and
// the banners on screen. A consent value has to be stored before openMenu, because the choice of
// panel is made while the scene is being created. Store, network override and scenes are global,
// so a test that opens the menu repeatedly resets the engine before each round.
class Consent : public AdTest {
protected:
    // The menu's two panels and the consent behaviour, after the ad object when withAdObject.
    void openMenu(bool withAdObject = true) {
        // Captures nothing, so the copy held by the build list stays usable after openMenu has
        // returned.
        auto panels = [] {
            GameObject* canvas = ui::makeCanvas("MenuCanvas");
            GameObject* privacyPanel = ui::makePanel(canvas, "PrivacyPanel");
            GameObject* mainMenu = ui::makePanel(canvas, "MainMenu");
            auto* consent = GameObject::create("PrivacyControl", canvas)->addComponent<PrivacyCanvas>();
            consent->privacyCanvas = privacyPanel;
            consent->menuCanvas = mainMenu;
        };
        if (withAdObject) {
            launch(panels);
        } else {
            SceneManager::setBuildList({{"Menu", {}, [panels](Scene&) { panels(); }}});
            SceneManager::loadNow(0);
        }
        privacy = GameObject::find("PrivacyControl")->getComponent<PrivacyCanvas>();
    }
    // Both flags are tested, so two visible panels, or none, satisfy neither this helper nor
    // menuUp.
    bool consentPanelUp() const { return privacy->privacyCanvas->activeSelf() && !privacy->menuCanvas->activeSelf(); }
    bool menuUp() const { return !privacy->privacyCanvas->activeSelf() && privacy->menuCanvas->activeSelf(); }
    // The default text tells a missing key apart from a stored empty string.
    static std::string stored() { return Settings::getString(Keys::Privacy, "<absent>"); }

    PrivacyCanvas* privacy = nullptr;
};

TEST_F(Consent, OnlyTheExactTextTrueCountsAsConsent) {
    // nullopt leaves the key unset, while "" stores an empty value. "True" would pass a comparison
    // that ignores case, and "true " one that trims.
    const std::vector<std::optional<std::string>> notGiven{std::nullopt, "", "True", "TRUE", "1", "true ", "yes"};
    for (const auto& value : notGiven) {
        SCOPED_TRACE(value ? "\"" + *value + "\"" : "absent");
        resetEngine();
        Network::overrideReachable(1);
        if (value) Settings::setString(Keys::Privacy, *value);
        openMenu();
        EXPECT_TRUE(consentPanelUp());
    }
    resetEngine();
    Network::overrideReachable(1);
    Settings::setString(Keys::Privacy, "true");
    openMenu();
    EXPECT_TRUE(menuUp());
}

// The check runs as the scene is created, before any of its behaviours has started.
TEST_F(Consent, TheCheckHasDecidedBeforeTheFirstFrame) {
    openMenu();
    EXPECT_TRUE(consentPanelUp());
    EXPECT_FALSE(privacy->started());
}

TEST_F(Consent, AcceptingOfflineStoresConsentAndSwitchesPanelsButShowsNoBanner) {
    openMenu();
    run(4);
    Network::overrideReachable(0);
    // Cleared just before the press, so the count of one below covers only what accepting logs.
    Log::clear();
    privacy->privacyDoneBtn();
    EXPECT_EQ(stored(), "true");
    EXPECT_TRUE(menuUp());
    EXPECT_EQ(logged("Put your functionality here"), 1);
    // A banner that arrives late would show up within this second.
    run(1);
    EXPECT_TRUE(bannersUp().empty());
}

TEST_F(Consent, AcceptingShowsABannerReopeningHidesItWithoutWithdrawingConsent) {
    openMenu();
    run(4);
    // With no banner up beforehand, the one counted after the press must come from accepting.
    ASSERT_TRUE(bannersUp().empty());
    privacy->privacyDoneBtn();
    EXPECT_EQ(bannersUp().size(), 1u);
    privacy->privacyOpenBtn();
    EXPECT_TRUE(consentPanelUp());
    EXPECT_TRUE(bannersUp().empty());
    EXPECT_EQ(stored(), "true");
    privacy->privacyDoneBtn();
    EXPECT_TRUE(menuUp());
    EXPECT_EQ(stored(), "true");
    // Accepting a second time leaves one banner, not two stacked ones.
    EXPECT_EQ(bannersUp().size(), 1u);
}

TEST_F(Consent, WithoutTheAdObjectThePanelsStillSwitchAndNothingIsLogged) {
    openMenu(false);
    EXPECT_TRUE(consentPanelUp());
    privacy->privacyDoneBtn();
    EXPECT_TRUE(menuUp());
    privacy->privacyOpenBtn();
    EXPECT_TRUE(consentPanelUp());
    EXPECT_EQ(stored(), "true");
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(Consent, TheRewardsButtonOpensSceneTwo) {
    // "One" sits between the menu and the target, so a button that merely opened the next scene
    // would fail.
    SceneManager::setBuildList({{"Menu", {}, [](Scene&) { GameObject::create("PrivacyControl")->addComponent<PrivacyCanvas>(); }},
                                {"One", {}, [](Scene&) {}},
                                {"Two", {}, [](Scene&) { GameObject::create("SceneTwo"); }}});
    SceneManager::loadNow(0);
    GameObject::find("PrivacyControl")->getComponent<PrivacyCanvas>()->OpenRewardedScene();
    // The load is carried out by a later frame, so the new scene can't be looked up straight after
    // the call.
    frames(1);
    EXPECT_NE(GameObject::find("SceneTwo"), nullptr);
}

} // namespace
} // namespace rw::test
