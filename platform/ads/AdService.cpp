/*
 * Runs the simulated networks on a clock that only beginFrame moves. Loads and notifications
 * become timed jobs on the worker, which hands back closures; beginFrame runs those on the main
 * thread, where they change the adverts and call each network's AdEvents. Closures carry an
 * advert's id and look it up again when they run, since the game may have removed it meanwhile.
 * Changes to what is on screen raise the screen version, which tells the drawing to rebuild.
 */
#include "platform/ads/AdService.h"

#include "platform/ads/AdMobSdk.h"
#include "platform/ads/AppLovinSdk.h"
#include "platform/ads/ChartboostSdk.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace rw {

namespace {
// A full-screen advert that fails while playing reports this code where its SDK passes one.
constexpr int kDisplayFailedCode = -1;
} // namespace

int noFillCode(AdNetwork network) {
    switch (network) {
    case AdNetwork::AdMob: return 3; // the SDK's ERROR_CODE_NO_FILL
    case AdNetwork::AppLovin: return MaxErrorCode::kNoFill;
    case AdNetwork::Chartboost: return static_cast<int>(CBImpressionError::NoAdFound);
    case AdNetwork::Velmo:
    case AdNetwork::AdColony: break;
    }
    return 0;
}

AdService::AdService(const AdServiceConfig& config) : config_(config) {}

// Jobs hold a pointer to this service, and the members declared after the worker are destroyed
// before it, so the worker has to stop first.
AdService::~AdService() { worker_.stop(); }

// Applies to later loads and shows; a request in flight or an advert on screen keeps the copy it
// took.
void AdService::configure(AdNetwork network, AdFormat format, const AdFormatSettings& settings) {
    config_.at(network, format) = settings;
}

AdFormatSettings AdService::settings(AdNetwork network, AdFormat format) const { return config_.at(network, format); }

void AdService::setPlacementFormat(AdNetwork network, const std::string& placement, AdFormat format) {
    // Removing the old entry first matters because placementFormat returns the first match, which
    // would hide the new one.
    std::erase_if(config_.placements,
                  [&](const PlacementFormat& p) { return p.network == network && p.placement == placement; });
    config_.placements.push_back({network, placement, format});
}

std::optional<AdFormat> AdService::placementFormat(AdNetwork network, const std::string& placement) const {
    for (const PlacementFormat& p : config_.placements) {
        if (p.network == network && p.placement == placement) return p.format;
    }
    return std::nullopt;
}

std::vector<PlacementFormat> AdService::placementsOf(AdNetwork network) const {
    std::vector<PlacementFormat> out;
    for (const PlacementFormat& p : config_.placements) {
        if (p.network == network) out.push_back(p);
    }
    return out;
}

bool AdService::initialized(AdNetwork network) const { return networks_[std::size_t(network)].initialized; }
bool AdService::testMode(AdNetwork network) const { return networks_[std::size_t(network)].testMode; }

std::vector<AdRequestRecord> AdService::requests(AdNetwork network) const {
    return networks_[std::size_t(network)].requests;
}

std::vector<LoadedAd> AdService::loaded(AdNetwork network) const {
    std::vector<LoadedAd> out;
    for (const auto& [id, ad] : ads_) {
        if (ad.network == network && ad.isLoaded) out.push_back({ad.format, ad.unit});
    }
    return out;
}

// Reads the copy in shown_, not the advert's record, so it still works after remove. Shown at 10
// for 15 seconds, with the clock at 18, leaves 7.
std::optional<FullScreenAd> AdService::fullScreenAd() const {
    if (!shown_) return std::nullopt;
    FullScreenAd f;
    f.network = shown_->network;
    f.format = shown_->format;
    f.adUnit = shown_->unit;
    f.remaining = std::max(0.0, shown_->duration - (clock_ - shown_->shownAt));
    // A rewarded video can be closed only once its time has run out, other formats from the start.
    f.canClose = f.format != AdFormat::Rewarded || f.remaining <= 0.0;
    return f;
}

std::vector<BannerOnScreen> AdService::banners() const {
    std::vector<BannerOnScreen> out;
    for (const auto& [id, ad] : ads_) {
        if (ad.format == AdFormat::Banner && ad.isLoaded && ad.visible)
            out.push_back({id, ad.network, ad.unit, ad.placement, ad.size});
    }
    return out;
}

// False means nothing happened: no advert is up, or Close came too early.
bool AdService::act(AdAction action) {
    const std::optional<FullScreenAd> f = fullScreenAd();
    if (!f) return false;
    switch (action) {
    case AdAction::Finish: end(VideoOutcome::Finished); break;
    case AdAction::Skip: end(VideoOutcome::Skipped); break;
    case AdAction::Fail: end(VideoOutcome::Failed); break;
    case AdAction::Close:
        if (!f->canClose) return false;
        // Closing early counts as skipped; a rewarded video cannot get here with time left.
        end(f->remaining <= 0.0 ? VideoOutcome::Finished : VideoOutcome::Skipped);
        break;
    }
    return true;
}

void AdService::click(std::uint64_t advert) {
    const AdId id = advert;
    // The result of find needs no check here, because notifyFor runs the closure only if the
    // advert still exists.
    notifyFor(id, [this, id] { find(id)->events->clicked(id); });
}

void AdService::clickFullScreen() {
    if (shown_) click(shown_->id);
}

// Needs an advert on screen. The game is released at once, but the network hears of it in a later
// beginFrame.
void AdService::end(VideoOutcome outcome) {
    const AdId id = shown_->id;
    shown_.reset();
    ++screenVersion_;
    notifyFor(id, [this, id, outcome] { find(id)->events->ended(id, outcome); });
}

AdId AdService::create(AdNetwork network, AdFormat format, const std::string& unit, AdEvents* events) {
    // Ids start at 1 and are not reused, so a late closure for a removed advert cannot reach a
    // newer one.
    const AdId id = ++nextId_;
    // The events pointer is not owned and must stay valid for as long as the advert can be
    // notified.
    Ad ad{network, format, unit, events};
    // Banner views of AdMob and AdColony are visible from the start; the others wait to be shown.
    ad.visible = format == AdFormat::Banner && (network == AdNetwork::AdMob || network == AdNetwork::AdColony);
    ads_.emplace(id, std::move(ad));
    return id;
}

void AdService::remove(AdId id) {
    if (ads_.erase(id) != 0) ++screenVersion_;
    // An advert on screen stays up until closed; its notifications are dropped with it.
}

AdService::Ad* AdService::find(AdId id) {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

const AdService::Ad* AdService::find(AdId id) const {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

void AdService::load(AdId id, const std::vector<std::string>& keywords) {
    Ad* ad = find(id);
    if (!ad) return;
    // Recorded before the outcome is known, so failed requests are listed as well.
    networks_[std::size_t(ad->network)].requests.push_back({ad->format, ad->unit, Time::frameCount(), clock_, keywords});
    // Copied now, so that configure cannot alter a request already under way and the worker never
    // reads config_.
    const AdFormatSettings s = settings(ad->network, ad->format);
    const AdNetwork network = ad->network;
    const std::uint64_t request = ++nextRequest_;
    ++ad->requestsInFlight;
    // This body runs on the worker's thread and uses only captured copies; the advert itself is
    // changed in the delivered closures. With the clock at 10 and a latency of 1.5, the answer is
    // due at 11.5.
    worker_.schedule(clock_ + s.latency, [this, id, request, s, network](AdWorker::Context& c) {
        // The network's answer, decided on its own thread as a real SDK's would be; the main thread
        // applies it when it takes the notification.
        std::optional<int> failure;
        // A fail code wins even when fill is on.
        if (s.failCode) failure = *s.failCode;
        else if (!s.fill) failure = noFillCode(network);
        c.deliver([this, id, request, failure] { resolveLoad(id, request, failure); });
        // Expiry is counted from the answer, not from the request, and a failed load has none.
        if (!failure && s.expire > 0.0) {
            c.schedule(c.now() + s.expire, [this, id, request](AdWorker::Context& later) {
                later.deliver([this, id, request] { resolveExpiry(id, request); });
            });
        }
    });
}

void AdService::resolveLoad(AdId id, std::uint64_t request, std::optional<int> failure) {
    Ad* ad = find(id);
    if (!ad) return;
    ad->requestsInFlight = std::max(0, ad->requestsInFlight - 1);
    // A failure leaves isLoaded alone, so an earlier fill can still be shown.
    if (failure) {
        ad->events->loadFailed(id, *failure);
        return;
    }
    ad->isLoaded = true;
    ad->loadedBy = request;
    ++screenVersion_;
    // The callback comes last, because it may remove the advert and leave ad dangling.
    ad->events->loaded(id);
}

void AdService::resolveExpiry(AdId id, std::uint64_t request) {
    Ad* ad = find(id);
    // Ignores a fill already shown or replaced: if request 2 has loaded over request 1, the expiry
    // of 1 must not discard it.
    if (!ad || !ad->isLoaded || ad->loadedBy != request) return;
    ad->isLoaded = false;
    ++screenVersion_;
    ad->events->expired(id);
}

bool AdService::ready(AdId id) const {
    const Ad* ad = find(id);
    return ad && ad->isLoaded;
}

bool AdService::loading(AdId id) const {
    const Ad* ad = find(id);
    return ad && ad->requestsInFlight > 0;
}

// Busy is returned before the fill is used, so the same advert can be shown later. A failing one
// is used up without ever holding the game.
ShowResult AdService::show(AdId id) {
    Ad* ad = find(id);
    if (!ad || !ad->isLoaded) return ShowResult::NotReady;
    if (shown_) return ShowResult::Busy;
    const AdFormatSettings s = settings(ad->network, ad->format);
    ad->isLoaded = false; // a full-screen advert is used up by showing it
    if (s.outcome == VideoOutcome::Failed) {
        notifyFor(id, [this, id] { find(id)->events->displayFailed(id, kDisplayFailedCode); });
        return ShowResult::Failed;
    }
    // Keeps its own copy of unit and timing, so removing the advert or changing settings does not
    // disturb what is playing.
    shown_ = Shown{id, ad->network, ad->format, ad->unit, clock_, s.duration, s.autoClose, s.outcome};
    ++screenVersion_;
    notifyFor(id, [this, id] { find(id)->events->opened(id); });
    return ShowResult::Shown;
}

void AdService::setBannerVisible(AdId id, bool visible) {
    // An unchanged flag leaves the version alone and avoids a needless rebuild.
    if (Ad* ad = find(id); ad && ad->visible != visible) {
        ad->visible = visible;
        ++screenVersion_;
    }
}

void AdService::placeBanner(AdId id, BannerPlacement placement, BannerSize size) {
    if (Ad* ad = find(id)) {
        ad->placement = placement;
        ad->size = size;
        ++screenVersion_;
    }
}

// Even without a delay this goes through the worker, so a callback never runs inside the call that
// caused it. A negative delay counts as none.
void AdService::notify(std::function<void()> deliver, double delay) {
    worker_.schedule(clock_ + std::max(0.0, delay),
                     [d = std::move(deliver)](AdWorker::Context& c) mutable { c.deliver(std::move(d)); });
}

void AdService::notifyFor(AdId id, std::function<void()> deliver, double delay) {
    notify(
        [this, id, d = std::move(deliver)] {
            // Checked at delivery, not when queued, since the advert may go in between.
            if (find(id)) d();
        },
        delay);
}

void AdService::markInitialized(AdNetwork network, bool testMode) {
    networks_[std::size_t(network)].initialized = true;
    networks_[std::size_t(network)].testMode = testMode;
}

void AdService::setTestMode(AdNetwork network, bool testMode) { networks_[std::size_t(network)].testMode = testMode; }

void AdService::beginFrame(double unscaledSeconds) {
    // A negative frame time counts as zero, so the clock never runs backwards.
    clock_ += std::max(0.0, unscaledSeconds);
    worker_.advanceTo(clock_);
    // Deliveries run before the simulated viewer acts, so an advert shown by a callback is already
    // considered this frame. One shown at 10 with autoClose 5 ends on the first frame at 15 or
    // later, even if its duration is longer.
    for (auto& deliver : worker_.takeDelivered()) deliver();
    // The simulated viewer, when the settings give one, acts on the advert on screen.
    if (shown_ && shown_->autoClose && clock_ >= shown_->shownAt + *shown_->autoClose)
        act(shown_->autoOutcome == VideoOutcome::Skipped ? AdAction::Skip : AdAction::Finish);
}

} // namespace rw
