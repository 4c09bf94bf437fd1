#pragma once
// The ad test panel's interstitial buttons: each forwards to the interstitial mediation on the ad
// object, without the reachability test, so every network can be tried by hand.
#include "platform/core/Behaviour.h"

#include <string>

class AdCallScriptsInterstitialAll;

class InterfaceInstersialAdsButtonScript : public rw::Behaviour {
public:
    RW_COMPONENT(InterfaceInstersialAdsButtonScript)

    const rw::CallTable& calls() const override;

    void ShowVelmoAd();
    void LoadAdmobAd();
    void ShowAdmobAdd();
    void LoadChartboostAdd();
    void ShowChartboostAdd();
    void LoadAppLovinAdd();
    void ShowAppLovinAdd();
    void LoadAddColonyAdd();
    void ShowAddColonyAdd();
    void ShowAllAdds();
    void OpenNextSceneAsync(std::string levelName);

private:
    // Calls the operation on the ad object's interstitial mediation; silent without one.
    static void forward(void (AdCallScriptsInterstitialAll::*operation)());
};
