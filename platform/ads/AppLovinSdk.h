/*
 * Abstract interface that splits each advert operation into a command and its later result.
 * Commands are pure virtual and return nothing, so outcomes reach the game through the public
 * signals, which an implementation raises. Except for onSdkInitialized, the signals pass the
 * ad-unit identifier first, and a handler has to compare it with its own unit before acting.
 */
#pragma once
// The AppLovin (MAX) SDK as the game calls it: adverts are addressed by ad-unit identifier, and
// every notification is SDK-wide: each subscriber hears every ad unit's events.
#include "platform/ads/AdSignal.h"

#include <string>

namespace rw {

struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    double revenue = 0.0;
};
struct MaxErrorInfo {
    // A plain int, so a code outside the MaxErrorCode list can be carried as well.
    int code = 0;
    std::string message;
};
struct MaxReward {
    std::string label;
    int amount = 0;
};
struct MaxSdkConfiguration {
    // A configuration left at its default reads as a failed initialization.
    bool isSuccessfullyInitialized = false;
};
// The load and display failure codes the SDK reports.
struct MaxErrorCode {
    static constexpr int kUnspecified = -1;
    static constexpr int kNoFill = 204;
    static constexpr int kAdLoadFailed = -5001;
    static constexpr int kNetworkError = -1000;
    static constexpr int kNetworkTimeout = -1001;
    static constexpr int kNoNetwork = -1009;
    static constexpr int kFullscreenAdAlreadyShowing = -23;
    static constexpr int kFullscreenAdNotReady = -24;
};
// The values do not form a regular three-by-three grid: Centered is 3 and CenterLeft is 4, so
// taking value / 3 as the row and value % 3 as the column would put Centered at the left. Map each
// position by name.
enum class MaxBannerPosition {
    TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight
};

class AppLovinSdk {
public:
    virtual ~AppLovinSdk() = default;
    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initializeSdk() = 0;
    virtual bool isInitialized() const = 0;
    AdSignal<const MaxSdkConfiguration&> onSdkInitialized;

    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    // Readiness is kept per ad unit, so one unit being ready says nothing about another.
    virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void showInterstitial(const std::string& adUnitId) = 0;
    // Handlers receive references to the raiser's own objects; copy whatever must outlast the
    // call.
    AdSignal<const std::string&, const MaxAdInfo&> onInterstitialLoaded;
    AdSignal<const std::string&, const MaxErrorInfo&> onInterstitialLoadFailed;
    AdSignal<const std::string&, const MaxAdInfo&> onInterstitialDisplayed;
    AdSignal<const std::string&, const MaxAdInfo&> onInterstitialClicked;
    AdSignal<const std::string&, const MaxAdInfo&> onInterstitialHidden;
    // A display failure carries both the error and the advert's info, whereas a load failure
    // carries only the error.
    AdSignal<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> onInterstitialAdFailedToDisplay;

    virtual void loadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void showRewardedAd(const std::string& adUnitId) = 0;
    AdSignal<const std::string&, const MaxAdInfo&> onRewardedAdLoaded;
    AdSignal<const std::string&, const MaxErrorInfo&> onRewardedAdLoadFailed;
    AdSignal<const std::string&, const MaxAdInfo&> onRewardedAdDisplayed;
    AdSignal<const std::string&, const MaxAdInfo&> onRewardedAdClicked;
    AdSignal<const std::string&, const MaxAdInfo&> onRewardedAdHidden;
    AdSignal<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> onRewardedAdFailedToDisplay;
    // The reward has a signal of its own. onRewardedAdHidden carries no reward, so a handler
    // cannot tell from it whether one was earned, and this interface promises no order between the
    // two.
    AdSignal<const std::string&, const MaxReward&, const MaxAdInfo&> onRewardedAdReceivedReward;
    AdSignal<const std::string&, const MaxAdInfo&> onRewardedAdRevenuePaid;

    // A created banner loads at once and stays hidden until showBanner; shown before it has loaded,
    // it appears when it loads.
    virtual void createBanner(const std::string& adUnitId, MaxBannerPosition position) = 0;
    virtual void showBanner(const std::string& adUnitId) = 0;
    virtual void hideBanner(const std::string& adUnitId) = 0;
    virtual void destroyBanner(const std::string& adUnitId) = 0;
    // Banners have no ready query here, so this signal is how a caller learns that one has loaded.
    // There is no displayed or hidden signal either, unlike for the full-screen formats.
    AdSignal<const std::string&, const MaxAdInfo&> onBannerAdLoaded;
    AdSignal<const std::string&, const MaxErrorInfo&> onBannerAdLoadFailed;
    AdSignal<const std::string&, const MaxAdInfo&> onBannerAdClicked;
    AdSignal<const std::string&, const MaxAdInfo&> onBannerAdRevenuePaid;
};

} // namespace rw
