#pragma once
// The simulated AdColony SDK: every filled request is a new ad handed to all subscribers; an ad is
// used up by showing it and gone when it expires. Banner views are handed over the same way.
#include "platform/ads/AdColonySdk.h"
#include "platform/ads/AdService.h"

#include <map>
#include <set>

namespace rw {

class SimAdColony final : public AdColonySdk, private AdEvents {
public:
    static constexpr const char* kRewardName = "coins";
    static constexpr int kRewardAmount = 10;

    explicit SimAdColony(AdService& service) : service_(service) {}

    void configure(const std::string& appId, const AdColonyAppOptions& options,
                   const std::vector<std::string>& zoneIds) override;
    bool isConfigured() const override { return configured_; }
    void requestInterstitialAd(const std::string& zoneId, const std::optional<AdColonyAdOptions>& options) override;
    void showAd(const AdColonyInterstitial& ad) override;
    bool isExpired(const AdColonyInterstitial& ad) const override { return expired_.count(ad.id) != 0; }
    void requestAdView(const std::string& zoneId, AdColonyAdSize size, AdColonyAdPosition position,
                       const std::optional<AdColonyAdOptions>& options) override;
    void showAdView(const AdColonyAdView& view) override;
    void hideAdView(const AdColonyAdView& view) override;
    void destroyAdView(const AdColonyAdView& view) override;

    // The options the last request asked for, kept for tests (the popups are the SDK's own screens).
    const std::optional<AdColonyAdOptions>& lastOptions() const { return lastOptions_; }

private:
    AdFormat zoneFormat(const std::string& zone) const;
    bool isView(AdId id) const { return views_.count(id) != 0; }
    const std::string& zoneOf(AdId id) const { return zones_.at(id); }
    void forget(AdId id);

    void loaded(AdId id) override;
    void loadFailed(AdId id, int code) override;
    void expired(AdId id) override;
    void opened(AdId id) override;
    void displayFailed(AdId id, int code) override;
    void ended(AdId id, VideoOutcome outcome) override;

    AdService& service_;
    bool configured_ = false;
    std::vector<std::string> configuredZones_;
    std::map<AdId, std::string> zones_;
    std::set<AdId> views_;
    std::set<AdId> expired_;
    std::optional<AdColonyAdOptions> lastOptions_;
};

BannerPlacement bannerPlacement(AdColonyAdPosition position);
BannerSize bannerSize(AdColonyAdSize size);

} // namespace rw
