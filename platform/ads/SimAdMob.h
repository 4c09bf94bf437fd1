#pragma once
// The simulated AdMob SDK. Each ad object the game creates is one advert of the service; letting go
// of the object or destroying it removes the advert, so notifications still on their way for it
// are dropped.
#include "platform/ads/AdMobSdk.h"
#include "platform/ads/AdService.h"

#include <memory>

namespace rw {

class SimAdMob final : public AdMobSdk {
public:
    explicit SimAdMob(const std::shared_ptr<AdService>& service) : service_(service) {}

    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    void setAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    bool appPauseOnBackground() const { return pauseOnBackground_; }

    std::shared_ptr<AdMobInterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<AdMobBannerView> createBannerView(const std::string& adUnitId, AdMobAdSize size,
                                                      AdMobAdPosition position) override;
    std::shared_ptr<AdMobRewardedAd> createRewardedAd(const std::string& adUnitId) override;

private:
    std::weak_ptr<AdService> service_;
    bool initialized_ = false;
    bool pauseOnBackground_ = false;
};

BannerPlacement bannerPlacement(AdMobAdPosition position);
BannerSize bannerSize(AdMobAdSize size);

} // namespace rw
