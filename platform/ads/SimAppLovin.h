/*
 * Declares an ad SDK that the game calls by ad unit name and the service calls back by advert id,
 * with adverts_ translating between the two. The service's callbacks are inherited privately, so
 * the game sees only the SDK's interface and its events, while the class can still pass itself on
 * as the listener.
 */
#pragma once
// The simulated AppLovin MAX SDK: one advert per format and ad unit; every load request is answered
// on its own, so two requests give two notifications.
#include "platform/ads/AdService.h"
#include "platform/ads/AdSlots.h"
#include "platform/ads/AppLovinSdk.h"

#include <map>
#include <utility>

namespace rw {

class SimAppLovin final : public AppLovinSdk, private AdEvents {
public:
    // The service is kept by reference and not owned, so it must outlive this object. adverts_
    // receives *this while construction is still under way and may only store it at that point.
    explicit SimAppLovin(AdService& service) : service_(service), adverts_(service, AdNetwork::AppLovin, *this) {}

    // initializeSdk does not read the key, so the two calls may come in either order.
    void setSdkKey(const std::string& key) override { sdkKey_ = key; }
    void initializeSdk() override;
    bool isInitialized() const override { return initialized_; }

    void loadInterstitial(const std::string& adUnitId) override;
    bool isInterstitialReady(const std::string& adUnitId) const override;
    void showInterstitial(const std::string& adUnitId) override;
    void loadRewardedAd(const std::string& adUnitId) override;
    bool isRewardedAdReady(const std::string& adUnitId) const override;
    void showRewardedAd(const std::string& adUnitId) override;
    void createBanner(const std::string& adUnitId, MaxBannerPosition position) override;
    void showBanner(const std::string& adUnitId) override;
    void hideBanner(const std::string& adUnitId) override;
    void destroyBanner(const std::string& adUnitId) override;

private:
    using Key = AdSlots::Key;
    void showFullScreen(AdFormat format, const std::string& unit);
    // For shows that never began; a show that began and broke arrives through displayFailed or
    // ended.
    void failDisplay(AdFormat format, const std::string& unit, int code);
    MaxAdInfo info(AdId id) const;

    void loaded(AdId id) override;
    void loadFailed(AdId id, int code) override;
    void opened(AdId id) override;
    void displayFailed(AdId id, int code) override;
    void ended(AdId id, VideoOutcome outcome) override;
    void clicked(AdId id) override;

    AdService& service_;
    std::string sdkKey_;
    bool initialized_ = false;
    AdSlots adverts_;
};

BannerPlacement bannerPlacement(MaxBannerPosition position);

} // namespace rw
