// The banner mediation against the simulated networks: the timed first show after consent, the
// priority order with Velmo as the fallback, banners that load late, several banners at once, the
// Velmo polling routines and banners that stay across scene loads.
#include "AdTestSupport.h"

#include "platform/settings/Settings.h"
#include "platform/time/Scheduler.h"
#include "state/Keys.h"

namespace rw::test {
namespace {

using Order = AdCallScriptBannerAll::AddsEnum;
using N = AdNetwork;
constexpr AdFormat kB = AdFormat::Banner;

class Banners : public AdTest {
protected:
    // Only switches fills off, and only for banners. The networks listed keep their current
    // setting, and interstitials go on loading as before.
    static void onlyBannersFrom(std::vector<N> filling) {
        for (N n : {N::AppLovin, N::AdMob, N::AdColony, N::Velmo})
            if (std::find(filling.begin(), filling.end(), n) == filling.end()) noFill(n, kB);
    }
    static void consent() { Settings::setString(Keys::Privacy, Keys::PrivacyAccepted); }
};

// With the other three networks empty, AdColony is the first loaded one wherever it stands in the
// order. The two runs are 234 and 12 frames, so the checks fall at 3.9 s and 4.1 s, either side of
// the show.
TEST_F(Banners, WithConsentStoredTheFirstLoadedBannerOfTheOrderShowsAtFourSeconds) {
    consent();
    onlyBannersFrom({N::AdColony});
    launch();
    run(3.9);
    EXPECT_TRUE(banners->isBannerLoadedAdColony);
    EXPECT_TRUE(bannersUp().empty()) << "a loaded banner waits hidden for the show";
    run(0.2);
    EXPECT_EQ(bannersUp(), std::vector<N>{N::AdColony});
}

TEST_F(Banners, WithoutConsentNoBannerIsShownByItself) {
    launch();
    // Twice the four seconds after which a banner shows with consent; the last check adds that no
    // later show is pending either.
    run(8);
    EXPECT_TRUE(banners->isBannerLoadedAppLovin);
    EXPECT_TRUE(bannersUp().empty());
    EXPECT_FALSE(banners->isInvoking("ShowAllBannerAds"));
}

struct OrderCase {
    Order order;
    std::vector<N> filling;
    std::vector<N> shown;
};

TEST_F(Banners, ShowAllShowsTheFirstLoadedNetworkOfTheOrderAndVelmoOnlyWhenNoneHasLoaded) {
    // The first three rows fill every network, so the head of the order wins. The next three leave
    // the head out, so the second must beat the third. Then come Velmo alone, nothing at all, and
    // an order value outside the named ones, which shows nothing although every network has
    // filled.
    const std::vector<OrderCase> cases{
        {Order::AppLovin_Admob_Adcolony_VelmoAdd, {N::AppLovin, N::AdMob, N::AdColony, N::Velmo}, {N::AppLovin}},
        {Order::Admob_Applovin_Adcolony_VelmoAdd, {N::AppLovin, N::AdMob, N::AdColony, N::Velmo}, {N::AdMob}},
        {Order::Adcolony_Applovin_Admob_VelmoAdd, {N::AppLovin, N::AdMob, N::AdColony, N::Velmo}, {N::AdColony}},
        {Order::AppLovin_Adcolony_Admob_VelmoAdd, {N::AdMob, N::AdColony}, {N::AdColony}},
        {Order::Admob_Adcolony_AppLovin_VelmoAdd, {N::AppLovin, N::AdColony}, {N::AdColony}},
        {Order::Adcolony_Admob_AppLovin_VelmoAdd, {N::AppLovin, N::AdMob}, {N::AdMob}},
        {Order::AppLovin_Admob_Adcolony_VelmoAdd, {N::Velmo}, {N::Velmo}},
        {Order::AppLovin_Admob_Adcolony_VelmoAdd, {}, {}},
        {static_cast<Order>(6), {N::AppLovin, N::AdMob, N::AdColony, N::Velmo}, {}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE("order " + std::to_string(static_cast<int>(c.order)));
        // SetUp runs once for the whole table, so each row starts the engine afresh and sets the
        // network again. Otherwise the fills switched off for one row would stay off: the sixth
        // row silences Velmo, which the seventh needs.
        resetEngine();
        Network::overrideReachable(1);
        onlyBannersFrom(c.filling);
        launch();
        banners->SelectAddOrder = c.order;
        run(4);
        ASSERT_TRUE(bannersUp().empty());
        // Taken after start-up, whose own routines may still be running; only a routine started by
        // the show would change it.
        const std::size_t routines = Scheduler::get().routineCount();
        banners->ShowAllBannerAds();
        EXPECT_EQ(bannersUp(), c.shown);
        if (c.shown.empty()) {
            EXPECT_EQ(Scheduler::get().routineCount(), routines) << "no Velmo routine is started";
        }
    }
}

TEST_F(Banners, TheVelmoFallbackSitsAtItsConfiguredPosition) {
    onlyBannersFrom({N::Velmo});
    launch();
    // Set before the first frame, so the position is in place before any banner is loaded.
    banners->VelmoBannerPosition = VelmoBannerPosition::TopLeft;
    run(4);
    banners->ShowAllBannerAds();
    const auto up = sim().banners();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].placement.edge, BannerEdge::Top);
    EXPECT_EQ(up[0].placement.align, BannerAlign::Left);
    // The placement was ready at the first look, so the routine finished without a single
    // half-second wait.
    EXPECT_EQ(logged("ShowWhileOuter"), 1);
    EXPECT_EQ(logged("ShowWhileInner"), 0);
}

// The call never hides what other networks already show.
TEST_F(Banners, TwoShowAllCallsWithDifferentNetworksLoadedLeaveTwoBannersUp) {
    onlyBannersFrom({N::AdColony});
    launch();
    run(4);
    banners->ShowAllBannerAds();
    ASSERT_EQ(bannersUp(), std::vector<N>{N::AdColony});
    set(N::AppLovin, kB, [](AdFormatSettings& s) { s.fill = true; });
    // The start-up load found no fill, so the changed setting counts only for a new request.
    banners->LoadAppLovinBanner();
    run(1);
    ASSERT_TRUE(banners->isBannerLoadedAppLovin);
    EXPECT_EQ(bannersUp(), std::vector<N>{N::AdColony}) << "a banner that loads later is not shown by itself";
    banners->ShowAllBannerAds();
    auto up = bannersUp();
    // Sorted by enum value, because the case is about which banners are up and not the order they
    // went up in.
    std::sort(up.begin(), up.end());
    EXPECT_EQ(up, (std::vector<N>{N::AppLovin, N::AdColony}));
    banners->HideAllBannerAds();
    EXPECT_TRUE(bannersUp().empty());
}

// An AdMob banner view is on screen once it loads unless hidden: the loaded handler hides it, also
// when a new view replaces one that was showing.
TEST_F(Banners, AnAdMobBannerThatLoadsAfterTheShowStaysHidden) {
    onlyBannersFrom({N::AdMob});
    noFill(N::AdMob, AdFormat::Interstitial); // its loads would log the same line
    set(N::AdMob, kB, [](AdFormatSettings& s) { s.latency = 5.0; });
    launch();
    run(3);
    // The banners are requested at 2.5 s and this one takes 5 s, so the show at 3 s finds nothing
    // loaded. It arrives at about 7.5 s, well before the check at 9 s.
    banners->ShowAllBannerAds();
    run(6);
    ASSERT_TRUE(banners->isBannerLoadedAdmob);
    EXPECT_TRUE(bannersUp().empty());
    banners->ShowAllBannerAds();
    ASSERT_EQ(bannersUp(), std::vector<N>{N::AdMob});
    set(N::AdMob, kB, [](AdFormatSettings& s) { s.latency = 0.5; });
    // Requests a new view while the first is on screen; once the new one has loaded, neither is
    // visible.
    banners->LoadBannerAdmob();
    run(1);
    EXPECT_TRUE(bannersUp().empty());
    // One line for each view that loaded, matching the two requests checked below.
    EXPECT_EQ(logged("HandleAdLoaded event received"), 2);
    ASSERT_EQ(requestsOf(N::AdMob, kB).size(), 2u);
    EXPECT_EQ(requestsOf(N::AdMob, kB)[0].adUnit, AdMobTestUnits::kBanner);
}

TEST_F(Banners, AFailedAdMobBannerLogsTheMessageAndClearsItsFlag) {
    onlyBannersFrom({N::AdMob});
    launch();
    run(3.5);
    ASSERT_TRUE(banners->isBannerLoadedAdmob);
    // Switched off only after the first banner has loaded, so the flag is set and the next request
    // is the one that fails.
    noFill(N::AdMob, kB);
    banners->RequestBanner();
    EXPECT_TRUE(banners->isBannerLoadedAdmob) << "a new request leaves the flag until its view reports";
    run(1);
    EXPECT_FALSE(banners->isBannerLoadedAdmob);
    const auto& lines = Log::lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
        // A prefix test: the line must begin with this text, and whatever message follows is left
        // open.
        return l.text.rfind("HandleFailedToReceiveAd event received with message: ", 0) == 0;
    }));
}

TEST_F(Banners, TheVelmoRoutinesPollEveryHalfSecondUntilThePlacementIsReady) {
    onlyBannersFrom({N::Velmo});
    // Velmo fetches the placement from its initialisation in the first frame; the banners load at 2.5 s.
    set(N::Velmo, kB, [](AdFormatSettings& s) { s.latency = 3.75; });
    launch();
    run(6);
    // The placement is ready at about 3.75 s, during the wait that began at 3.5 s. That wait still
    // runs to its end and logs at 4.0 s, and only then does the routine see the placement and
    // leave the loop.
    EXPECT_EQ(logged("LoadWhileInner"), 3); // at 3.0, 3.5 and 4.0 s
    EXPECT_EQ(logged("LoadWhileOuter"), 1);
}

TEST_F(Banners, WithoutVelmoTheRoutinesGoOnPollingForTheRestOfTheLaunch) {
    Network::overrideReachable(0); // start-up stops, so the Velmo SDK is never initialised
    launch();
    banners->ShowVelmoBanner();
    // The extra 0.1 s keeps the tick due at 10.0 s inside the run, whatever the rounding of the
    // frame times.
    run(10.1);
    // The show routine starts at once and ticks from 0.5 to 10.0 s, 20 times; the load routine
    // starts at 2.5 s and ticks from 3.0 to 10.0 s, 15 times.
    EXPECT_EQ(logged("ShowWhileInner"), 20);
    EXPECT_EQ(logged("LoadWhileInner"), 15);
    // The outer lines come after the polling loop, so none of them means that neither routine got
    // past it.
    EXPECT_EQ(logged("LoadWhileOuter") + logged("ShowWhileOuter"), 0);
}

TEST_F(Banners, RepeatedAppLovinBannerLoadsSubscribeItsHandlersOnce) {
    launch();
    run(3);
    for (int i = 0; i < 3; ++i) banners->LoadAppLovinBanner();
    AppLovinSdk& max = AdSdks::appLovin();
    EXPECT_EQ(max.onBannerAdLoaded.handlerCount(), 1u);
    EXPECT_EQ(max.onBannerAdLoadFailed.handlerCount(), 1u);
    EXPECT_EQ(max.onBannerAdClicked.handlerCount(), 1u);
    EXPECT_EQ(max.onBannerAdRevenuePaid.handlerCount(), 1u);
    // One request from start-up and three from the loop: repeated loads are not merged, only the
    // subscriptions are.
    EXPECT_EQ(requestCount(N::AppLovin, kB), 4u);
}

TEST_F(Banners, AShownBannerStaysUpAcrossSceneLoads) {
    consent();
    launch();
    // Half a second past the timed show, so the banner is already up when the scene changes.
    run(4.5);
    ASSERT_EQ(bannersUp().size(), 1u);
    SceneManager::loadScene(1);
    run(2);
    // Proves that the second scene really loaded; without it the banner count could simply be that
    // of the first scene.
    EXPECT_NE(GameObject::find("NextMarker"), nullptr);
    EXPECT_EQ(bannersUp().size(), 1u);
}

} // namespace
} // namespace rw::test
