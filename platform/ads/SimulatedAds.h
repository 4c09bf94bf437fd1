#pragma once
// The one simulated ad service behind the five SDK interfaces. Each network and format has its own
// settings (fill, failure code, load latency, expiry, how a shown video ends); a request takes the
// settings in force when it is made. Requests are resolved on a worker thread on a simulated clock
// that the frame loop advances with unscaled frame time; their notifications wait in a queue until
// the frame loop drains it on the main thread, so the same script gives the same run. Nothing
// leaves the machine.
#include "platform/ads/AdTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rw {

struct AdFormatSettings {
    bool fill = true;
    // A load that fails with this code (AppLovin's MaxErrorCode values, AdMob and Chartboost codes).
    std::optional<int> failCode;
    double latency = 0.5;
    // Seconds a loaded advert stays ready; 0 keeps it for ever.
    double expire = 0.0;
    // How a shown video ends when nobody acts on it: Failed fails at once when shown; Finished and
    // Skipped are what the viewer does after autoClose seconds, if autoClose is set.
    VideoOutcome outcome = VideoOutcome::Finished;
    // Length of the countdown of a full-screen advert; a rewarded video can be closed only after it.
    double duration = 5.0;
    std::optional<double> autoClose;
};

struct AdRequestRecord {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    long frame = 0;
    double time = 0.0; // the simulated clock
    std::vector<std::string> keywords; // what an AdMob request carried
};

// The advert that fills the screen, as the overlay shows it.
struct FullScreenAd {
    AdNetwork network = AdNetwork::Velmo;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    double remaining = 0.0; // countdown seconds left
    bool canClose = false;  // false only for a rewarded video whose countdown is still running
};

struct BannerOnScreen {
    std::uint64_t advert = 0; // the service's own name for it, for clicks
    AdNetwork network = AdNetwork::Velmo;
    std::string adUnit;
    BannerPlacement placement;
    BannerSize size;
};

struct LoadedAd {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
};

// The whole service's settings: the defaults every launch starts from (the --ads file's values).
struct PlacementFormat {
    AdNetwork network = AdNetwork::Velmo;
    std::string placement;
    AdFormat format = AdFormat::Interstitial;
};
struct AdServiceConfig {
    std::array<std::array<AdFormatSettings, kAdFormats.size()>, kAdNetworks.size()> formats{};
    std::vector<PlacementFormat> placements;
    AdFormatSettings& at(AdNetwork n, AdFormat f) { return formats[std::size_t(n)][std::size_t(f)]; }
    const AdFormatSettings& at(AdNetwork n, AdFormat f) const { return formats[std::size_t(n)][std::size_t(f)]; }
};

// What the player (or a script) does to the advert on screen.
enum class AdAction { Finish, Skip, Fail, Close };

class SimulatedAds {
public:
    virtual ~SimulatedAds() = default;

    virtual void configure(AdNetwork network, AdFormat format, const AdFormatSettings& settings) = 0;
    virtual AdFormatSettings settings(AdNetwork network, AdFormat format) const = 0;
    // Velmo placements and AdColony zones are of one format each, as their dashboards set; unnamed
    // Velmo placements are interstitials except "rewardedVideo" (rewarded) and "banner"; AdColony
    // zones are interstitials except the configured zones after the first (rewarded).
    virtual void setPlacementFormat(AdNetwork network, const std::string& placement, AdFormat format) = 0;

    // What the snapshot and tests read.
    virtual bool initialized(AdNetwork network) const = 0;
    virtual bool testMode(AdNetwork network) const = 0;
    virtual std::vector<AdRequestRecord> requests(AdNetwork network) const = 0;
    virtual std::vector<LoadedAd> loaded(AdNetwork network) const = 0;
    virtual std::optional<FullScreenAd> fullScreenAd() const = 0;
    virtual std::vector<BannerOnScreen> banners() const = 0;

    // Acts on the full-screen advert; false when none is on screen or the action is not possible
    // yet (closing a rewarded video before its countdown ends).
    virtual bool act(AdAction action) = 0;
    // A tap on the advert itself (a banner, or the full-screen advert outside its control): the
    // network says it was clicked; nothing is opened and nothing leaves the machine.
    virtual void click(std::uint64_t advert) = 0;
    virtual void clickFullScreen() = 0;
    // The simulated clock, in seconds since launch.
    virtual double clock() const = 0;
    // Notifications resolved but not yet delivered plus requests still pending on the worker.
    virtual std::size_t inFlight() const = 0;
};

} // namespace rw
