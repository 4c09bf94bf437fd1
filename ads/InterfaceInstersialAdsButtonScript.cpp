/*
 * Translates the panel's button names into operations of the interstitial mediation. A press
 * arrives through the call table, and forward finds the mediation anew and runs the chosen
 * operation on it. No state is held here, so loading and showing stay separate presses whose order
 * is up to the user.
 */
#include "ads/InterfaceInstersialAdsButtonScript.h"

#include "ads/AdCallScriptsInterstitialAll.h"
#include "ads/AdObject.h"

using Interstitials = AdCallScriptsInterstitialAll;
using Self = InterfaceInstersialAdsButtonScript;

// A missing ad object and one without the mediation end the same way: the press is dropped without
// a message.
void Self::forward(void (Interstitials::*operation)()) {
    if (Interstitials* mediation = ads::adBehaviour<Interstitials>()) (mediation->*operation)();
}

const rw::CallTable& Self::calls() const {
    // The keys are the texts callers pass, so renaming a method leaves them working as long as its
    // key stays.
    static const rw::CallTable table = rw::CallTable()
                                           .on("ShowVelmoAd", &Self::ShowVelmoAd)
                                           .on("LoadAdmobAd", &Self::LoadAdmobAd)
                                           .on("ShowAdmobAdd", &Self::ShowAdmobAdd)
                                           .on("LoadChartboostAdd", &Self::LoadChartboostAdd)
                                           .on("ShowChartboostAdd", &Self::ShowChartboostAdd)
                                           .on("LoadAppLovinAdd", &Self::LoadAppLovinAdd)
                                           .on("ShowAppLovinAdd", &Self::ShowAppLovinAdd)
                                           .on("LoadAddColonyAdd", &Self::LoadAddColonyAdd)
                                           .on("ShowAddColonyAdd", &Self::ShowAddColonyAdd)
                                           .on("ShowAllAdds", &Self::ShowAllAdds)
                                           .on("OpenNextSceneAsync", &Self::OpenNextSceneAsync);
    return table;
}

// Velmo has a show button but no load button, unlike the other networks here.
void Self::ShowVelmoAd() { forward(&Interstitials::ShowInstersialVelmoAd); }
void Self::LoadAdmobAd() { forward(&Interstitials::LoadInstersialAdmob); }
void Self::ShowAdmobAdd() { forward(&Interstitials::ShowInstersialAdmob); }
void Self::LoadChartboostAdd() { forward(&Interstitials::LoadChartboostInterstitial); }
void Self::ShowChartboostAdd() { forward(&Interstitials::ShowChartboostInterstitial); }
// The mediation spells this network "ApLovin", with one p, in both load and show.
void Self::LoadAppLovinAdd() { forward(&Interstitials::LoadApLovinInterstitial); }
void Self::ShowAppLovinAdd() { forward(&Interstitials::ShowApLovinInterstitial); }
void Self::LoadAddColonyAdd() { forward(&Interstitials::LoadAdColonyInterstitial); }
void Self::ShowAddColonyAdd() { forward(&Interstitials::ShowAdColonyInterstitial); }
void Self::ShowAllAdds() { forward(&Interstitials::ShowAllInterstitialAds); }

// The scene name is an argument, which forward cannot carry, so the lookup is repeated here.
// Without the mediation no scene opens, in contrast to the banner panel's scene button.
void Self::OpenNextSceneAsync(std::string levelName) {
    if (Interstitials* mediation = ads::adBehaviour<Interstitials>()) mediation->OpenNextSceneAsync(levelName);
}
