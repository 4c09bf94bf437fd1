// The interstitial mediation against the simulated networks: the start-up, the priority orders and
// what each shown network orders next, AppLovin's back-off, and notifications that outlive their ad.
#include "AdTestSupport.h"

#include "frontend/AsyncOperationProgressExample.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

#include <cmath>

namespace rw::test {
namespace {

using Order = AdCallScriptsInterstitialAll::AddsEnum;
using N = AdNetwork;
// The tests launch the ad object, let simulated time pass, show interstitials, and compare request
// counts before and after. Start-up runs in the first frame and LoadAllAdsAuto follows 2.5 s
// later, so the run lengths decide which loads have been asked for and which have been answered.
// Fill and latency settings must be in place before the requests they should affect. Fields of the
// ad object that start-up reads are changed between launch and the first frame.
constexpr AdFormat kI = AdFormat::Interstitial;

class Interstitials : public AdTest {
protected:
    // Every network but those in `ready` fills no interstitial; then the launch and its first loads.
    void launchWithReady(std::vector<N> ready, Order order) {
        // Done before the launch, since a setting reaches only requests made after it.
        for (N n : kAdNetworks)
            if (std::find(ready.begin(), ready.end(), n) == ready.end()) noFill(n, kI);
        launch();
        interstitials->SelectAddOrder = order;
        run(3.5); // the loads of start-up and of LoadAllAdsAuto 2.5 s later have all come back
    }
};

TEST_F(Interstitials, StartUpBringsUpTheNetworksAndOrdersOneInterstitialEachInTestMode) {
    launch();
    frames(1);
    for (N n : {N::Velmo, N::AdMob, N::AppLovin, N::AdColony}) EXPECT_TRUE(sim().initialized(n)) << adNetworkName(n);
    EXPECT_TRUE(sim().testMode(N::Velmo));
    EXPECT_TRUE(AdSdks::chartboost().autoCacheAds());
    ASSERT_EQ(requestCount(N::AdMob, kI), 1u);
    EXPECT_EQ(requestsOf(N::AdMob, kI)[0].adUnit, AdMobTestUnits::kInterstitial);
    EXPECT_EQ(requestCount(N::AppLovin, kI), 0u) << "the other networks wait for LoadAllAdsAuto";

    // Together with the frame above, 2.4 s stops short of the 2.5 s delay, and the next 0.2 s
    // crosses it. The two counts therefore pin the moment of the second round.
    run(2.4);
    EXPECT_EQ(requestCount(N::AdMob, kI), 1u);
    run(0.2);
    EXPECT_EQ(requestCount(N::AdMob, kI), 2u) << "LoadAllAdsAuto replaces the first AdMob interstitial";
    ASSERT_EQ(requestCount(N::AppLovin, kI), 1u);
    EXPECT_EQ(requestsOf(N::AppLovin, kI)[0].adUnit, interstitials->adUnitId);
    ASSERT_EQ(requestCount(N::AdColony, kI), 1u);
    EXPECT_EQ(requestsOf(N::AdColony, kI)[0].adUnit, interstitials->AllzoneIds[0]);
    // A lower bound only, as Chartboost has automatic caching switched on and may ask more than
    // once.
    EXPECT_GE(requestCount(N::Chartboost, kI), 1u);
}

TEST_F(Interstitials, OutOfTestModeAdMobIsAskedForTheConfiguredUnitAndVelmoStartsLive) {
    launch();
    // Changed before the first frame, because start-up reads the flag there.
    adObject->getComponent<TestModesAllNetworks>()->isTestAdds = false;
    frames(1);
    EXPECT_FALSE(sim().testMode(N::Velmo));
    ASSERT_EQ(requestCount(N::AdMob, kI), 1u);
    EXPECT_EQ(requestsOf(N::AdMob, kI)[0].adUnit, interstitials->AdmobInterstitialID);
    // Read at each request: switching test mode back on takes effect at the next one.
    adObject->getComponent<TestModesAllNetworks>()->isTestAdds = true;
    interstitials->LoadInstersialAdmob();
    EXPECT_EQ(requestsOf(N::AdMob, kI).back().adUnit, AdMobTestUnits::kInterstitial);
}

TEST_F(Interstitials, WithoutNetworkAtStartUpTheLabelSaysSoAndNothingIsEverRequested) {
    Network::overrideReachable(0);
    launch([] { ui::makeText(ui::makeCanvas("Canvas"), "TextInternetDetail", ""); });
    run(5);
    EXPECT_EQ(GameObject::find("TextInternetDetail")->getComponent<Text>()->text(), "No Internet Connection");
    Network::overrideReachable(1);
    // Far longer than the 2.5 s delay, so a load merely postponed by the missing network would be
    // counted.
    run(10);
    for (N n : kAdNetworks)
        EXPECT_EQ(requestCount(n, kI), 0u) << adNetworkName(n) << ": start-up is not retried once the network is back";
    for (N n : kAdNetworks) EXPECT_FALSE(sim().initialized(n)) << adNetworkName(n);
}

TEST_F(Interstitials, AStartUpInAnotherSceneThanTheConfiguredOneStartsNothing) {
    launch();
    // The launched scene has index 0, so 1 never matches it. It is set before the first frame,
    // which is when start-up looks at it.
    interstitials->buildIndexValue = 1;
    run(5);
    EXPECT_FALSE(sim().initialized(N::Velmo));
    EXPECT_EQ(requestCount(N::AdMob, kI), 0u);
    EXPECT_FALSE(interstitials->isInvoking("LoadAllAdsAuto"));
}

// The networks that fill, and the one expected on screen, nullopt meaning none. ready must not be
// empty, because the trace text reads its first element.
struct PriorityCase {
    Order order;
    std::vector<N> ready;
    std::optional<N> shown;
};

TEST_F(Interstitials, ShowAllShowsTheFirstReadyNetworkOfTheOrder) {
    // A row with gaps shows the fall-through: in the AppLovin, Velmo, AdMob order with only Velmo
    // and AdMob ready, AppLovin is passed over and Velmo wins over AdMob. The casts to 3 and -1
    // give values that match none of the three named orders.
    const std::vector<PriorityCase> cases{
        {Order::Velmo_Admob_Applovin_Chartboost_AdColony, {N::Velmo, N::AdMob, N::AppLovin, N::Chartboost, N::AdColony}, N::Velmo},
        {Order::Admob_Velmo_Applovin_Chartboost_AdColony, {N::Velmo, N::AdMob, N::AppLovin, N::Chartboost, N::AdColony}, N::AdMob},
        {Order::Applovin_Velmo_Admob_Chartboost_AdColony, {N::Velmo, N::AdMob, N::AppLovin, N::Chartboost, N::AdColony}, N::AppLovin},
        {Order::Admob_Velmo_Applovin_Chartboost_AdColony, {N::AppLovin}, N::AppLovin},
        {Order::Velmo_Admob_Applovin_Chartboost_AdColony, {N::AdMob, N::AppLovin}, N::AdMob},
        {Order::Applovin_Velmo_Admob_Chartboost_AdColony, {N::Velmo, N::AdMob}, N::Velmo},
        {Order::Applovin_Velmo_Admob_Chartboost_AdColony, {N::Chartboost, N::AdColony}, N::Chartboost},
        {Order::Velmo_Admob_Applovin_Chartboost_AdColony, {N::AdColony}, N::AdColony},
        {static_cast<Order>(3), {N::Velmo, N::AdMob, N::AppLovin, N::Chartboost, N::AdColony}, std::nullopt},
        {static_cast<Order>(-1), {N::Velmo, N::AdMob, N::AppLovin, N::Chartboost, N::AdColony}, std::nullopt},
    };
    for (const PriorityCase& c : cases) {
        SCOPED_TRACE("order " + std::to_string(static_cast<int>(c.order)) + ", first ready " +
                     std::string(adNetworkName(c.ready.front())));
        // Without the reset, the no-fill settings and the advert still on screen from the previous
        // row would carry over. The network override has to be set again afterwards.
        resetEngine();
        Network::overrideReachable(1);
        launchWithReady(c.ready, c.order);
        for (N n : kAdNetworks) {
            const bool shouldBeReady = std::find(c.ready.begin(), c.ready.end(), n) != c.ready.end();
            // Checked before showing, so a load that went wrong is reported as such and not as a
            // wrong priority.
            ASSERT_EQ(interstitials->isReady(n), shouldBeReady) << adNetworkName(n);
        }
        const std::size_t before = totalRequests();
        interstitials->ShowAllInterstitialAds();
        EXPECT_EQ(onScreen(), c.shown);
        if (!c.shown) {
            EXPECT_EQ(totalRequests(), before) << "an order outside the table loads nothing either";
        }
    }
}

TEST_F(Interstitials, WithNothingReadyNothingIsShownAndNothingRequested) {
    launchWithReady({}, Order::Velmo_Admob_Applovin_Chartboost_AdColony);
    // Counted after the start-up loads have come back, so a difference can only come from the show
    // call.
    const std::size_t before = totalRequests();
    interstitials->ShowAllInterstitialAds();
    EXPECT_EQ(onScreen(), std::nullopt);
    EXPECT_EQ(totalRequests(), before);
}

TEST_F(Interstitials, AShownAdMobInterstitialCachesChartboostAtOnceAndReloadsAdMobOnlyWhenClosed) {
    launchWithReady({N::AdMob, N::Chartboost}, Order::Admob_Velmo_Applovin_Chartboost_AdColony);
    // Start-up has already made several requests, so the checks compare with these counts and not
    // with fixed totals.
    const std::size_t admob = requestCount(N::AdMob, kI), chartboost = requestCount(N::Chartboost, kI);
    interstitials->ShowAllInterstitialAds();
    ASSERT_EQ(onScreen(), N::AdMob);
    EXPECT_EQ(requestCount(N::Chartboost, kI), chartboost + 1);
    run(2);
    EXPECT_EQ(requestCount(N::AdMob, kI), admob) << "no AdMob request while its interstitial is up";
    ASSERT_TRUE(sim().act(AdAction::Close));
    // The close notification reaches the script in a later frame, and the reload it triggers comes
    // after that.
    frames(2);
    EXPECT_EQ(requestCount(N::AdMob, kI), admob + 1);
    EXPECT_EQ(logged("HandleAdClosed event received"), 1);
}

TEST_F(Interstitials, AShownChartboostInterstitialReplacesTheUnloadedAdMobObject) {
    launchWithReady({N::Chartboost}, Order::Velmo_Admob_Applovin_Chartboost_AdColony);
    // AdMob filled nothing here, so this object never got an advert. It is kept to prove that the
    // show puts a different object in its place.
    const auto unloaded = interstitials->interstitial;
    const std::size_t admob = requestCount(N::AdMob, kI), chartboost = requestCount(N::Chartboost, kI);
    interstitials->ShowAllInterstitialAds();
    ASSERT_EQ(onScreen(), N::Chartboost);
    EXPECT_EQ(requestCount(N::AdMob, kI), admob + 1);
    EXPECT_EQ(requestCount(N::Chartboost, kI), chartboost + 1);
    EXPECT_NE(interstitials->interstitial, unloaded);
}

TEST_F(Interstitials, AShownAppLovinInterstitialOrdersTheNextAndItsCloseOrdersAnother) {
    launchWithReady({N::AppLovin}, Order::Admob_Velmo_Applovin_Chartboost_AdColony);
    const std::size_t before = requestCount(N::AppLovin, kI);
    interstitials->ShowAllInterstitialAds();
    ASSERT_EQ(onScreen(), N::AppLovin);
    // One request comes from the show itself and a second from the close, hence before + 1 here
    // and before + 2 at the end.
    EXPECT_EQ(requestCount(N::AppLovin, kI), before + 1);
    ASSERT_TRUE(sim().act(AdAction::Close));
    frames(2);
    EXPECT_EQ(requestCount(N::AppLovin, kI), before + 2) << "the hidden notification loads again";
}

// AdColony's ad handle stays set after a show, so a second call before a new fill shows it again.
TEST_F(Interstitials, AnAdColonyInterstitialStaysReadyUntilTheNextFillReplacesIt) {
    launchWithReady({N::AdColony}, Order::Velmo_Admob_Applovin_Chartboost_AdColony);
    set(N::AdColony, kI, [](AdFormatSettings& s) { s.latency = 100.0; });
    // The latency of 100 s set above keeps the replacement from arriving during the test, so the
    // handle can only change if the script itself clears it.
    const AdColonyInterstitial first = interstitials->_ad;
    const std::size_t before = requestCount(N::AdColony, kI);
    interstitials->ShowAllInterstitialAds();
    ASSERT_EQ(onScreen(), N::AdColony);
    EXPECT_EQ(requestCount(N::AdColony, kI), before + 1);
    ASSERT_TRUE(sim().act(AdAction::Close));
    frames(2);
    EXPECT_TRUE(interstitials->isReady(N::AdColony));
    EXPECT_EQ(interstitials->_ad, first);
    interstitials->ShowAllInterstitialAds();
    // Each show orders another interstitial, so the second extra request is evidence that the old
    // handle was accepted again.
    EXPECT_EQ(requestCount(N::AdColony, kI), before + 2);
}

// Retries after 2, 4, 8, 16, 32, 64 and 64 s; a load that fills restarts the sequence at 2 s.
TEST_F(Interstitials, AppLovinLoadFailuresBackOffAndASuccessResetsTheSequence) {
    noFill(N::AppLovin, kI);
    set(N::AppLovin, kI, [](AdFormatSettings& s) { s.latency = 0.25; });
    launch();
    // The first request goes out at 2.5 s. Seven failures at 0.25 s each add 1.75 s and the seven
    // delays add 190 s, which gives 194.25 s.
    run(195); // the eighth request is made at 194.25 s and fails at 194.5 s
    const auto requests = requestsOf(N::AppLovin, kI);
    ASSERT_GE(requests.size(), 8u);
    const double delays[] = {2, 4, 8, 16, 32, 64, 64};
    // The gap between two requests is the time to fail plus the delay, for example 0.25 + 2 = 2.25
    // s for the first retry. Requests fall on frame boundaries, hence the tolerance of three
    // frames.
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(requests[i + 1].time - requests[i].time, 0.25 + delays[i], 3 * kFrame) << "retry " << i + 1;
    // The counter goes on rising with each failure; it is the delay that stops growing at 64 s.
    EXPECT_EQ(interstitials->retryAttempt, 8);

    set(N::AppLovin, kI, [](AdFormatSettings& s) { s.fill = true; });
    // The eighth failure at 194.5 s puts the next retry at 258.5 s. This run ends at 260 s, which
    // leaves time for that retry to fill.
    run(65);
    EXPECT_EQ(interstitials->retryAttempt, 0);
    noFill(N::AppLovin, kI);
    interstitials->LoadApLovinInterstitial();
    const double asked = requestsOf(N::AppLovin, kI).back().time;
    // Long enough for the failure at 0.25 s, too short for the retry 2 s after it, so exactly one
    // failure has been counted.
    run(0.5);
    EXPECT_EQ(interstitials->retryAttempt, 1);
    run(2);
    // 2.25 s is the 0.25 s failure plus a delay of 2 s. Without the reset the delay would still be
    // 64 s and no new request would have been made.
    EXPECT_NEAR(requestsOf(N::AppLovin, kI).back().time - asked, 2.25, 3 * kFrame);
}

TEST_F(Interstitials, RepeatedAppLovinLoadsSubscribeItsHandlersOnce) {
    launch();
    run(3);
    // LoadAllAdsAuto has already loaded AppLovin once, so these calls repeat a subscription that
    // exists.
    for (int i = 0; i < 3; ++i) interstitials->LoadApLovinInterstitial();
    AppLovinSdk& max = AdSdks::appLovin();
    EXPECT_EQ(max.onInterstitialLoaded.handlerCount(), 1u);
    EXPECT_EQ(max.onInterstitialLoadFailed.handlerCount(), 1u);
    EXPECT_EQ(max.onInterstitialHidden.handlerCount(), 1u);
    EXPECT_EQ(max.onInterstitialAdFailedToDisplay.handlerCount(), 1u);
    // Lets the loads above come back before fills are turned off, so none of them affects the
    // failure count.
    run(1);
    noFill(N::AppLovin, kI);
    interstitials->LoadInterstitial();
    // The failure arrives within this second and its retry is due 2 s later, so a counter of 2
    // could only mean that a handler ran twice.
    run(1);
    EXPECT_EQ(interstitials->retryAttempt, 1) << "one failure counts once";
}

TEST_F(Interstitials, ChartboostHandlersAreHeldWhileTheBehaviourIsEnabled) {
    launch();
    frames(1);
    EXPECT_EQ(AdSdks::chartboost().didCacheInterstitial.handlerCount(), 1u);
    EXPECT_EQ(AdSdks::chartboost().willDisplayVideo.handlerCount(), 1u);
    // Disabling must drop the handlers, or enabling again would add a second set and each
    // notification would be handled twice.
    interstitials->setEnabled(false);
    EXPECT_EQ(AdSdks::chartboost().didCacheInterstitial.handlerCount(), 0u);
    interstitials->setEnabled(true);
    EXPECT_EQ(AdSdks::chartboost().didCacheInterstitial.handlerCount(), 1u);
}

// The ad object is kept across loads and hears its notifications in the next scene; once it is gone,
// what its networks still had to say is dropped.
TEST_F(Interstitials, NotificationsReachTheKeptObjectAcrossALoadAndAreDroppedOnceItIsGone) {
    launch();
    frames(1);
    // The first AdMob request is still unanswered at this point, so its loaded notification
    // arrives during or after the scene change.
    SceneManager::loadScene(1);
    run(1);
    EXPECT_NE(GameObject::find("NextMarker"), nullptr);
    EXPECT_EQ(logged("HandleAdLoaded event received"), 1);

    run(1.5); // LoadAllAdsAuto: a second AdMob interstitial is on its way
    ASSERT_EQ(requestCount(N::AdMob, kI), 2u);
    // Destroyed while the second AdMob answer is pending. The following 2 s are more than enough
    // for it to fall due, and the log count must stay at one.
    destroy(adObject);
    run(2);
    EXPECT_EQ(logged("HandleAdLoaded event received"), 1);
    EXPECT_EQ(GameObject::find("AdCallScriptPrefab"), nullptr);
}

TEST_F(Interstitials, TheLoadingBarPanelOpensForAnAsyncLoadAndIsPutAwayWhenThePlayerGoesOn) {
    launch();
    frames(1);
    // This pointer is used again after the scene change, so the panel has to survive the load
    // along with the ad object.
    GameObject* panel = interstitials->loadingBarPanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    interstitials->OpenNextSceneAsync("Next");
    EXPECT_TRUE(panel->activeSelf());
    // Gives the load time to reach the point where it waits for the player and the button appears.
    frames(3);
    GameObject* playNow = GameObject::find("PlayNow");
    ASSERT_NE(playNow, nullptr) << "the progress screen holds at 90 % with its play-now button";
    interstitials->loadingBarPanel->getComponent<AsyncOperationProgressExample>()->PlayNow();
    frames(3);
    EXPECT_NE(GameObject::find("NextMarker"), nullptr);
    EXPECT_FALSE(panel->activeSelf());
}

} // namespace
} // namespace rw::test
