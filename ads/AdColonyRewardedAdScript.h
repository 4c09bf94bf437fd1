#pragma once
// AdColony's rewarded videos on the rewarded-video object, the end of the one-button chain. Every
// AdColony fill is taken here as by the interstitial mediation, whichever zone it is from.
#include "platform/ads/AdColonySdk.h"
#include "platform/core/Behaviour.h"

#include <string>

class AdColonyRewardedAdScript : public rw::Behaviour {
public:
    RW_COMPONENT(AdColonyRewardedAdScript)

    std::string AdColonyAppID;
    std::string AdColonyRewardedZoneID;
    rw::AdColonyInterstitial _ad;
    rw::AdColonyAdView adView;

    void start() override;
    const rw::CallTable& calls() const override;

    void RequestAd();
    void RegisterForAdsCallbacks();
    void ShowAdColonyRewardedAd();
    void LoadAdcolonyRewardedAd();
};
