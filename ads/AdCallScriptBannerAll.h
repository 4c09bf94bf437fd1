#pragma once
// The banner mediation on the ad object: asks AdMob, AdColony, AppLovin and Velmo for a banner
// shortly after launch, keeps what loads hidden, and when asked shows the first loaded one in the
// configured order with Velmo as the last resort. Nothing but the consent screen and the test panel
// hides a banner, so one shown stays on screen across scene loads.
#include "platform/ads/AdSdks.h"
#include "platform/core/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

class AdCallScriptBannerAll : public rw::Behaviour {
public:
    RW_COMPONENT(AdCallScriptBannerAll)

    // The three networks in the order of the name; Velmo is the fallback in every order.
    enum class AddsEnum : int {
        AppLovin_Admob_Adcolony_VelmoAdd = 0,
        Admob_Applovin_Adcolony_VelmoAdd = 1,
        Adcolony_Applovin_Admob_VelmoAdd = 2,
        AppLovin_Adcolony_Admob_VelmoAdd = 3,
        Admob_Adcolony_AppLovin_VelmoAdd = 4,
        Adcolony_Admob_AppLovin_VelmoAdd = 5,
    };

    AddsEnum SelectAddOrder = AddsEnum::AppLovin_Admob_Adcolony_VelmoAdd;
    std::string AdmobBannerID;
    rw::AdMobAdPosition AdmobBannerPosition = rw::AdMobAdPosition::Bottom;
    rw::AdMobAdSize BannerAdSize = rw::AdMobAdSize::SmartBanner;
    std::shared_ptr<rw::AdMobBannerView> bannerView;
    std::string BannerPlacementID;
    rw::VelmoBannerPosition VelmoBannerPosition = rw::VelmoBannerPosition::BottomCenter;
    std::string bannerAdUnitId = "YOUR_BANNER_AD_UNIT_ID";
    rw::MaxBannerPosition bannerPosition = rw::MaxBannerPosition::BottomCenter;
    std::string AdColonyBannerID;
    rw::AdColonyAdPosition AdColonyBannerPosition = rw::AdColonyAdPosition::Bottom;
    rw::AdColonyAdView adView;
    bool isBannerLoadedAdmob = false;
    bool isBannerLoadedAdColony = false;
    bool isBannerLoadedAppLovin = false;

    void start() override;
    const rw::CallTable& calls() const override;

    void ShowAllBannerAds();
    void HideAllBannerAds();
    void LoadAllBanner();
    void RequestBanner();
    void LoadBannerAdmob();
    void ShowBannerAdmob();
    void HideBannerAdmob();
    void DestroyBannerAdmob();
    void LoadBannerAdColony();
    void RequestBannerAd();
    void ShowBannerAdColony();
    void HideBannerAdColony();
    void LoadAppLovinBanner();
    void ShowAppLovinBanner();
    void HideAppLovinBanner();
    void LoadVelmoBanner();
    void ShowVelmoBanner();
    void HideVelmoBanner();
    void HideBanner();
    rw::AdMobRequest CreateAdRequest() const;
    void RegisterForAdsCallbacks();
    void OpenrewardedScene();

    // The three networks of SelectAddOrder, or an empty list for a value outside the table.
    static std::vector<rw::AdNetwork> priorityOrder(AddsEnum order);

private:
    // Both poll the Velmo placement every half second, for as long as it takes.
    rw::Routine LoadBannerWhenReady();
    rw::Routine ShowBannerWhenReady();
    bool loadedFlag(rw::AdNetwork network) const;
    void showNetwork(rw::AdNetwork network);
    void subscribeAppLovinBanners();

    bool appLovinSubscribed_ = false;
};
