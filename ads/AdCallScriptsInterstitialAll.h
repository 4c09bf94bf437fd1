#pragma once
// The interstitial mediation on the ad object: brings up the five networks once per launch, keeps an
// interstitial on order at each, and shows exactly one when asked, the first ready one in the
// configured order with Chartboost and AdColony always last. It also keeps the ad object across
// scene loads, which is what lets every scene find it.
#include "platform/ads/AdSdks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

class AdCallScriptsInterstitialAll : public rw::Behaviour {
public:
    RW_COMPONENT(AdCallScriptsInterstitialAll)

    // The first three networks tried; Chartboost and then AdColony always follow.
    enum class AddsEnum : int {
        Velmo_Admob_Applovin_Chartboost_AdColony = 0,
        Admob_Velmo_Applovin_Chartboost_AdColony = 1,
        Applovin_Velmo_Admob_Chartboost_AdColony = 2,
    };

    AddsEnum SelectAddOrder = AddsEnum::Velmo_Admob_Applovin_Chartboost_AdColony;
    rw::Ref<rw::GameObject> loadingBarPanel;
    int buildIndexValue = 0;
    std::string VelmoGameID;
    std::string AdmobInterstitialID;
    std::shared_ptr<rw::AdMobInterstitialAd> interstitial;
    std::string AppLovinSDKKey;
    std::string adUnitId = "YOUR_AD_UNIT_ID";
    int retryAttempt = 0;
    std::string AdColonyApID;
    std::vector<std::string> AllzoneIds;
    rw::AdColonyInterstitial _ad;
    std::string ReadThis =
        "The AdMob app id goes in the AdMob SDK's settings, the Chartboost app id and signature in the "
        "Chartboost SDK's settings; nothing here sets them.";
    std::string CallingCode;
    std::string YourNotes;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    const rw::CallTable& calls() const override;

    void ShowAllInterstitialAds();
    void LoadAllAdsAuto();
    void RequestInterstitial();
    void LoadInstersialAdmob();
    void ShowInstersialAdmob();
    void DestroyInstersialAdmob();
    void LoadApLovinInterstitial();
    void LoadInterstitial();
    void ShowApLovinInterstitial();
    void LoadChartboostInterstitial();
    void ShowChartboostInterstitial();
    void RequestAd();
    void LoadAdColonyInterstitial();
    void ShowAdColonyInterstitial();
    void PlayAd();
    void ShowInstersialVelmoAd();
    void ConfigureAds();
    void RegisterForAdsCallbacks();
    void SetupDelegates();
    void OpenNextSceneAsync(std::string LevelName);
    void openNextSceneNormal(std::string levelname);
    // The progress screen puts this behaviour's loading-bar panel away once the player goes on.
    void HideLoadingBarPanel();

    // The order of SelectAddOrder, or an empty list for a value outside the table.
    static std::vector<rw::AdNetwork> priorityOrder(AddsEnum order);
    // Whether the network has an interstitial to show now, as ShowAllInterstitialAds judges it.
    bool isReady(rw::AdNetwork network) const;

private:
    void showNetwork(rw::AdNetwork network);
    void afterShow(rw::AdNetwork network);
    void subscribeAppLovinInterstitials();
    void OnInterstitialLoadFailedEvent();

    bool appLovinSubscribed_ = false;
    std::vector<rw::AdSubscription> chartboostHandlers_;
};
