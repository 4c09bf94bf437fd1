#pragma once
// The AdMob SDK as the game calls it. Interstitials, banner views and rewarded ads are objects the
// game creates for an ad unit, subscribes to, loads with a request and destroys; a notification for
// an object the game has destroyed or let go of is dropped.
#include "platform/ads/AdSignal.h"
#include "platform/ads/AdTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace rw {

struct AdMobRequest {
    std::vector<std::string> keywords;
};
struct AdMobError {
    int code = 0;
    std::string message;
};
struct AdMobReward {
    std::string type;
    double amount = 0.0;
};
enum class AdMobAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class AdMobAdSize { SmartBanner, Banner, LargeBanner, MediumRectangle };

// AdMob's published test ad units: requests for them are served test adverts.
struct AdMobTestUnits {
    static constexpr const char* kInterstitial = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kBanner = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kRewarded = "ca-app-pub-3940256099942544/5224354917";
};

class AdMobInterstitialAd {
public:
    virtual ~AdMobInterstitialAd() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void loadAd(const AdMobRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    // No further notifications; the advert is gone even if it had loaded.
    virtual void destroy() = 0;

    AdSignal<> onAdLoaded;
    AdSignal<const AdMobError&> onAdFailedToLoad;
    AdSignal<> onAdOpening;
    AdSignal<const AdMobError&> onAdFailedToShow;
    AdSignal<> onAdClosed;
};

// A banner view is visible from its creation on: once it has loaded it is on screen unless hidden.
class AdMobBannerView {
public:
    virtual ~AdMobBannerView() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void loadAd(const AdMobRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;

    AdSignal<> onAdLoaded;
    AdSignal<const AdMobError&> onAdFailedToLoad;
    AdSignal<> onAdOpening;
    AdSignal<> onAdClosed;
};

class AdMobRewardedAd {
public:
    virtual ~AdMobRewardedAd() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void loadAd(const AdMobRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    AdSignal<> onAdLoaded;
    AdSignal<const AdMobError&> onAdFailedToLoad;
    AdSignal<> onAdOpening;
    AdSignal<const AdMobError&> onAdFailedToShow;
    AdSignal<const AdMobReward&> onUserEarnedReward;
    AdSignal<> onAdClosed;
};

class AdMobSdk {
public:
    virtual ~AdMobSdk() = default;
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    // The iOS setting that pauses the app while a full-screen advert is up.
    virtual void setAppPauseOnBackground(bool pause) = 0;

    virtual std::shared_ptr<AdMobInterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<AdMobBannerView> createBannerView(const std::string& adUnitId, AdMobAdSize size,
                                                              AdMobAdPosition position) = 0;
    virtual std::shared_ptr<AdMobRewardedAd> createRewardedAd(const std::string& adUnitId) = 0;

    AdSignal<> onInitializationComplete;
};

} // namespace rw
