/*
 * Drives the simulated ad networks through their SDK front ends, frame by frame, and checks which
 * notifications arrive, in what order, and what is on screen. A case adjusts a format with set(),
 * subscribes handlers tied to owner, makes its request and then steps frames so that the answer
 * can fall due. Settings have to be in place before the request they are meant for, because a
 * request keeps the ones it was made under. With the default latency of 0.5 s, play(1.0) is the
 * usual wait for a fill. Cases that act on an ad step further before they compare what was heard.
 */
#include "AdSdkTest.h"

#include "platform/time/Time.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

namespace rw::test {
namespace {

using ::testing::ElementsAre;

class AdServiceTest : public AdSdkTest {};

TEST_F(AdServiceTest, ALoadFillsAfterItsLatencyAndIsHeardOnTheMainThreadInTheFrameItBecomesReady) {
    AppLovinSdk& max = AdSdks::appLovin();
    set(AdNetwork::AppLovin, AdFormat::Interstitial, [](AdFormatSettings& s) { s.latency = 0.25; });
    // -1 means not heard yet; the frame count starts at 0, so no real frame can be mistaken for
    // it.
    long heardAt = -1;
    bool readyWhenHeard = false;
    std::thread::id heardOn;
    max.onInterstitialLoaded.subscribe(*owner, [&](const std::string& unit, const MaxAdInfo& info) {
        heardAt = Time::frameCount();
        heardOn = std::this_thread::get_id();
        // Asked inside the handler, so the case proves that the ad can already be shown when its
        // notification arrives, not some frames later.
        readyWhenHeard = max.isInterstitialReady(unit);
        EXPECT_EQ(info.adUnitIdentifier, "unit-1");
    });
    // Moves off frame 0, so that the frame in the request record, 2, cannot pass by being a
    // default zero.
    frames(2);
    max.loadInterstitial("unit-1");
    EXPECT_THAT(sim().requests(AdNetwork::AppLovin),
                ElementsAre(::testing::AllOf(::testing::Field(&AdRequestRecord::adUnit, "unit-1"),
                                             ::testing::Field(&AdRequestRecord::frame, 2),
                                             ::testing::Field(&AdRequestRecord::format, AdFormat::Interstitial))));
    // Fourteen frames take the count from 2 to 16, about 0.233 s after the request, which is still
    // short of the 0.25 s latency.
    frames(14);
    EXPECT_EQ(heardAt, -1);
    EXPECT_FALSE(max.isInterstitialReady("unit-1"));
    frames(2);
    // 0.25 s after the request made in frame 2: the clock passes it at frame 17 or, rounding, 18.
    EXPECT_GE(heardAt, 17);
    EXPECT_LE(heardAt, 18);
    EXPECT_TRUE(readyWhenHeard);
    // The handlers in these cases write to plain locals without a lock, which holds only because
    // they run on the thread that steps the frames.
    EXPECT_EQ(heardOn, std::this_thread::get_id());
}

// What each network reports for a request that finds no advert, and for one that fails with a code.
struct FailureCase {
    const char* name;
    AdNetwork network;
    // Called once before the first load. AdMob has no network-wide notification to subscribe to,
    // so its version just empties admobAds.
    std::function<void(GameObject& owner, std::vector<int>& codes)> listen;
    // Starts one load. It gets owner and codes as well, because each new AdMob ad object needs a
    // subscription of its own.
    std::function<void(GameObject& owner, std::vector<int>& codes)> load;
    // The number this network gives for no fill. The injected code needs no such field, since
    // -1009 is expected back unchanged from each network.
    int noFillCode;
};

// Joins the ad fixture to a FailureCase parameter, so one test body runs once for each network,
// each time after a fresh SetUp().
class AdFailureTest : public AdServiceTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AdFailureTest, NoFillAndFailureCodesReachTheNetworksFailureNotification) {
    const FailureCase& c = GetParam();
    std::vector<int> codes;
    c.listen(*owner, codes);
    set(c.network, AdFormat::Interstitial, [](AdFormatSettings& s) { s.fill = false; });
    c.load(*owner, codes);
    // Lets the first request finish before the settings change and the second is made, which fixes
    // the order of the two codes.
    play(1.0);
    set(c.network, AdFormat::Interstitial, [](AdFormatSettings& s) { s.failCode = -1009; });
    // set() starts from the settings in force and changes one field, so fill is still false here;
    // the expected -1009 shows that a failure code wins over no fill.
    c.load(*owner, codes);
    play(1.0);
    EXPECT_THAT(codes, ElementsAre(c.noFillCode, -1009));
    // A failed load must not leave an ad behind that could be shown later.
    EXPECT_TRUE(sim().loaded(c.network).empty());
}

// AdMob's notifications belong to each ad object, which the case keeps alive here.
std::vector<std::shared_ptr<AdMobInterstitialAd>> admobAds;

// Each case feeds its network's own failure notification into the same vector of ints. The last
// argument names each test after its case, so case names have to be unique and made of plain
// letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Networks, AdFailureTest,
    ::testing::Values(
        FailureCase{"AppLovin", AdNetwork::AppLovin,
                    [](GameObject& owner, std::vector<int>& codes) {
                        // codes is itself a reference, so the handler ends up referring to the
                        // vector in the test body and stays valid after this lambda has returned.
                        AdSdks::appLovin().onInterstitialLoadFailed.subscribe(
                            owner, [&codes](const std::string&, const MaxErrorInfo& e) { codes.push_back(e.code); });
                    },
                    [](GameObject&, std::vector<int>&) { AdSdks::appLovin().loadInterstitial("u"); },
                    MaxErrorCode::kNoFill},
        FailureCase{"AdMob", AdNetwork::AdMob, [](GameObject&, std::vector<int>&) { admobAds.clear(); },
                    [](GameObject& owner, std::vector<int>& codes) {
                        auto ad = AdSdks::admob().createInterstitial("u");
                        ad->onAdFailedToLoad.subscribe(owner, [&codes](const AdMobError& e) { codes.push_back(e.code); });
                        ad->loadAd({});
                        // Without this copy the last reference would go when the lambda returns,
                        // and the failure of a released ad object is not delivered.
                        admobAds.push_back(ad);
                    },
                    3},
        FailureCase{"Chartboost", AdNetwork::Chartboost,
                    [](GameObject& owner, std::vector<int>& codes) {
                        // Chartboost reports an enum, so the value is cast to int to share the
                        // vector; the injected -1009 has to come through the enum unchanged too.
                        AdSdks::chartboost().didFailToLoadInterstitial.subscribe(
                            owner, [&codes](const std::string&, CBImpressionError e) { codes.push_back(static_cast<int>(e)); });
                    },
                    [](GameObject&, std::vector<int>&) { AdSdks::chartboost().cacheInterstitial(CBLocation::kDefault); },
                    static_cast<int>(CBImpressionError::NoAdFound)}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdServiceTest, ARequestKeepsTheSettingsInForceWhenItWasMade) {
    AppLovinSdk& max = AdSdks::appLovin();
    std::vector<std::string> heard;
    max.onInterstitialLoaded.subscribe(*owner, [&](const std::string& u, const MaxAdInfo&) { heard.push_back("loaded " + u); });
    max.onInterstitialLoadFailed.subscribe(*owner,
                                           [&](const std::string& u, const MaxErrorInfo&) { heard.push_back("failed " + u); });
    set(AdNetwork::AppLovin, AdFormat::Interstitial, [](AdFormatSettings& s) {
        s.fill = false;
        s.latency = 1.0;
    });
    // Request a is made under no fill and 1.0 s, request b under a fill and 0.1 s. The answers
    // therefore come in the opposite order, b at about 0.1 s and a at 1.0 s, and a still fails
    // although fill is on by then.
    max.loadInterstitial("a");
    set(AdNetwork::AppLovin, AdFormat::Interstitial, [](AdFormatSettings& s) {
        s.fill = true;
        s.latency = 0.1;
    });
    max.loadInterstitial("b");
    play(1.5);
    EXPECT_THAT(heard, ElementsAre("loaded b", "failed a"));
}

TEST_F(AdServiceTest, LoadedAdvertsExpireAndAdColonySaysSoFirst) {
    set(AdNetwork::AppLovin, AdFormat::Interstitial, [](AdFormatSettings& s) { s.expire = 1.0; });
    set(AdNetwork::AdColony, AdFormat::Interstitial, [](AdFormatSettings& s) { s.expire = 1.0; });
    AdSdks::appLovin().loadInterstitial("u");
    AdColonySdk& colony = AdSdks::adColony();
    colony.configure("app", {}, {"zone-i"});
    // A default-made handle is not valid(), which is how the case tells a notification that has
    // not come from one that has.
    AdColonyInterstitial filled, expiring;
    colony.onRequestInterstitial.subscribe(*owner, [&](const AdColonyInterstitial& ad) { filled = ad; });
    colony.onExpiring.subscribe(*owner, [&](const AdColonyInterstitial& ad) { expiring = ad; });
    colony.requestInterstitialAd("zone-i", std::nullopt);
    // Both ads fill at 0.5 s. After this second they have been loaded for half a second, and after
    // the next play() for one and a half, which puts the checks on either side of the 1.0 s
    // lifetime.
    play(1.0);
    EXPECT_TRUE(AdSdks::appLovin().isInterstitialReady("u"));
    ASSERT_TRUE(filled.valid());
    EXPECT_EQ(filled.zoneId, "zone-i");
    EXPECT_FALSE(expiring.valid());
    play(1.0);
    EXPECT_FALSE(AdSdks::appLovin().isInterstitialReady("u"));
    // The expiry notice carries the same handle as the fill, so a game can match it to the ad it
    // holds. For AppLovin the case has just the changed readiness answer to go by.
    EXPECT_EQ(expiring, filled);
    EXPECT_TRUE(colony.isExpired(filled));
    // Showing an expired handle is a call without effect: it puts nothing on screen.
    colony.showAd(filled);
    EXPECT_FALSE(sim().fullScreenAd());
}

// How an AppLovin rewarded video ends, by what the player does on its overlay.
struct OutcomeCase {
    const char* name;
    AdAction action;
    // Frame time between the show and the action. Close is refused until the countdown is over, so
    // its case watches for 5.5 s, while the others act earlier.
    double watchSeconds;
    // The whole list of notifications in order, so an extra one fails the case just as a missing
    // one does.
    std::vector<std::string> expected;
};

class RewardedOutcomeTest : public AdServiceTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RewardedOutcomeTest, TheRewardComesOnlyForAVideoWatchedToTheEnd) {
    AppLovinSdk& max = AdSdks::appLovin();
    std::vector<std::string> heard;
    max.onRewardedAdDisplayed.subscribe(*owner, [&](const std::string&, const MaxAdInfo&) { heard.push_back("displayed"); });
    max.onRewardedAdReceivedReward.subscribe(*owner, [&](const std::string&, const MaxReward&, const MaxAdInfo&) {
        heard.push_back("reward");
    });
    max.onRewardedAdHidden.subscribe(*owner, [&](const std::string&, const MaxAdInfo&) { heard.push_back("hidden"); });
    max.onRewardedAdFailedToDisplay.subscribe(
        *owner, [&](const std::string&, const MaxErrorInfo&, const MaxAdInfo&) { heard.push_back("failed"); });
    max.loadRewardedAd("r");
    play(1.0);
    max.showRewardedAd("r");
    EXPECT_FALSE(max.isRewardedAdReady("r")) << "showing uses the advert up";
    play(GetParam().watchSeconds);
    // An assertion that stops the test, because the next line dereferences the result and needs an
    // ad to be there.
    ASSERT_TRUE(sim().fullScreenAd());
    EXPECT_EQ(sim().fullScreenAd()->network, AdNetwork::AppLovin);
    EXPECT_TRUE(sim().act(GetParam().action));
    EXPECT_FALSE(sim().fullScreenAd());
    // The overlay is gone as soon as act() returns; the notifications get one more frame to arrive
    // before the lists are compared.
    frames(1);
    EXPECT_EQ(heard, GetParam().expected);
}

// Finish earns the reward after only 0.5 s because the action itself stands for a video played to
// its end, while Close earns it because the countdown has run out. Skip still reports hidden but
// no reward. Fail comes after the ad was displayed and puts failed in the place of hidden.
INSTANTIATE_TEST_SUITE_P(
    Actions, RewardedOutcomeTest,
    ::testing::Values(OutcomeCase{"Finish", AdAction::Finish, 0.5, {"displayed", "reward", "hidden"}},
                      OutcomeCase{"CloseAfterTheCountdown", AdAction::Close, 5.5, {"displayed", "reward", "hidden"}},
                      OutcomeCase{"Skip", AdAction::Skip, 2.0, {"displayed", "hidden"}},
                      OutcomeCase{"Fail", AdAction::Fail, 1.0, {"displayed", "failed"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdServiceTest, ARewardedVideoCannotBeClosedBeforeItsCountdownEnds) {
    set(AdNetwork::AdMob, AdFormat::Rewarded, [](AdFormatSettings& s) { s.duration = 3.0; });
    auto ad = AdSdks::admob().createRewardedAd(AdMobTestUnits::kRewarded);
    int rewards = 0;
    ad->onUserEarnedReward.subscribe(*owner, [&](const AdMobReward&) { ++rewards; });
    // The inner braces make a list of keywords with one entry, which is read back from the request
    // record at the end.
    ad->loadAd({{"game"}});
    play(1.0);
    ad->show();
    play(1.0);
    ASSERT_TRUE(sim().fullScreenAd());
    EXPECT_FALSE(sim().fullScreenAd()->canClose);
    EXPECT_FALSE(sim().act(AdAction::Close));
    // With the 1.0 s already watched this makes 3.5 s, past the 3.0 s duration. The refused Close
    // has left the ad on screen with its countdown running.
    play(2.5);
    EXPECT_TRUE(sim().fullScreenAd()->canClose);
    EXPECT_TRUE(sim().act(AdAction::Close));
    frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(sim().testMode(AdNetwork::AdMob)) << "requested for the published test unit";
    // at(0) throws, and so fails the test, if no request was recorded.
    EXPECT_EQ(sim().requests(AdNetwork::AdMob).at(0).keywords, std::vector<std::string>{"game"});
}

TEST_F(AdServiceTest, AVideoSetToFailFailsWhenShownWithoutCoveringTheScreen) {
    set(AdNetwork::AdMob, AdFormat::Interstitial, [](AdFormatSettings& s) { s.outcome = VideoOutcome::Failed; });
    auto ad = AdSdks::admob().createInterstitial("real-unit");
    std::vector<std::string> heard;
    ad->onAdOpening.subscribe(*owner, [&] { heard.push_back("opening"); });
    ad->onAdFailedToShow.subscribe(*owner, [&](const AdMobError&) { heard.push_back("failed to show"); });
    ad->loadAd({});
    play(1.0);
    ad->show();
    // Looked at straight after show(), before a frame runs, so an overlay that came up and
    // vanished again in the next frame would be caught.
    EXPECT_FALSE(sim().fullScreenAd());
    frames(1);
    EXPECT_THAT(heard, ElementsAre("failed to show"));
    // An ordinary unit id does not switch AdMob's test mode on, in contrast to the test unit used
    // in the countdown case.
    EXPECT_FALSE(sim().testMode(AdNetwork::AdMob));
}

TEST_F(AdServiceTest, TheViewerSetInTheSettingsActsOnItsOwn) {
    set(AdNetwork::Chartboost, AdFormat::Rewarded, [](AdFormatSettings& s) {
        s.autoClose = 1.0;
        s.outcome = VideoOutcome::Skipped;
    });
    ChartboostSdk& cb = AdSdks::chartboost();
    std::vector<std::string> heard;
    cb.didCompleteRewardedVideo.subscribe(*owner, [&](const std::string&, int) { heard.push_back("complete"); });
    cb.didCloseRewardedVideo.subscribe(*owner, [&](const std::string&) { heard.push_back("close"); });
    cb.cacheRewardedVideo(CBLocation::kDefault);
    play(1.0);
    cb.showRewardedVideo(CBLocation::kDefault);
    play(0.5);
    EXPECT_TRUE(sim().fullScreenAd());
    // Brings the time on screen from 0.5 s to 1.5 s, past the autoClose of 1.0 s. act() is not
    // called, so the ad closes by the settings alone, and since the outcome is Skipped no
    // completion is heard before the close.
    play(1.0);
    EXPECT_FALSE(sim().fullScreenAd());
    EXPECT_THAT(heard, ElementsAre("close"));
}

TEST_F(AdServiceTest, ChartboostAsksTheGameBeforeShowingARewardedVideo) {
    ChartboostSdk& cb = AdSdks::chartboost();
    // The handler reads this by reference on each show, so changing it between the two shows
    // changes the game's answer without a new subscription.
    bool allow = false;
    cb.shouldDisplayRewardedVideo.subscribe(*owner, [&](const std::string& location) {
        EXPECT_EQ(location, CBLocation::kDefault);
        return allow;
    });
    cb.cacheRewardedVideo(CBLocation::kDefault);
    play(1.0);
    cb.showRewardedVideo(CBLocation::kDefault);
    EXPECT_FALSE(sim().fullScreenAd());
    EXPECT_TRUE(cb.hasRewardedVideo(CBLocation::kDefault)) << "a refused video stays cached";
    allow = true;
    // No second load comes before this show; it has to use the very video that the refusal left in
    // the cache.
    cb.showRewardedVideo(CBLocation::kDefault);
    EXPECT_TRUE(sim().fullScreenAd());
}

TEST_F(AdServiceTest, NotificationsForAGoneReceiverOrAReleasedAdObjectAreDropped) {
    AppLovinSdk& max = AdSdks::appLovin();
    GameObject* shortLived = GameObject::create("ShortLived");
    int heardByGone = 0;
    int heardByOther = 0;
    max.onInterstitialLoaded.subscribe(*shortLived, [&](const std::string&, const MaxAdInfo&) { ++heardByGone; });
    max.onInterstitialLoaded.subscribe(*owner, [&](const std::string&, const MaxAdInfo&) { ++heardByOther; });
    int heardByReleased = 0;
    auto ad = AdSdks::admob().createInterstitial("u");
    // Subscribed without a receiver, so nothing but the release of the ad object can silence this
    // handler.
    ad->onAdLoaded.subscribe([&] { ++heardByReleased; });
    ad->loadAd({});
    max.loadInterstitial("u");
    // Half of the 0.5 s latency, so both loads are still in flight when the receiver is destroyed
    // and the ad object is released.
    play(0.25);
    World::get().destroyImmediate(*shortLived);
    ad.reset();
    play(1.0);
    EXPECT_EQ(heardByGone, 0);
    EXPECT_EQ(heardByReleased, 0);
    EXPECT_EQ(heardByOther, 1);
    // The handler of the destroyed receiver is taken off the list rather than just passed over; of
    // two handlers one is left.
    EXPECT_EQ(max.onInterstitialLoaded.handlerCount(), 1u);
    // The load of the released object goes with it, so no filled ad stays behind without an owner.
    EXPECT_TRUE(sim().loaded(AdNetwork::AdMob).empty());
}

TEST_F(AdServiceTest, AnAdObjectReplacedByItsOwnCloseHandlerIsSafe) {
    std::shared_ptr<AdMobInterstitialAd> current;
    int closes = 0;
    // Held in a named std::function because the close handler calls it again. The handler refers
    // to it and to current by reference, so both have to outlive the frames stepped below.
    std::function<void()> request = [&] {
        if (current) current->destroy();
        current = AdSdks::admob().createInterstitial("u");
        // The nested request() destroys the object whose notification is running and replaces the
        // test's pointer to it. Delivery therefore has to survive the loss of that pointer while
        // the handler is still on the stack.
        current->onAdClosed.subscribe(*owner, [&] {
            ++closes;
            request(); // the mediation's pattern: destroy the closed object, make and load the next
        });
        current->loadAd({});
    };
    request();
    play(1.0);
    current->show();
    frames(1);
    sim().act(AdAction::Close);
    // Covers the close notification and the default 0.5 s load of the second object, which is
    // asked for inside the handler.
    play(1.0);
    EXPECT_EQ(closes, 1);
    // current is the second object by now; the first was destroyed inside its own close handler.
    EXPECT_TRUE(current->isLoaded());
    EXPECT_EQ(sim().requests(AdNetwork::AdMob).size(), 2u);
}

TEST_F(AdServiceTest, UnsubscribingByTokenRemovesExactlyThatHandler) {
    ChartboostSdk& cb = AdSdks::chartboost();
    std::vector<std::string> heard;
    AdSubscription first = cb.didCacheInterstitial.subscribe(*owner, [&](const std::string&) { heard.push_back("first"); });
    cb.didCacheInterstitial.subscribe(*owner, [&](const std::string&) { heard.push_back("second"); });
    // Both handlers have the same receiver, so the token alone decides which one goes. The call
    // also clears the token, which is why it is not const.
    cb.didCacheInterstitial.unsubscribe(first);
    EXPECT_FALSE(first);
    cb.didCacheInterstitial.unsubscribe(first); // a cleared token does nothing
    cb.cacheInterstitial(CBLocation::kDefault);
    play(1.0);
    EXPECT_THAT(heard, ElementsAre("second"));
}

TEST_F(AdServiceTest, VelmoLoadsItsPlacementsItselfAndKeepsItsFirstTestMode) {
    VelmoSdk& velmo = AdSdks::velmo();
    std::vector<std::string> heard;
    velmo.onReady.subscribe(*owner, [&](const std::string& p) { heard.push_back("ready " + p); });
    velmo.onFinish.subscribe(*owner, [&](const std::string& p, VelmoShowResult r) {
        heard.push_back("finish " + p + (r == VelmoShowResult::Finished ? " finished" : " other"));
    });
    EXPECT_FALSE(velmo.isReady());
    velmo.initialize("game", true);
    // The second call asks for the opposite test mode and must change nothing, neither in the SDK
    // nor in the simulation.
    velmo.initialize("game", false);
    EXPECT_TRUE(velmo.testMode());
    EXPECT_TRUE(sim().testMode(AdNetwork::Velmo));
    EXPECT_FALSE(velmo.isReady("bonus")) << "asking makes the SDK fetch a placement it did not start with";
    play(1.0);
    EXPECT_TRUE(velmo.isReady());
    EXPECT_TRUE(velmo.isReady("bonus"));
    velmo.show("rewardedVideo");
    ASSERT_TRUE(sim().fullScreenAd());
    EXPECT_EQ(sim().fullScreenAd()->format, AdFormat::Rewarded);
    sim().act(AdAction::Finish);
    play(1.0);
    // The first three become ready through initialize() alone, and bonus follows because isReady()
    // was asked about it. The last entry is the shown placement, fetched again after its finish
    // without a call from the game.
    EXPECT_THAT(heard, ElementsAre("ready video", "ready rewardedVideo", "ready banner", "ready bonus",
                                   "finish rewardedVideo finished", "ready rewardedVideo"));
}

TEST_F(AdServiceTest, AdColonyHandsEveryFillToEverySubscriberAndUsesAnAdUpWhenShown) {
    AdColonySdk& colony = AdSdks::adColony();
    colony.configure("app", {"foo", AdColonyOrientation::All}, {"zone-i", "zone-r"});
    std::vector<std::string> first, second;
    AdColonyInterstitial last;
    colony.onRequestInterstitial.subscribe(*owner, [&](const AdColonyInterstitial& ad) {
        first.push_back(ad.zoneId);
        last = ad;
    });
    colony.onRequestInterstitial.subscribe(*owner, [&](const AdColonyInterstitial& ad) { second.push_back(ad.zoneId); });
    std::vector<std::string> grants;
    colony.onRewardGranted.subscribe(*owner, [&](const std::string& zone, bool success, const std::string&, int) {
        grants.push_back(zone + (success ? " yes" : " no"));
    });
    colony.requestInterstitialAd("zone-i", std::nullopt);
    colony.requestInterstitialAd("zone-r", AdColonyAdOptions{true, true});
    play(1.0);
    // Each handler hears both fills, whichever request they answer, so a game has to go by zoneId.
    // With equal latencies the fills keep the order of the requests.
    EXPECT_THAT(first, ElementsAre("zone-i", "zone-r"));
    EXPECT_EQ(second, first);
    // last was overwritten by the second fill, so this shows the ad of zone-r.
    colony.showAd(last);
    sim().act(AdAction::Skip);
    frames(1);
    colony.showAd(last);
    EXPECT_FALSE(sim().fullScreenAd()) << "an ad already shown is not shown again";
    // A skipped video still reports its grant, with success false, and the refused second show
    // adds no further entry.
    EXPECT_THAT(grants, ElementsAre("zone-r no"));
}

TEST_F(AdServiceTest, BannersAreOnScreenWhileLoadedAndVisibleEachNetworkInItsOwnWay) {
    auto view = AdSdks::admob().createBannerView("b", AdMobAdSize::SmartBanner, AdMobAdPosition::Top);
    view->loadAd({});
    AppLovinSdk& max = AdSdks::appLovin();
    max.createBanner("m", MaxBannerPosition::BottomCenter);
    max.showBanner("m"); // before it has loaded: it appears when it loads
    EXPECT_TRUE(sim().banners().empty());
    play(1.0);
    auto shown = sim().banners();
    // Stops the test when the count is wrong, since the lines below index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].network, AdNetwork::AdMob) << "an AdMob banner view shows itself once loaded";
    EXPECT_EQ(shown[0].placement.edge, BannerEdge::Top);
    EXPECT_EQ(shown[0].size.width, 0);
    EXPECT_EQ(shown[1].placement.edge, BannerEdge::Bottom);
    view->hide();
    max.hideBanner("m");
    EXPECT_TRUE(sim().banners().empty());
    // Makes the banner visible again first, so that the empty list below is the work of destroy()
    // and not of the earlier hide().
    view->show();
    view->destroy();
    EXPECT_TRUE(sim().banners().empty());
}

// The same calls, frame for frame, give the same requests and the same notifications.
std::vector<std::string> scriptedSession(GameObject& owner) {
    // The handlers below write to this local by reference, so they must not be called once the
    // function has returned; the test resets the engine before it starts the second run.
    std::vector<std::string> out;
    AppLovinSdk& max = AdSdks::appLovin();
    max.onInterstitialLoaded.subscribe(owner, [&](const std::string& u, const MaxAdInfo&) {
        out.push_back(std::to_string(Time::frameCount()) + " loaded " + u);
    });
    max.onInterstitialLoadFailed.subscribe(owner, [&](const std::string& u, const MaxErrorInfo&) {
        out.push_back(std::to_string(Time::frameCount()) + " failed " + u);
        // Loading again inside the failure handler uses the settings of that moment, so under no
        // fill the retries go on failing until a later step of the loop turns fill on.
        max.loadInterstitial(u);
    });
    AdFormatSettings s = AdSdks::simulation().settings(AdNetwork::AppLovin, AdFormat::Interstitial);
    for (int i = 0; i < 120; ++i) {
        // Runs 18 times in the 120 frames. i = 7 gives no fill, 0.07 s and unit u1, while i = 14
        // gives a fill, 0.01 s and u2, so a later request can be answered before an earlier one.
        if (i % 7 == 0) {
            s.fill = i % 2 == 0;
            s.latency = 0.01 * (i % 13);
            AdSdks::simulation().configure(AdNetwork::AppLovin, AdFormat::Interstitial, s);
            max.loadInterstitial("u" + std::to_string(i % 3));
        }
        FrameLoop::step(1.0 / 60.0);
    }
    // Adding the requests with their frames makes the comparison cover when each retry was made,
    // not just what was heard.
    for (const AdRequestRecord& r : AdSdks::simulation().requests(AdNetwork::AppLovin))
        out.push_back("request " + r.adUnit + " @" + std::to_string(r.frame));
    return out;
}

TEST_F(AdServiceTest, TheSameCallsGiveTheSameRun) {
    const std::vector<std::string> first = scriptedSession(*owner);
    resetEngine();
    // The reset ends the world that the old owner belonged to, so a new one is needed before
    // anything can subscribe again.
    owner = GameObject::create("Listener");
    EXPECT_EQ(scriptedSession(*owner), first);
    // Guards against two runs that are equal because little happened: the 18 loads of the loop
    // alone give 18 request lines, so notifications or retries have to be there too.
    EXPECT_GT(first.size(), 20u);
}

TEST_F(AdServiceTest, ResettingOrQuittingWithNotificationsInFlightLosesThemSafely) {
    AppLovinSdk& max = AdSdks::appLovin();
    int heard = 0;
    max.onInterstitialLoaded.subscribe(*owner, [&](const std::string&, const MaxAdInfo&) { ++heard; });
    for (int i = 0; i < 50; ++i) {
        set(AdNetwork::AppLovin, AdFormat::Interstitial, [i](AdFormatSettings& s) { s.latency = 0.01 * i; });
        max.loadInterstitial("u" + std::to_string(i));
    }
    // Latencies run from 0.00 s to 0.49 s in steps of 0.01 s, so after 0.2 s roughly the first
    // twenty loads have been answered and the rest are in flight.
    play(0.2);
    EXPECT_GT(heard, 0);
    EXPECT_GT(sim().inFlight(), 0u);
    const int before = heard;
    // max refers to the service that ends here and is not used again; the check below asks sim()
    // for it anew.
    AdSdks::shutdown();
    // Longer than the largest latency, 0.49 s, so a load that had survived the shutdown would have
    // been heard by now.
    play(1.0);
    EXPECT_EQ(heard, before);
    EXPECT_TRUE(sim().requests(AdNetwork::AppLovin).empty()) << "the next use starts a fresh service";
}

} // namespace
} // namespace rw::test
