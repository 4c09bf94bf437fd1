// The ad object: interstitial and banner mediation and the test-mode switch, with the loading-bar
// panel its scene loads use. It is made in the splash and kept across loads from there.
#include "content/scenes/Scenes.h"
#include "content/scenes/ads/AdSettings.h"
#include "content/scenes/menu/MenuScreens.h"

#include "ads/AdCallScriptBannerAll.h"
#include "ads/AdCallScriptsInterstitialAll.h"
#include "ads/AdObject.h"
#include "ads/TestModesAllNetworks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiBuild.h"

namespace content {

namespace {
// Above every scene's own canvases: a load the ad layer starts covers whatever scene it leaves.
constexpr int kLoadingCanvasOrder = 50;

void setUpInterstitials(AdCallScriptsInterstitialAll& i, rw::GameObject* loadingBar) {
    using namespace adsettings;
    i.SelectAddOrder = AdCallScriptsInterstitialAll::AddsEnum::Velmo_Admob_Applovin_Chartboost_AdColony;
    i.loadingBarPanel = loadingBar;
    i.buildIndexValue = kAdStartSceneIndex;
    i.VelmoGameID = kVelmoGameId;
    i.AdmobInterstitialID = kAdmobInterstitial;
    i.AppLovinSDKKey = kAppLovinSdkKey;
    i.adUnitId = kAppLovinInterstitial;
    i.AdColonyApID = kAdColonyAppId;
    i.AllzoneIds = kAdColonyZones;
}

// Every network's banner at the top centre: the menus keep their main buttons at the bottom centre
// and the top bar has nothing in its middle; the run's HUD keeps itself clear of whatever is shown.
void setUpBanners(AdCallScriptBannerAll& b) {
    using namespace adsettings;
    b.SelectAddOrder = AdCallScriptBannerAll::AddsEnum::AppLovin_Admob_Adcolony_VelmoAdd;
    b.AdmobBannerID = kAdmobBanner;
    b.AdmobBannerPosition = rw::AdMobAdPosition::Top;
    b.BannerPlacementID = kVelmoBannerPlacement;
    b.VelmoBannerPosition = rw::VelmoBannerPosition::TopCenter;
    b.bannerAdUnitId = kAppLovinBanner;
    b.bannerPosition = rw::MaxBannerPosition::TopCenter;
    b.AdColonyBannerID = kAdColonyBannerZone;
    b.AdColonyBannerPosition = rw::AdColonyAdPosition::Top;
}
} // namespace

rw::GameObject* buildAdObject() {
    // One ad object per launch: a splash loaded again finds the first one still there.
    if (rw::GameObject* kept = ads::findAdObject()) return kept;
    rw::GameObject* adObject = rw::GameObject::create(ads::kAdObjectName);
    rw::GameObject* canvas = rw::ui::makeCanvas("AdLoadingCanvas", kLoadingCanvasOrder, adObject);
    rw::GameObject* loadingBar = menu::progressPanel(canvas, "LoadingBarPanel");
    setUpInterstitials(*adObject->addComponent<AdCallScriptsInterstitialAll>(), loadingBar);
    setUpBanners(*adObject->addComponent<AdCallScriptBannerAll>());
    adObject->addComponent<TestModesAllNetworks>()->isTestAdds = true;
    return adObject;
}

} // namespace content
