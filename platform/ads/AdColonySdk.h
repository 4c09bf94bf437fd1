#pragma once
// The AdColony SDK as the game calls it: configured once with the app's zones, it hands over
// interstitial ads and banner views through SDK-wide notifications, so every subscriber receives
// every ad, whichever script asked for it. Ads and views are small handles the game keeps; showing
// or hiding one the SDK no longer knows does nothing.
#include "platform/ads/AdSignal.h"
#include "platform/ads/AdTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rw {

enum class AdColonyOrientation { Portrait, Landscape, All };
struct AdColonyAppOptions {
    std::string userId;
    AdColonyOrientation adOrientation = AdColonyOrientation::All;
};
// Rewarded zones can ask for a confirmation popup before the video and a result popup after it.
struct AdColonyAdOptions {
    bool showPrePopup = false;
    bool showPostPopup = false;
};
enum class AdColonyAdSize { Banner, MediumRectangle, Leaderboard, Skyscraper };
enum class AdColonyAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdColonyInterstitial {
    std::uint64_t id = 0;
    std::string zoneId;
    bool valid() const { return id != 0; }
    bool operator==(const AdColonyInterstitial& o) const { return id == o.id; }
};
// A banner view is visible from the moment it is handed over unless hidden.
struct AdColonyAdView {
    std::uint64_t id = 0;
    std::string zoneId;
    bool valid() const { return id != 0; }
    bool operator==(const AdColonyAdView& o) const { return id == o.id; }
};

class AdColonySdk {
public:
    virtual ~AdColonySdk() = default;
    virtual void configure(const std::string& appId, const AdColonyAppOptions& options,
                           const std::vector<std::string>& zoneIds) = 0;
    virtual bool isConfigured() const = 0;

    virtual void requestInterstitialAd(const std::string& zoneId, const std::optional<AdColonyAdOptions>& options) = 0;
    virtual void showAd(const AdColonyInterstitial& ad) = 0;
    virtual bool isExpired(const AdColonyInterstitial& ad) const = 0;

    virtual void requestAdView(const std::string& zoneId, AdColonyAdSize size, AdColonyAdPosition position,
                               const std::optional<AdColonyAdOptions>& options) = 0;
    virtual void showAdView(const AdColonyAdView& view) = 0;
    virtual void hideAdView(const AdColonyAdView& view) = 0;
    virtual void destroyAdView(const AdColonyAdView& view) = 0;

    AdSignal<const AdColonyInterstitial&> onRequestInterstitial;
    AdSignal<const std::string&> onRequestInterstitialFailedWithZone;
    AdSignal<const AdColonyInterstitial&> onOpened;
    AdSignal<const AdColonyInterstitial&> onClosed;
    AdSignal<const AdColonyInterstitial&> onExpiring;
    // Zone, success, reward name, reward amount.
    AdSignal<const std::string&, bool, const std::string&, int> onRewardGranted;
    AdSignal<const AdColonyAdView&> onAdViewLoaded;
    AdSignal<const AdColonyAdView&> onAdViewFailedToLoad;
};

} // namespace rw
