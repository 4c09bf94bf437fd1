/*
 * Gives each ad object in the game's hands an advert in the shared ad service, and turns the
 * service's callbacks into that object's own events. A common template creates the advert on
 * construction, loads it and removes it on destruction; the three concrete classes add showing,
 * placing and what the end of a show means. The service is held weakly, so once it is gone the
 * factories return null and loading or showing does nothing. Ad objects must be owned by a
 * shared_ptr, because the callbacks call shared_from_this before they raise an event.
 */
#include "platform/ads/SimAdMob.h"

namespace rw {

namespace {

const AdMobReward kReward{"Reward", 10.0};

bool isTestUnit(const std::string& unit) {
    return unit == AdMobTestUnits::kInterstitial || unit == AdMobTestUnits::kBanner || unit == AdMobTestUnits::kRewarded;
}

// The code is passed on unchanged and only the text depends on it: AdMob's no-fill code reads "No
// fill.", while another code, say 7, reads "Request failed with code 7".
AdMobError loadError(int code) {
    return {code, code == noFillCode(AdNetwork::AdMob) ? "No fill." : "Request failed with code " + std::to_string(code)};
}

// What the three kinds of ad object share: their advert in the service, loading and destroying.
// The object keeps itself alive while its own notification runs, since a handler may well let go
// of it (a closed interstitial is replaced at once).
template <class Interface>
class AdMobObject : public Interface, protected AdEvents, public std::enable_shared_from_this<AdMobObject<Interface>> {
public:
    // The object registers itself as the listener through a raw pointer, so the advert must not
    // outlive it; the destructor sees to that. shared_from_this works only once make_shared has
    // finished, so no callback may arrive during construction.
    AdMobObject(const std::shared_ptr<AdService>& service, AdFormat format, const std::string& unit)
        : service_(service), unit_(unit) {
        id_ = service->create(AdNetwork::AdMob, format, unit, this);
    }
    ~AdMobObject() override { destroy(); }

    const std::string& adUnitId() const override { return unit_; }
    void loadAd(const AdMobRequest& request) override {
        if (auto s = service_.lock(); s && id_ != 0) {
            // Test mode belongs to the whole network, not to one advert, so each load sets it
            // again from its own unit. Loading a test unit and then an ordinary one leaves it off.
            s->setTestMode(AdNetwork::AdMob, isTestUnit(unit_));
            s->load(id_, request.keywords);
        }
    }
    bool isLoaded() const override {
        auto s = service_.lock();
        return s && id_ != 0 && s->ready(id_);
    }
    // Zeroing the id makes a second call harmless, including the one from the destructor after an
    // explicit destroy. From then on loadAd does nothing, isLoaded is false and showAd answers
    // NotReady.
    void destroy() override {
        if (auto s = service_.lock(); s && id_ != 0) s->remove(id_);
        id_ = 0;
    }

protected:
    void loaded(AdId) override {
        auto self = this->shared_from_this();
        this->onAdLoaded.raise();
    }
    void loadFailed(AdId, int code) override {
        auto self = this->shared_from_this();
        this->onAdFailedToLoad.raise(loadError(code));
    }
    void opened(AdId) override {
        auto self = this->shared_from_this();
        this->onAdOpening.raise();
    }
    ShowResult showAd() {
        auto s = service_.lock();
        return s && id_ != 0 ? s->show(id_) : ShowResult::NotReady;
    }
    std::shared_ptr<AdService> service() const { return service_.lock(); }
    AdId id() const { return id_; }

private:
    // Weak, so that an ad object the game keeps for long does not keep the service alive.
    std::weak_ptr<AdService> service_;
    std::string unit_;
    AdId id_ = 0;
};

class SimAdMobInterstitial final : public AdMobObject<AdMobInterstitialAd> {
public:
    using AdMobObject::AdMobObject;
    // The ShowResult is dropped, so a refusal because nothing is ready or another advert is up
    // raises no event from here.
    void show() override { showAd(); }

private:
    void displayFailed(AdId, int code) override {
        auto self = shared_from_this();
        onAdFailedToShow.raise({code, "The ad failed to show."});
    }
    void ended(AdId id, VideoOutcome outcome) override {
        // A failed show is reported as onAdFailedToShow with code -1 and returns at once, so
        // onAdClosed does not follow it.
        if (outcome == VideoOutcome::Failed) return displayFailed(id, -1);
        auto self = shared_from_this();
        onAdClosed.raise();
    }
};

class SimAdMobBanner final : public AdMobObject<AdMobBannerView> {
public:
    SimAdMobBanner(const std::shared_ptr<AdService>& service, const std::string& unit, AdMobAdSize size,
                   AdMobAdPosition position)
        : AdMobObject(service, AdFormat::Banner, unit) {
        // The base constructor has already created the advert, so id() is valid here and the
        // banner has its place before the first load.
        service->placeBanner(id(), bannerPlacement(position), bannerSize(size));
    }
    void show() override {
        if (auto s = service()) s->setBannerVisible(id(), true);
    }
    void hide() override {
        if (auto s = service()) s->setBannerVisible(id(), false);
    }

private:
    // A click opens the advert's page over the app, which the simulation closes again at once.
    void clicked(AdId) override {
        auto self = shared_from_this();
        onAdOpening.raise();
        onAdClosed.raise();
    }
};

class SimAdMobRewarded final : public AdMobObject<AdMobRewardedAd> {
public:
    using AdMobObject::AdMobObject;
    void show() override { showAd(); }

private:
    void displayFailed(AdId, int code) override {
        auto self = shared_from_this();
        onAdFailedToShow.raise({code, "The ad failed to show."});
    }
    void ended(AdId id, VideoOutcome outcome) override {
        if (outcome == VideoOutcome::Failed) return displayFailed(id, -1);
        auto self = shared_from_this();
        // The reward comes before the close, so a handler that replaces the ad on closing has
        // already been paid. Finished raises both events, Skipped only onAdClosed, and Failed
        // neither of them.
        if (outcome == VideoOutcome::Finished) onUserEarnedReward.raise(kReward);
        onAdClosed.raise();
    }
};

} // namespace

BannerPlacement bannerPlacement(AdMobAdPosition position) {
    switch (position) {
    case AdMobAdPosition::Top: return {BannerEdge::Top, BannerAlign::Centre};
    case AdMobAdPosition::Bottom: return {BannerEdge::Bottom, BannerAlign::Centre};
    case AdMobAdPosition::TopLeft: return {BannerEdge::Top, BannerAlign::Left};
    case AdMobAdPosition::TopRight: return {BannerEdge::Top, BannerAlign::Right};
    case AdMobAdPosition::BottomLeft: return {BannerEdge::Bottom, BannerAlign::Left};
    case AdMobAdPosition::BottomRight: return {BannerEdge::Bottom, BannerAlign::Right};
    case AdMobAdPosition::Center: return {BannerEdge::Centre, BannerAlign::Centre};
    }
    // Reached only by a value outside the enumerators, which gets the default placement.
    return {};
}

BannerSize bannerSize(AdMobAdSize size) {
    switch (size) {
    case AdMobAdSize::SmartBanner: return {0, 50};
    case AdMobAdSize::Banner: return {320, 50};
    case AdMobAdSize::LargeBanner: return {320, 100};
    case AdMobAdSize::MediumRectangle: return {300, 250};
    }
    return {};
}

void SimAdMob::initialize() {
    auto s = service_.lock();
    if (!s) return;
    // Set before the notification is posted, so isInitialized is already true when
    // onInitializationComplete is raised.
    initialized_ = true;
    // No ad unit is known here, so the mode recorded is whatever the service holds at this moment;
    // later loads may still change it.
    s->markInitialized(AdNetwork::AdMob, s->testMode(AdNetwork::AdMob));
    s->notify([this] { onInitializationComplete.raise(); });
}

std::shared_ptr<AdMobInterstitialAd> SimAdMob::createInterstitial(const std::string& adUnitId) {
    auto s = service_.lock();
    return s ? std::make_shared<SimAdMobInterstitial>(s, AdFormat::Interstitial, adUnitId) : nullptr;
}

std::shared_ptr<AdMobBannerView> SimAdMob::createBannerView(const std::string& adUnitId, AdMobAdSize size,
                                                            AdMobAdPosition position) {
    auto s = service_.lock();
    return s ? std::make_shared<SimAdMobBanner>(s, adUnitId, size, position) : nullptr;
}

std::shared_ptr<AdMobRewardedAd> SimAdMob::createRewardedAd(const std::string& adUnitId) {
    auto s = service_.lock();
    return s ? std::make_shared<SimAdMobRewarded>(s, AdFormat::Rewarded, adUnitId) : nullptr;
}

} // namespace rw
