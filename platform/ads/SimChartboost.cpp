/*
 * Serves ads by format and location: slots_ turns that pair into an advert id for the service, and
 * turns the id back into a location when a callback arrives. Calls that cache, show or set
 * automatic caching go through start first, so the game needs no separate initialisation; has only
 * looks and starts nothing. Failed loads, refused shows and broken playback all end in failToLoad,
 * told apart by their error value.
 */
#include "platform/ads/SimChartboost.h"

namespace rw {

void SimChartboost::start() {
    // start runs on almost every call, so this guard is what keeps didInitialize to a single
    // notification.
    if (initialized_) return;
    initialized_ = true;
    service_.markInitialized(AdNetwork::Chartboost, false);
    service_.notify([this] { didInitialize.raise(true); });
}

void SimChartboost::setAutoCacheAds(bool on) {
    start();
    autoCache_ = on;
}

AdId SimChartboost::slot(AdFormat format, const std::string& location) {
    start();
    return slots_.get(format, location);
}

void SimChartboost::cache(AdFormat format, const std::string& location) { service_.load(slot(format, location)); }

bool SimChartboost::has(AdFormat format, const std::string& location) const {
    const AdId id = slots_.find(format, location);
    // An id of 0 means the location was never used, which counts as having nothing cached.
    return id && service_.ready(id);
}

void SimChartboost::showInterstitial(const std::string& location) {
    const AdId id = slot(AdFormat::Interstitial, location);
    const ShowResult r = service_.show(id);
    // Only refused shows are reported here; Shown and Failed are followed up by the service's
    // callbacks.
    if (r == ShowResult::NotReady || r == ShowResult::Busy) {
        const Key key = slots_.key(id);
        const CBImpressionError e =
            r == ShowResult::Busy ? CBImpressionError::ImpressionAlreadyVisible : CBImpressionError::NoAdFound;
        service_.notifyFor(id, [this, key, e] { failToLoad(key, e); });
    }
}

void SimChartboost::showRewardedVideo(const std::string& location) {
    const AdId id = slot(AdFormat::Rewarded, location);
    const Key key = slots_.key(id);
    // Readiness is checked before the game is asked, so it is never asked about a video that is
    // not there. That also settles the not-ready case, which leaves only Busy to report after the
    // show.
    if (!service_.ready(id)) {
        service_.notifyFor(id, [this, key] { failToLoad(key, CBImpressionError::NoAdFound); });
        return;
    }
    // The game is asked at the moment of showing; a refusal leaves the video in the cache.
    if (!shouldDisplayRewardedVideo.ask(true, location)) return;
    if (service_.show(id) == ShowResult::Busy)
        service_.notifyFor(id, [this, key] { failToLoad(key, CBImpressionError::ImpressionAlreadyVisible); });
}

void SimChartboost::failToLoad(const Key& key, CBImpressionError error) {
    if (key.first == AdFormat::Interstitial) didFailToLoadInterstitial.raise(key.second, error);
    else didFailToLoadRewardedVideo.raise(key.second, error);
}

void SimChartboost::loaded(AdId id) {
    const Key key = slots_.key(id);
    if (key.first == AdFormat::Interstitial) didCacheInterstitial.raise(key.second);
    else didCacheRewardedVideo.raise(key.second);
}

// The number is taken over as it stands, so a failure code set for this network has to be a
// CBImpressionError value.
void SimChartboost::loadFailed(AdId id, int code) { failToLoad(slots_.key(id), static_cast<CBImpressionError>(code)); }

void SimChartboost::opened(AdId id) {
    const Key key = slots_.key(id);
    // Raised for both formats, and before the display event of either.
    willDisplayVideo.raise(key.second);
    if (key.first == AdFormat::Interstitial) didDisplayInterstitial.raise(key.second);
    else didDisplayRewardedVideo.raise(key.second);
}

void SimChartboost::displayFailed(AdId id, int /*code*/) {
    failToLoad(slots_.key(id), CBImpressionError::ErrorPlayingVideo);
    if (autoCache_) service_.load(id);
}

void SimChartboost::clicked(AdId id) {
    const Key key = slots_.key(id);
    if (key.first == AdFormat::Interstitial) didClickInterstitial.raise(key.second);
    else didClickRewardedVideo.raise(key.second);
}

void SimChartboost::ended(AdId id, VideoOutcome outcome) {
    // Returning here matters: displayFailed does its own reload, so a failed show still asks for
    // one new load, not two.
    if (outcome == VideoOutcome::Failed) return displayFailed(id, 0);
    const Key key = slots_.key(id);
    if (key.first == AdFormat::Interstitial) {
        didDismissInterstitial.raise(key.second);
        didCloseInterstitial.raise(key.second);
    } else {
        // With Finished the game gets complete with a reward of 10, then dismiss, then close; with
        // Skipped only the last two.
        if (outcome == VideoOutcome::Finished) didCompleteRewardedVideo.raise(key.second, kReward);
        didDismissRewardedVideo.raise(key.second);
        didCloseRewardedVideo.raise(key.second);
    }
    // Comes after the events, so the handlers run before the slot is asked to fill again.
    if (autoCache_) service_.load(id);
}

} // namespace rw
