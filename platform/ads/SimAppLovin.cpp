/*
 * Lets the game work with ad unit names while the service works with advert ids. A request turns
 * its format and unit into an id through adverts_ and passes it to the service; a callback brings
 * the id back, and the key found for it decides which event is raised and which unit name it
 * carries. Shows that the service refuses are sent through the same displayFailed path as shows
 * that break, so the game has one event per format to listen to for both.
 */
#include "platform/ads/SimAppLovin.h"

namespace rw {

namespace {
const MaxReward kReward{"coins", 10};
const char* const kNetworkName = "AppLovin";
} // namespace

BannerPlacement bannerPlacement(MaxBannerPosition position) {
    switch (position) {
    case MaxBannerPosition::TopLeft: return {BannerEdge::Top, BannerAlign::Left};
    case MaxBannerPosition::TopCenter: return {BannerEdge::Top, BannerAlign::Centre};
    case MaxBannerPosition::TopRight: return {BannerEdge::Top, BannerAlign::Right};
    case MaxBannerPosition::Centered: return {BannerEdge::Centre, BannerAlign::Centre};
    case MaxBannerPosition::CenterLeft: return {BannerEdge::Centre, BannerAlign::Left};
    case MaxBannerPosition::CenterRight: return {BannerEdge::Centre, BannerAlign::Right};
    case MaxBannerPosition::BottomLeft: return {BannerEdge::Bottom, BannerAlign::Left};
    case MaxBannerPosition::BottomCenter: return {BannerEdge::Bottom, BannerAlign::Centre};
    case MaxBannerPosition::BottomRight: return {BannerEdge::Bottom, BannerAlign::Right};
    }
    return {};
}

void SimAppLovin::initializeSdk() {
    initialized_ = true;
    service_.markInitialized(AdNetwork::AppLovin, false);
    // Initialisation is announced through the service's notifications rather than raised inside
    // this call. The callback captures this, so the object must still exist when it is delivered.
    service_.notify([this] { onSdkInitialized.raise(MaxSdkConfiguration{true}); });
}

MaxAdInfo SimAppLovin::info(AdId id) const {
    // An id without a key is tolerated here and gives an info with an empty unit name.
    const AdSlots::Key* key = adverts_.keyOrNull(id);
    return MaxAdInfo{key ? key->second : std::string(), kNetworkName, 0.0};
}

void SimAppLovin::loadInterstitial(const std::string& unit) { service_.load(adverts_.get(AdFormat::Interstitial, unit)); }

bool SimAppLovin::isInterstitialReady(const std::string& unit) const {
    return service_.ready(adverts_.find(AdFormat::Interstitial, unit));
}

void SimAppLovin::showInterstitial(const std::string& unit) { showFullScreen(AdFormat::Interstitial, unit); }

void SimAppLovin::loadRewardedAd(const std::string& unit) { service_.load(adverts_.get(AdFormat::Rewarded, unit)); }

bool SimAppLovin::isRewardedAdReady(const std::string& unit) const {
    return service_.ready(adverts_.find(AdFormat::Rewarded, unit));
}

void SimAppLovin::showRewardedAd(const std::string& unit) { showFullScreen(AdFormat::Rewarded, unit); }

void SimAppLovin::showFullScreen(AdFormat format, const std::string& unit) {
    const AdId id = adverts_.get(format, unit);
    // Shown and Failed need nothing here, since the service reports how those go through the
    // callbacks below. NotReady and Busy mean that no show began, so this method has to report
    // them itself.
    switch (service_.show(id)) {
    case ShowResult::Shown:
    case ShowResult::Failed: break;
    case ShowResult::NotReady: failDisplay(format, unit, MaxErrorCode::kFullscreenAdNotReady); break;
    case ShowResult::Busy: failDisplay(format, unit, MaxErrorCode::kFullscreenAdAlreadyShowing); break;
    }
}

void SimAppLovin::failDisplay(AdFormat format, const std::string& unit, int code) {
    const AdId id = adverts_.get(format, unit);
    // Posted for this advert instead of calling displayFailed directly, so the game's handler does
    // not run inside its own show call. The id and code are captured by value because they are
    // needed after this method returns.
    service_.notifyFor(id, [this, id, code] { displayFailed(id, code); });
}

void SimAppLovin::createBanner(const std::string& unit, MaxBannerPosition position) {
    const AdId id = adverts_.get(AdFormat::Banner, unit);
    // The position is set before the load, so the banner has its place by the time an advert
    // arrives. Creating does not make it visible; that takes showBanner.
    service_.placeBanner(id, bannerPlacement(position), BannerSize{});
    service_.load(id);
}

void SimAppLovin::showBanner(const std::string& unit) {
    // find gives 0 for a unit without a banner, and the call then does nothing. Showing never
    // creates one, so createBanner has to come first.
    if (AdId id = adverts_.find(AdFormat::Banner, unit)) service_.setBannerVisible(id, true);
}

void SimAppLovin::hideBanner(const std::string& unit) {
    if (AdId id = adverts_.find(AdFormat::Banner, unit)) service_.setBannerVisible(id, false);
}

void SimAppLovin::destroyBanner(const std::string& unit) {
    if (AdId id = adverts_.find(AdFormat::Banner, unit)) {
        // Both steps are needed: the first takes the advert out of the service, the second drops
        // the unit's entry, so that a later createBanner for the same unit does not pick up the
        // removed id.
        service_.remove(id);
        adverts_.forget(id);
    }
}

void SimAppLovin::loaded(AdId id) {
    // The key is copied, not referenced, because a handler may call destroyBanner, which forgets
    // the entry while its unit name is still in use. The other callbacks copy it for the same
    // reason.
    const Key key = adverts_.key(id);
    const MaxAdInfo i = info(id);
    if (key.first == AdFormat::Interstitial) onInterstitialLoaded.raise(key.second, i);
    else if (key.first == AdFormat::Rewarded) onRewardedAdLoaded.raise(key.second, i);
    else onBannerAdLoaded.raise(key.second, i);
}

void SimAppLovin::loadFailed(AdId id, int code) {
    const Key key = adverts_.key(id);
    // The code reaches the game as it came; only the text is chosen here, with "No Fill" kept for
    // kNoFill.
    const MaxErrorInfo error{code, code == MaxErrorCode::kNoFill ? "No Fill" : "Failed to load ad"};
    if (key.first == AdFormat::Interstitial) onInterstitialLoadFailed.raise(key.second, error);
    else if (key.first == AdFormat::Rewarded) onRewardedAdLoadFailed.raise(key.second, error);
    else onBannerAdLoadFailed.raise(key.second, error);
}

void SimAppLovin::opened(AdId id) {
    const Key key = adverts_.key(id);
    if (key.first == AdFormat::Interstitial) onInterstitialDisplayed.raise(key.second, info(id));
    else onRewardedAdDisplayed.raise(key.second, info(id));
}

// Three paths end here: the service's own callback, a refused show posted by failDisplay, and
// ended with a Failed outcome. The code tells them apart.
void SimAppLovin::displayFailed(AdId id, int code) {
    const Key key = adverts_.key(id);
    const MaxErrorInfo error{code, "Failed to display ad"};
    if (key.first == AdFormat::Interstitial) onInterstitialAdFailedToDisplay.raise(key.second, error, info(id));
    else onRewardedAdFailedToDisplay.raise(key.second, error, info(id));
}

void SimAppLovin::clicked(AdId id) {
    const Key key = adverts_.key(id);
    if (key.first == AdFormat::Interstitial) onInterstitialClicked.raise(key.second, info(id));
    else if (key.first == AdFormat::Rewarded) onRewardedAdClicked.raise(key.second, info(id));
    else onBannerAdClicked.raise(key.second, info(id));
}

// A rewarded ad that is Finished raises the reward and then hidden; Skipped raises hidden alone;
// Failed raises the display failure and no hidden. An interstitial raises hidden for both Finished
// and Skipped, so its handler cannot tell the two apart.
void SimAppLovin::ended(AdId id, VideoOutcome outcome) {
    if (outcome == VideoOutcome::Failed) return displayFailed(id, MaxErrorCode::kUnspecified);
    const Key key = adverts_.key(id);
    if (key.first == AdFormat::Interstitial) return onInterstitialHidden.raise(key.second, info(id));
    if (outcome == VideoOutcome::Finished) onRewardedAdReceivedReward.raise(key.second, kReward, info(id));
    onRewardedAdHidden.raise(key.second, info(id));
}

} // namespace rw
