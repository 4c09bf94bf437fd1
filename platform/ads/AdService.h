#pragma once
// The core of the simulated networks: every advert the five SDKs know (one record per loadable
// thing: an AdMob object, an AppLovin ad unit, a Chartboost location, a Velmo placement, an AdColony
// request or banner view), its loading on the worker, the full-screen advert and the banners on
// screen, and the record of requests. The SDK classes translate their calls into these and these
// notifications back into their own. Main thread only, except what runs inside the worker's jobs.
#include "platform/ads/AdWorker.h"
#include "platform/ads/SimulatedAds.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rw {

using AdId = std::uint64_t;

// A network's reactions to what happens to one of its adverts, on the main thread.
class AdEvents {
public:
    virtual ~AdEvents() = default;
    virtual void loaded(AdId) {}
    virtual void loadFailed(AdId, int /*code*/) {}
    virtual void expired(AdId) {}
    virtual void opened(AdId) {}
    virtual void displayFailed(AdId, int /*code*/) {}
    virtual void ended(AdId, VideoOutcome) {}
    virtual void clicked(AdId) {}
};

enum class ShowResult { Shown, Failed, NotReady, Busy };

class AdService final : public SimulatedAds {
public:
    explicit AdService(const AdServiceConfig& config);
    ~AdService() override;

    // SimulatedAds
    void configure(AdNetwork network, AdFormat format, const AdFormatSettings& settings) override;
    AdFormatSettings settings(AdNetwork network, AdFormat format) const override;
    void setPlacementFormat(AdNetwork network, const std::string& placement, AdFormat format) override;
    bool initialized(AdNetwork network) const override;
    bool testMode(AdNetwork network) const override;
    std::vector<AdRequestRecord> requests(AdNetwork network) const override;
    std::vector<LoadedAd> loaded(AdNetwork network) const override;
    std::optional<FullScreenAd> fullScreenAd() const override;
    std::vector<BannerOnScreen> banners() const override;
    bool act(AdAction action) override;
    void click(std::uint64_t advert) override;
    void clickFullScreen() override;
    double clock() const override { return clock_; }
    std::size_t inFlight() const override { return worker_.pending(); }

    // For the SDK classes.
    AdId create(AdNetwork network, AdFormat format, const std::string& unit, AdEvents* events);
    void remove(AdId id);
    bool exists(AdId id) const { return ads_.count(id) != 0; }
    // Records the request and resolves it on the worker after the latency in force now.
    void load(AdId id, const std::vector<std::string>& keywords = {});
    bool ready(AdId id) const;
    bool loading(AdId id) const;
    ShowResult show(AdId id);
    // Banners: on screen while loaded and visible.
    void setBannerVisible(AdId id, bool visible);
    void placeBanner(AdId id, BannerPlacement placement, BannerSize size);
    // A notification that belongs to no advert (an SDK's initialisation), through the worker, after
    // the given simulated delay.
    void notify(std::function<void()> deliver, double delay = 0.0);
    // Through the worker, dropped if the advert is gone by the time it is delivered.
    void notifyFor(AdId id, std::function<void()> deliver, double delay = 0.0);
    void markInitialized(AdNetwork network, bool testMode);
    void setTestMode(AdNetwork network, bool testMode);
    std::optional<AdFormat> placementFormat(AdNetwork network, const std::string& placement) const;
    std::vector<PlacementFormat> placementsOf(AdNetwork network) const;

    // The frame loop: advance the clock, deliver, run the viewer's automatic action.
    void beginFrame(double unscaledSeconds);
    bool holdsGame() const { return shown_.has_value(); }
    // Incremented whenever what is on screen changes, so the drawing is rebuilt only then.
    std::uint64_t screenVersion() const { return screenVersion_; }
    std::uint64_t workerWakeups() const { return worker_.wakeups(); }
    void stop() { worker_.stop(); }

private:
    struct Ad {
        AdNetwork network;
        AdFormat format;
        std::string unit;
        AdEvents* events = nullptr;
        bool isLoaded = false;
        std::uint64_t loadedBy = 0; // the request whose fill is loaded, so its expiry knows itself
        int requestsInFlight = 0;
        bool visible = false;
        BannerPlacement placement;
        BannerSize size;
    };
    struct Shown {
        AdId id = 0;
        AdNetwork network = AdNetwork::Velmo;
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        double shownAt = 0.0;
        double duration = 0.0;
        std::optional<double> autoClose;
        VideoOutcome autoOutcome = VideoOutcome::Finished;
    };
    struct NetworkState {
        bool initialized = false;
        bool testMode = false;
        std::vector<AdRequestRecord> requests;
    };

    void resolveLoad(AdId id, std::uint64_t request, std::optional<int> failure);
    void resolveExpiry(AdId id, std::uint64_t request);
    void end(VideoOutcome outcome);
    Ad* find(AdId id);
    const Ad* find(AdId id) const;

    AdServiceConfig config_;
    AdWorker worker_;
    std::map<AdId, Ad> ads_; // ordered by creation, so banners stack and snapshots list the same way
    std::array<NetworkState, kAdNetworks.size()> networks_{};
    std::optional<Shown> shown_;
    AdId nextId_ = 0;
    std::uint64_t nextRequest_ = 0;
    std::uint64_t screenVersion_ = 0;
    double clock_ = 0.0;
};

// The code a network reports for "no fill".
int noFillCode(AdNetwork network);

} // namespace rw
