#pragma once
// The simulated Velmo SDK: once initialised it loads its placements by itself, again after each
// show and after each expiry, and retries a placement that found no advert.
#include "platform/ads/AdService.h"
#include "platform/ads/VelmoSdk.h"

#include <map>

namespace rw {

class SimVelmo final : public VelmoSdk, private AdEvents {
public:
    // A placement with no advert asks again after this long, as the SDK does on its own.
    static constexpr double kRetrySeconds = 30.0;

    explicit SimVelmo(AdService& service) : service_(service) {}

    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool testMode() const override { return testMode_; }
    bool isReady() const override { return isReady(kDefaultPlacement); }
    bool isReady(const std::string& placementId) const override;
    void show() override { show(kDefaultPlacement); }
    void show(const std::string& placementId) override;
    void bannerSetPosition(VelmoBannerPosition position) override;
    void bannerShow(const std::string& placementId) override;
    void bannerHide() override;

private:
    void loaded(AdId id) override;
    void loadFailed(AdId id, int code) override;
    void expired(AdId id) override;
    void opened(AdId id) override;
    void displayFailed(AdId id, int code) override;
    void ended(AdId id, VideoOutcome outcome) override;

    AdFormat formatOf(const std::string& placement) const;
    // The placement's advert, known (and loading) from the first time anything asks for it.
    AdId placement(const std::string& placementId);
    const std::string& placementOf(AdId id) const;

    AdService& service_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::map<std::string, AdId> placements_;
    std::map<AdId, std::string> names_;
    AdId banner_ = 0;
    VelmoBannerPosition bannerPosition_ = VelmoBannerPosition::BottomCenter;
};

BannerPlacement bannerPlacement(VelmoBannerPosition position);

} // namespace rw
