/*
 * Turns button calls, made by name through the call table, into calls on the banner mediation.
 * Each banner button passes a member pointer to forward, which looks the mediation up again on
 * every press, so no pointer is kept that a scene change could leave stale. The scene button is
 * the exception: it goes directly to the scene manager.
 */
#include "ads/InterfaceBannerAdsButtonScript.h"

#include "ads/AdCallScriptBannerAll.h"
#include "ads/AdObject.h"
#include "platform/scenes/SceneManager.h"

using Banners = AdCallScriptBannerAll;
using Self = InterfaceBannerAdsButtonScript;

// The pointer type admits only operations without arguments or result, so a caller learns nothing
// about whether the mediation was found.
void Self::forward(void (Banners::*operation)()) {
    if (Banners* banners = ads::adBehaviour<Banners>()) (banners->*operation)();
}

const rw::CallTable& Self::calls() const {
    // Built on the first call and shared by all instances, which works because the entries name
    // methods and not objects. The texts are what callers use, so a respelling such as that of
    // "DsetroyAdmobBanner" has to be made on both sides.
    static const rw::CallTable table = rw::CallTable()
                                           .on("LoadVelmoBanner", &Self::LoadVelmoBanner)
                                           .on("ShowVelmoBanner", &Self::ShowVelmoBanner)
                                           .on("DestroyVelmoBanner", &Self::DestroyVelmoBanner)
                                           .on("LoadAdmobBanner", &Self::LoadAdmobBanner)
                                           .on("ShowAdmobBanner", &Self::ShowAdmobBanner)
                                           .on("HideAdmobBanner", &Self::HideAdmobBanner)
                                           .on("DsetroyAdmobBanner", &Self::DsetroyAdmobBanner)
                                           .on("LoadAppLovinBanner", &Self::LoadAppLovinBanner)
                                           .on("ShowAppLovinBanner", &Self::ShowAppLovinBanner)
                                           .on("HideAppLovinBanner", &Self::HideAppLovinBanner)
                                           .on("LoadAddcolonyBanner", &Self::LoadAddcolonyBanner)
                                           .on("ShowAddcolonyBanner", &Self::ShowAddcolonyBanner)
                                           .on("HideAddcolonyBanner", &Self::HideAddcolonyBanner)
                                           .on("LoadAllBanners", &Self::LoadAllBanners)
                                           .on("ShowAllBanners", &Self::ShowAllBanners)
                                           .on("HideAllBanners", &Self::HideAllBanners)
                                           .on("OpenNextSceneNormal", &Self::OpenNextSceneNormal);
    return table;
}

void Self::LoadVelmoBanner() { forward(&Banners::LoadVelmoBanner); }
void Self::ShowVelmoBanner() { forward(&Banners::ShowVelmoBanner); }
// Velmo banners are only ever hidden; a later show brings the same one back.
void Self::DestroyVelmoBanner() { forward(&Banners::HideVelmoBanner); }
// The mediation words its names differently here: LoadAdmobBanner maps to LoadBannerAdmob. The
// same turn applies to the AdColony group, while the AppLovin names match.
void Self::LoadAdmobBanner() { forward(&Banners::LoadBannerAdmob); }
void Self::ShowAdmobBanner() { forward(&Banners::ShowBannerAdmob); }
void Self::HideAdmobBanner() { forward(&Banners::HideBannerAdmob); }
// AdMob has separate hide and destroy operations, and this button reaches the second, unlike the
// Velmo one.
void Self::DsetroyAdmobBanner() { forward(&Banners::DestroyBannerAdmob); }
void Self::LoadAppLovinBanner() { forward(&Banners::LoadAppLovinBanner); }
void Self::ShowAppLovinBanner() { forward(&Banners::ShowAppLovinBanner); }
void Self::HideAppLovinBanner() { forward(&Banners::HideAppLovinBanner); }
void Self::LoadAddcolonyBanner() { forward(&Banners::LoadBannerAdColony); }
void Self::ShowAddcolonyBanner() { forward(&Banners::ShowBannerAdColony); }
void Self::HideAddcolonyBanner() { forward(&Banners::HideBannerAdColony); }
void Self::LoadAllBanners() { forward(&Banners::LoadAllBanner); }
void Self::ShowAllBanners() { forward(&Banners::ShowAllBannerAds); }
void Self::HideAllBanners() { forward(&Banners::HideAllBannerAds); }
// Does not depend on the ad object, so the scene opens even where the banner buttons do nothing.
void Self::OpenNextSceneNormal(std::string levelName) { rw::SceneManager::loadScene(levelName); }
