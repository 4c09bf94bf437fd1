#pragma once
// AdMob's rewarded videos on the rewarded-video object: a fresh rewarded ad at start, after every
// close and on request; in one-button mode a press it cannot serve goes on to AppLovin.
#include "platform/ads/AdMobSdk.h"
#include "platform/core/Behaviour.h"

#include <memory>
#include <string>

class AdmobRewardedAdScriptLegacy : public rw::Behaviour {
public:
    RW_COMPONENT(AdmobRewardedAdScriptLegacy)

    std::string AdmobRewardedAdID;
    std::shared_ptr<rw::AdMobRewardedAd> rewardedAd;

    void start() override;
    const rw::CallTable& calls() const override;

    void CreateAndLoadRewardedAd();
    void ShowRewardedAdAdmob();
    void ShowRewardedAd();
    void LoadRewardedAddAdmob();
};
