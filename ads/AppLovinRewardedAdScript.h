#pragma once
// AppLovin's rewarded videos on the rewarded-video object: one on order from start, reloaded after
// every video and, with a doubling back-off, after every failed load.
#include "platform/core/Behaviour.h"

#include <string>

class AppLovinRewardedAdScript : public rw::Behaviour {
public:
    RW_COMPONENT(AppLovinRewardedAdScript)

    std::string adUnitId = "YOUR_AD_UNIT_ID";
    int retryAttempt = 0;

    void start() override;
    const rw::CallTable& calls() const override;

    void InitializeRewardedAds();
    void LoadRewardedAd();
    void ShowRewardedAdApplovin();

private:
    void OnRewardedAdLoadFailedEvent();
    bool subscribed_ = false;
};
