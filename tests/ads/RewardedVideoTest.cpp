// The rewarded-video object against the simulated networks: what a finished, skipped or failed video
// pays and says, the one-button chain, a Velmo interstitial that pays, AppLovin's back-off, a store
// cleared under a pending reward, and notifications for an object that has gone.
#include "AdTestSupport.h"

#include "ads/AdColonyRewardedAdScript.h"
#include "ads/AdmobRewardedAdScriptLegacy.h"
#include "ads/AppLovinRewardedAdScript.h"
#include "ads/ChartboostRewadedAdScript.h"
#include "ads/VelmoRewardedAdScript.h"
#include "content/scenes/ads/AdScenes.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/Keys.h"

namespace rw::test {
namespace {

using N = AdNetwork;
constexpr AdFormat kR = AdFormat::Rewarded;
constexpr int kPay = 50; // the scene's reward

const char* const kLabels[] = {"StatusVelmo", "StatusAdmob", "StatusAppLovin", "StatusChartboost", "StatusAdColony",
                               "StatusRewardOneClick", "Coins"};

class Rewarded : public AdTest {
protected:
    // The ad object, the rewarded-video object of the game's scenes and every status label.
    void open(bool oneButton, std::vector<N> filling = {N::Velmo, N::AdMob, N::AppLovin, N::Chartboost, N::AdColony}) {
        for (N n : kAdNetworks)
            if (std::find(filling.begin(), filling.end(), n) == filling.end()) noFill(n, kR);
        // Every AdColony fill replaces the handle the rewarded script shows; keep the interstitial
        // zone's out of the way.
        noFill(N::AdColony, AdFormat::Interstitial);
        launch([oneButton] {
            GameObject* canvas = ui::makeCanvas("Canvas");
            for (const char* name : kLabels) ui::makeText(canvas, name, "");
            content::adscenes::rewardedVideoObject(oneButton, "Coins");
        });
        object = GameObject::find("RewardedVideo");
        target = object->getComponent<VelmoRewardedAdScript>();
        run(1.5); // every network's rewarded video has loaded; the interstitial loads start at 2.5 s
    }
    static std::string label(const char* name) { return GameObject::find(name)->getComponent<Text>()->text(); }
    static int coins() { return Settings::getInt(Keys::TotalCoins, -1); }
    // The button of the network's own script.
    void press(N network) {
        switch (network) {
        case N::Velmo: target->ShowRewardedAdVelmo(); break;
        case N::AdMob: object->getComponent<AdmobRewardedAdScriptLegacy>()->ShowRewardedAdAdmob(); break;
        case N::AppLovin: object->getComponent<AppLovinRewardedAdScript>()->ShowRewardedAdApplovin(); break;
        case N::Chartboost: object->getComponent<ChartboostRewadedAdScript>()->ShowChartboostRewardedVedio(); break;
        case N::AdColony: object->getComponent<AdColonyRewardedAdScript>()->ShowAdColonyRewardedAd(); break;
        }
    }
    // Acts on the video on screen, then lets its notifications arrive.
    static void watch(AdAction action) {
        ASSERT_TRUE(sim().act(action));
        frames(2);
    }

    GameObject* object = nullptr;
    VelmoRewardedAdScript* target = nullptr;
};

TEST_F(Rewarded, AFirstStartCreatesTheTargetKeyWithAHundredAndShowsIt) {
    open(false);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(label("Coins"), "100");
    resetEngine();
    Network::overrideReachable(1);
    Settings::setInt(Keys::TotalCoins, 7);
    open(false);
    EXPECT_EQ(coins(), 7) << "an existing balance is left as it is";
}

struct PayCase {
    N network;
    bool oneButton;
    const char* label;
    const char* text;
};

// The amount is the scene's, whatever the network reports; AppLovin and AdColony write a lower-case
// "rewarded" in one-button mode.
TEST_F(Rewarded, AFinishedVideoPaysExactlyTheConfiguredAmountAndSaysSo) {
    const std::vector<PayCase> cases{
        {N::Velmo, false, "StatusVelmo", "User Rewarded"},
        {N::AdMob, false, "StatusAdmob", "User Rewarded"},
        {N::AppLovin, false, "StatusAppLovin", "User Rewarded"},
        {N::Chartboost, false, "StatusChartboost", "User Rewarded"},
        {N::AdColony, false, "StatusAdColony", "User Rewarded"},
        {N::Velmo, true, "StatusRewardOneClick", "User Rewarded"},
        {N::AdMob, true, "StatusRewardOneClick", "User Rewarded"},
        {N::AppLovin, true, "StatusRewardOneClick", "User rewarded"},
        {N::Chartboost, true, "StatusRewardOneClick", "User Rewarded"},
        {N::AdColony, true, "StatusRewardOneClick", "User rewarded"},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(std::string(adNetworkName(c.network)) + (c.oneButton ? ", one button" : ", own button"));
        resetEngine();
        Network::overrideReachable(1);
        Settings::setInt(Keys::TotalCoins, 1000);
        open(c.oneButton, {c.network});
        // In one-button mode the one button starts the chain at Velmo.
        if (c.oneButton) target->ShowRewardedAdVelmo(); else press(c.network);
        ASSERT_EQ(onScreen(), c.network);
        watch(AdAction::Finish);
        EXPECT_EQ(coins(), 1000 + kPay);
        EXPECT_EQ(label(c.label), c.text);
        EXPECT_EQ(label("Coins"), std::to_string(1000 + kPay));
    }
}

TEST_F(Rewarded, ASkippedVideoPaysNothing) {
    for (N network : kAdNetworks) {
        SCOPED_TRACE(adNetworkName(network));
        resetEngine();
        Network::overrideReachable(1);
        Settings::setInt(Keys::TotalCoins, 1000);
        open(false, {network});
        press(network);
        ASSERT_EQ(onScreen(), network);
        watch(AdAction::Skip);
        EXPECT_EQ(coins(), 1000);
        if (network == N::Velmo) {
            EXPECT_EQ(label("StatusVelmo"), "User Skip");
        }
    }
}

TEST_F(Rewarded, AFailedVelmoVideoWarnsAndSaysSo) {
    Settings::setInt(Keys::TotalCoins, 1000);
    open(false, {N::Velmo});
    press(N::Velmo);
    watch(AdAction::Fail);
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(label("StatusVelmo"), "User Failed");
    const auto& lines = Log::lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.level == LogLevel::Warning && l.text == "The ad did not finish due to an error.";
    }));
}

TEST_F(Rewarded, OneButtonGoesDownTheChainToTheFirstNetworkWithAVideo) {
    open(true, {N::Chartboost});
    const std::size_t cached = requestCount(N::Chartboost, kR);
    target->ShowRewardedAdVelmo();
    EXPECT_EQ(onScreen(), N::Chartboost);
    EXPECT_EQ(logged("Rewarded ad is not ready yet"), 1);
    EXPECT_EQ(requestCount(N::Chartboost, kR), cached + 1) << "the next video is cached at once";
}

TEST_F(Rewarded, OneButtonWithNoVideoAnywhereShowsNothingAndSaysNothing) {
    open(true, {});
    const std::string before = label("StatusRewardOneClick"); // the failed loads have said so
    target->ShowRewardedAdVelmo();
    EXPECT_EQ(onScreen(), std::nullopt);
    EXPECT_EQ(label("StatusRewardOneClick"), before);
}

TEST_F(Rewarded, OutsideOneButtonModeANetworkWithoutAVideoDoesNotPassThePress) {
    open(false, {N::Chartboost});
    target->ShowRewardedAdVelmo();
    object->getComponent<AdmobRewardedAdScriptLegacy>()->ShowRewardedAdAdmob();
    EXPECT_EQ(onScreen(), std::nullopt);
    EXPECT_EQ(logged("Rewarded ad is not ready yet"), 1);
}

// Every Velmo advert that ends is reported to the listener, whatever its placement.
TEST_F(Rewarded, AVelmoInterstitialWatchedToTheEndPaysWhileTheRewardedScriptListens) {
    Settings::setInt(Keys::TotalCoins, 1000);
    open(false, {});
    interstitials->ShowInstersialVelmoAd();
    ASSERT_EQ(onScreen(), N::Velmo);
    EXPECT_EQ(sim().fullScreenAd()->format, AdFormat::Interstitial);
    watch(AdAction::Finish);
    EXPECT_EQ(coins(), 1000 + kPay);
    EXPECT_EQ(label("StatusVelmo"), "User Rewarded");
}

TEST_F(Rewarded, AStoreClearedWhileTheVideoPlaysGetsNothing) {
    open(false, {N::AdMob});
    press(N::AdMob);
    ASSERT_EQ(onScreen(), N::AdMob);
    Settings::deleteAll();
    watch(AdAction::Finish);
    EXPECT_FALSE(Settings::hasKey(Keys::TotalCoins));
    EXPECT_EQ(label("StatusAdmob"), "User Rewarded");
}

TEST_F(Rewarded, AppLovinLoadFailuresBackOffAndSayUserFail) {
    noFill(N::AppLovin, kR);
    set(N::AppLovin, kR, [](AdFormatSettings& s) { s.latency = 0.25; });
    open(false, {});
    run(2 + 0.25 + 4 + 0.25 + 8);
    const auto requests = requestsOf(N::AppLovin, kR);
    ASSERT_GE(requests.size(), 4u);
    const double delays[] = {2, 4, 8};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(requests[i + 1].time - requests[i].time, 0.25 + delays[i], 3 * kFrame);
    EXPECT_EQ(label("StatusAppLovin"), "User Fail");
    EXPECT_EQ(object->getComponent<AppLovinRewardedAdScript>()->retryAttempt, 4);
}

// A load still on its way when the player leaves the scene finds its script gone: nothing is said
// and nothing breaks. One that comes back while the next scene is still loading is still heard.
TEST_F(Rewarded, NotificationsDuringALoadAreHeardAndThoseAfterTheObjectIsGoneDropped) {
    SceneManager::setBuildList({{"Splash", {}, [](Scene&) {
                                     content::buildAdObject();
                                     content::adscenes::rewardedVideoObject(false, "Coins");
                                 }},
                                {"Next", {}, [](Scene&) { GameObject::create("NextMarker"); }}});
    SceneManager::loadNow(0);
    frames(1); // the rewarded scripts ask for their videos
    auto load = SceneManager::loadSceneAsync(1);
    load->allowSceneActivation = false;
    run(1);
    EXPECT_EQ(logged("HandleRewardedAdLoaded event received"), 1);
    object = GameObject::find("RewardedVideo");
    ASSERT_NE(object, nullptr);
    object->getComponent<AdmobRewardedAdScriptLegacy>()->LoadRewardedAddAdmob();
    load->allowSceneActivation = true;
    run(2);
    EXPECT_NE(GameObject::find("NextMarker"), nullptr);
    EXPECT_EQ(GameObject::find("RewardedVideo"), nullptr);
    EXPECT_EQ(logged("HandleRewardedAdLoaded event received"), 1);
}

} // namespace
} // namespace rw::test
