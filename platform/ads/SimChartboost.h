#pragma once
// The simulated Chartboost SDK: one cache slot per format and location. The SDK starts itself the
// first time the game touches it; with automatic caching on it caches again after every show.
#include "platform/ads/AdService.h"
#include "platform/ads/AdSlots.h"
#include "platform/ads/ChartboostSdk.h"

#include <map>
#include <utility>

namespace rw {

class SimChartboost final : public ChartboostSdk, private AdEvents {
public:
    // The reward the SDK's dashboard sets for a completed rewarded video.
    static constexpr int kReward = 10;

    explicit SimChartboost(AdService& service) : service_(service), slots_(service, AdNetwork::Chartboost, *this) {}

    bool isInitialized() const override { return initialized_; }
    void setAutoCacheAds(bool on) override;
    bool autoCacheAds() const override { return autoCache_; }
    void cacheInterstitial(const std::string& location) override { cache(AdFormat::Interstitial, location); }
    bool hasInterstitial(const std::string& location) const override { return has(AdFormat::Interstitial, location); }
    void showInterstitial(const std::string& location) override;
    void cacheRewardedVideo(const std::string& location) override { cache(AdFormat::Rewarded, location); }
    bool hasRewardedVideo(const std::string& location) const override { return has(AdFormat::Rewarded, location); }
    void showRewardedVideo(const std::string& location) override;

private:
    using Key = AdSlots::Key;
    void start();
    void cache(AdFormat format, const std::string& location);
    bool has(AdFormat format, const std::string& location) const;
    AdId slot(AdFormat format, const std::string& location);
    void failToLoad(const Key& key, CBImpressionError error);

    void loaded(AdId id) override;
    void loadFailed(AdId id, int code) override;
    void opened(AdId id) override;
    void displayFailed(AdId id, int code) override;
    void ended(AdId id, VideoOutcome outcome) override;
    void clicked(AdId id) override;

    AdService& service_;
    bool initialized_ = false;
    bool autoCache_ = false;
    AdSlots slots_;
};

} // namespace rw
