/*
 * Presents the shared ad service as the AdColony SDK. A request creates an advert, records its
 * zone under the new id and starts the load; the service then reports by id, and the callbacks
 * turn that id back into an ad or view object for the game's signals. zones_ holds the zone of
 * each id and views_ marks the banners, which decides the signal raised. A full-screen ad serves
 * once: ending, failing or expiring forgets it.
 */
#include "platform/ads/SimAdColony.h"

#include <algorithm>

namespace rw {

BannerPlacement bannerPlacement(AdColonyAdPosition position) {
    switch (position) {
    case AdColonyAdPosition::Top: return {BannerEdge::Top, BannerAlign::Centre};
    case AdColonyAdPosition::Bottom: return {BannerEdge::Bottom, BannerAlign::Centre};
    case AdColonyAdPosition::TopLeft: return {BannerEdge::Top, BannerAlign::Left};
    case AdColonyAdPosition::TopRight: return {BannerEdge::Top, BannerAlign::Right};
    case AdColonyAdPosition::BottomLeft: return {BannerEdge::Bottom, BannerAlign::Left};
    case AdColonyAdPosition::BottomRight: return {BannerEdge::Bottom, BannerAlign::Right};
    case AdColonyAdPosition::Center: return {BannerEdge::Centre, BannerAlign::Centre};
    }
    // Reached only by a value outside the enumerators, which gets the default bottom centre strip.
    return {};
}

BannerSize bannerSize(AdColonyAdSize size) {
    switch (size) {
    case AdColonyAdSize::Banner: return {320, 50};
    case AdColonyAdSize::MediumRectangle: return {300, 250};
    case AdColonyAdSize::Leaderboard: return {728, 90};
    case AdColonyAdSize::Skyscraper: return {160, 600};
    }
    return {};
}

void SimAdColony::configure(const std::string& /*appId*/, const AdColonyAppOptions& /*options*/,
                            const std::vector<std::string>& zoneIds) {
    configured_ = true;
    // The order matters: zoneFormat() uses a zone's position in this list. A later call replaces
    // the whole list.
    configuredZones_ = zoneIds;
    service_.markInitialized(AdNetwork::AdColony, false);
}

// The service's own format for the zone wins. Otherwise position decides: with zones {"a", "b"},
// "b" is rewarded, while "a", being first, and an unlisted "c" are interstitials.
AdFormat SimAdColony::zoneFormat(const std::string& zone) const {
    if (auto f = service_.placementFormat(AdNetwork::AdColony, zone)) return *f;
    auto it = std::find(configuredZones_.begin(), configuredZones_.end(), zone);
    return it != configuredZones_.end() && it != configuredZones_.begin() ? AdFormat::Rewarded : AdFormat::Interstitial;
}

void SimAdColony::requestInterstitialAd(const std::string& zone, const std::optional<AdColonyAdOptions>& options) {
    lastOptions_ = options;
    const AdId id = service_.create(AdNetwork::AdColony, zoneFormat(zone), zone, this);
    // Recorded before the load starts, so that a notification for this id can find its zone.
    zones_[id] = zone;
    service_.load(id);
}

void SimAdColony::showAd(const AdColonyInterstitial& ad) {
    // An ad already shown, expired or unknown shows nothing, as the SDK refuses it.
    if (ad.valid() && !isView(ad.id)) service_.show(ad.id);
}

void SimAdColony::requestAdView(const std::string& zone, AdColonyAdSize size, AdColonyAdPosition position,
                                const std::optional<AdColonyAdOptions>& options) {
    lastOptions_ = options;
    const AdId id = service_.create(AdNetwork::AdColony, AdFormat::Banner, zone, this);
    zones_[id] = zone;
    // Without this mark, loaded() would report the banner as an interstitial.
    views_.insert(id);
    service_.placeBanner(id, bannerPlacement(position), bannerSize(size));
    service_.load(id);
}

void SimAdColony::showAdView(const AdColonyAdView& view) {
    if (isView(view.id)) service_.setBannerVisible(view.id, true);
}

void SimAdColony::hideAdView(const AdColonyAdView& view) {
    if (isView(view.id)) service_.setBannerVisible(view.id, false);
}

void SimAdColony::destroyAdView(const AdColonyAdView& view) {
    // The check makes a second destroy of the same view do nothing, as forget() has dropped its
    // id.
    if (isView(view.id)) forget(view.id);
}

void SimAdColony::loaded(AdId id) {
    const std::string zone = zoneOf(id);
    if (isView(id)) onAdViewLoaded.raise(AdColonyAdView{id, zone});
    else onRequestInterstitial.raise(AdColonyInterstitial{id, zone});
}

void SimAdColony::loadFailed(AdId id, int /*code*/) {
    // Zone and kind are read before forget() erases them; the signals still need both.
    const std::string zone = zoneOf(id);
    const bool view = isView(id);
    forget(id);
    if (view) onAdViewFailedToLoad.raise(AdColonyAdView{id, zone});
    else onRequestInterstitialFailedWithZone.raise(zone);
}

void SimAdColony::expired(AdId id) {
    // forget() leaves expired_ alone, so the id stays marked after its other records are gone. An
    // expired banner keeps its records and raises nothing.
    expired_.insert(id);
    if (isView(id)) return;
    const AdColonyInterstitial ad{id, zoneOf(id)};
    forget(id);
    onExpiring.raise(ad);
}

void SimAdColony::forget(AdId id) {
    service_.remove(id);
    views_.erase(id);
    zones_.erase(id);
}

void SimAdColony::opened(AdId id) { onOpened.raise(AdColonyInterstitial{id, zoneOf(id)}); }

// The code is dropped. In a rewarded zone the game hears a reward signal with false, and no
// onClosed.
void SimAdColony::displayFailed(AdId id, int /*code*/) { ended(id, VideoOutcome::Failed); }

void SimAdColony::ended(AdId id, VideoOutcome outcome) {
    const AdColonyInterstitial ad{id, zoneOf(id)};
    // Rewarded zones report every ending: Finished passes true, Skipped and Failed pass false.
    // Interstitial zones skip this signal.
    if (zoneFormat(ad.zoneId) == AdFormat::Rewarded)
        onRewardGranted.raise(ad.zoneId, outcome == VideoOutcome::Finished, kRewardName, kRewardAmount);
    // Used up: showing the same ad again does nothing.
    forget(id);
    // Raised after forget(), so a handler that requests the next ad finds this one already gone.
    if (outcome != VideoOutcome::Failed) onClosed.raise(ad);
}

} // namespace rw
