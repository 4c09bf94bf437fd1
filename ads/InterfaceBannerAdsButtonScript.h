#pragma once
// The ad test panel's banner buttons: each forwards to the banner mediation on the ad object,
// without the reachability test or consent, so every network can be tried by hand.
#include "platform/core/Behaviour.h"

#include <string>

class AdCallScriptBannerAll;

class InterfaceBannerAdsButtonScript : public rw::Behaviour {
public:
    RW_COMPONENT(InterfaceBannerAdsButtonScript)

    const rw::CallTable& calls() const override;

    void LoadVelmoBanner();
    void ShowVelmoBanner();
    void DestroyVelmoBanner();
    void LoadAdmobBanner();
    void ShowAdmobBanner();
    void HideAdmobBanner();
    void DsetroyAdmobBanner();
    void LoadAppLovinBanner();
    void ShowAppLovinBanner();
    void HideAppLovinBanner();
    void LoadAddcolonyBanner();
    void ShowAddcolonyBanner();
    void HideAddcolonyBanner();
    void LoadAllBanners();
    void ShowAllBanners();
    void HideAllBanners();
    void OpenNextSceneNormal(std::string levelName);

private:
    // Calls the operation on the ad object's banner mediation; silent without one.
    static void forward(void (AdCallScriptBannerAll::*operation)());
};
