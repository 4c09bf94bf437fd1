/*
 * Keeps every known placement stocked without the game asking for a load. placement is the one way
 * in: on first use it creates the advert, records its name in both directions and loads it, and
 * the callbacks load it again after a show, a failure or an expiry. Before initialize it returns
 * 0, so nothing can be loaded or shown, though a banner position is already remembered. A single
 * banner is current at a time, held in banner_.
 */
#include "platform/ads/SimVelmo.h"

namespace rw {

namespace {
const char* const kRewardedPlacement = "rewardedVideo";
const char* const kBannerPlacement = "banner";
} // namespace

BannerPlacement bannerPlacement(VelmoBannerPosition position) {
    switch (position) {
    case VelmoBannerPosition::TopLeft: return {BannerEdge::Top, BannerAlign::Left};
    case VelmoBannerPosition::TopCenter: return {BannerEdge::Top, BannerAlign::Centre};
    case VelmoBannerPosition::TopRight: return {BannerEdge::Top, BannerAlign::Right};
    case VelmoBannerPosition::BottomLeft: return {BannerEdge::Bottom, BannerAlign::Left};
    case VelmoBannerPosition::BottomCenter: return {BannerEdge::Bottom, BannerAlign::Centre};
    case VelmoBannerPosition::BottomRight: return {BannerEdge::Bottom, BannerAlign::Right};
    case VelmoBannerPosition::Center: return {BannerEdge::Centre, BannerAlign::Centre};
    }
    return {};
}

void SimVelmo::initialize(const std::string& /*gameId*/, bool testMode) {
    // A second initialisation changes nothing: the SDK keeps the mode it was started with.
    if (initialized_) return;
    // Must be set before the loops below, because placement refuses to create anything while it is
    // false.
    initialized_ = true;
    testMode_ = testMode;
    service_.markInitialized(AdNetwork::Velmo, testMode);
    // The placements every Velmo game's dashboard starts with; others are fetched when first asked about.
    for (const char* p : {kDefaultPlacement, kRewardedPlacement, kBannerPlacement}) placement(p);
    // A configured placement that repeats one of the three names above is found in the map and not
    // created twice.
    for (const PlacementFormat& p : service_.placementsOf(AdNetwork::Velmo)) placement(p.placement);
}

// A configured format wins over the built-in names, so "banner" set up as rewarded is rewarded.
// The answer is used only when the advert is created; changing the setting later does not alter a
// placement already known.
AdFormat SimVelmo::formatOf(const std::string& id) const {
    if (auto f = service_.placementFormat(AdNetwork::Velmo, id)) return *f;
    if (id == kRewardedPlacement) return AdFormat::Rewarded;
    if (id == kBannerPlacement) return AdFormat::Banner;
    return AdFormat::Interstitial;
}

AdId SimVelmo::placement(const std::string& id) {
    if (!initialized_) return 0;
    if (auto it = placements_.find(id); it != placements_.end()) return it->second;
    const AdId ad = service_.create(AdNetwork::Velmo, formatOf(id), id, this);
    // Both maps are filled before the load, so that the callbacks can find the name of the advert
    // they are given.
    placements_[id] = ad;
    names_[ad] = id;
    service_.load(ad);
    return ad;
}

// at would throw for an unknown id, but entries are added for each advert created here and are not
// erased.
const std::string& SimVelmo::placementOf(AdId id) const { return names_.at(id); }

bool SimVelmo::isReady(const std::string& id) const {
    // Asking about a placement is what makes the SDK fetch it, as its dashboard would have listed it.
    const AdId ad = const_cast<SimVelmo*>(this)->placement(id);
    // 0 means not initialised. A placement first met in this call has only just asked for its
    // load, so the game should expect false and ask again later.
    return ad != 0 && service_.ready(ad);
}

void SimVelmo::show(const std::string& id) {
    const AdId ad = placement(id);
    if (ad == 0) {
        // The name is captured by value, since the caller's string may be gone when the message is
        // delivered.
        service_.notify([this, id] { onError.raise("Velmo is not initialised: cannot show " + id); });
        return;
    }
    // Shown and Failed are followed up by the callbacks; the two refusals are reported as errors
    // and leave onFinish silent.
    switch (service_.show(ad)) {
    case ShowResult::Shown:
    case ShowResult::Failed: break;
    case ShowResult::NotReady:
        service_.notify([this, id] { onError.raise("Placement " + id + " is not ready"); });
        break;
    case ShowResult::Busy:
        service_.notify([this, id] { onError.raise("An advert is already showing"); });
        break;
    }
}

void SimVelmo::bannerSetPosition(VelmoBannerPosition position) {
    bannerPosition_ = position;
    // A banner already chosen moves at once; otherwise the stored position waits for the next
    // bannerShow.
    if (banner_ != 0) service_.placeBanner(banner_, bannerPlacement(position), BannerSize{});
}

void SimVelmo::bannerShow(const std::string& id) {
    const AdId ad = placement(id);
    if (ad == 0) return;
    // The SDK has one banner strip: showing another placement replaces what it showed.
    if (banner_ != 0 && banner_ != ad) service_.setBannerVisible(banner_, false);
    banner_ = ad;
    // Placed before it is made visible, so it does not appear in an old position first.
    service_.placeBanner(ad, bannerPlacement(bannerPosition_), BannerSize{});
    service_.setBannerVisible(ad, true);
}

void SimVelmo::bannerHide() {
    // banner_ is kept, so a position set while the banner is hidden still reaches it.
    if (banner_ != 0) service_.setBannerVisible(banner_, false);
}

void SimVelmo::loaded(AdId id) { onReady.raise(placementOf(id)); }

void SimVelmo::loadFailed(AdId id, int /*code*/) {
    const std::string name = placementOf(id);
    onError.raise("No fill for placement " + name);
    // The retry is tied to this advert and delayed by kRetrySeconds: a failure at second 100 loads
    // again at about second 130, and another failure then starts the next wait.
    service_.notifyFor(id, [this, id] { service_.load(id); }, kRetrySeconds);
}

// The replacement is fetched silently; the game hears of it only through the next onReady or
// onError.
void SimVelmo::expired(AdId id) { service_.load(id); }

void SimVelmo::opened(AdId id) { onStart.raise(placementOf(id)); }

void SimVelmo::displayFailed(AdId id, int /*code*/) {
    const std::string name = placementOf(id);
    onFinish.raise(name, VelmoShowResult::Failed);
    service_.load(id);
}

void SimVelmo::ended(AdId id, VideoOutcome outcome) {
    const std::string name = placementOf(id);
    // An outcome other than Finished or Skipped counts as Failed. The game gets one onFinish in
    // each case, and the reload follows it, so the handler sees the placement before it is asked
    // to fill again.
    const VelmoShowResult result = outcome == VideoOutcome::Finished  ? VelmoShowResult::Finished
                                   : outcome == VideoOutcome::Skipped ? VelmoShowResult::Skipped
                                                                      : VelmoShowResult::Failed;
    onFinish.raise(name, result);
    service_.load(id);
}

} // namespace rw
