/*
 * Runs banners from four ad networks behind one show call and one hide call. Start-up subscribes
 * to AdColony, then schedules a load of all four and, with consent, a first show. Load results
 * arrive later through SDK callbacks, which set one loaded flag per network for AdMob, AdColony
 * and AppLovin; the show call reads those flags in the configured order. Velmo has no flag: its
 * SDK is asked directly, and two polling routines wait until its placement is ready.
 */
#include "ads/AdCallScriptBannerAll.h"

#include "ads/PrivacyCanvas.h"
#include "ads/TestModesAllNetworks.h"
#include "platform/log/Log.h"
#include "platform/scenes/SceneManager.h"

using rw::AdNetwork;
using rw::AdSdks;

namespace {
constexpr float kFirstLoadDelay = 2.5f;
// Counted from start() like the load delay, so the first show comes 1.5 seconds after the loads
// are ordered (4 - 2.5). A network that has not reported by then is passed over in that show.
constexpr float kFirstShowDelay = 4.f;
constexpr float kVelmoPoll = 0.5f;
constexpr int kAdTestSceneIndex = 3;
constexpr const char* kRequestKeyword = "game";
} // namespace

void AdCallScriptBannerAll::start() {
    // Comes before any load is scheduled: an AdColony banner is delivered through these handlers
    // alone, so a request made earlier could be answered with nobody listening.
    RegisterForAdsCallbacks();
    invoke("LoadAllBanner", kFirstLoadDelay);
    // Consent is read once, here. If it is given later, this behaviour schedules no show by itself
    // and ShowAllBannerAds has to be called from elsewhere.
    if (PrivacyCanvas::consentGiven()) invoke("ShowAllBannerAds", kFirstShowDelay);
}

// Maps operation names to methods for callers that know them as strings, such as callAdOperation.
// The table is built on the first call and then shared by all instances, so it may hold nothing
// that belongs to one object. Renaming an entry breaks its callers at run time, not at compile
// time.
const rw::CallTable& AdCallScriptBannerAll::calls() const {
    using Self = AdCallScriptBannerAll;
    static const rw::CallTable table = rw::CallTable()
                                           .on("ShowAllBannerAds", &Self::ShowAllBannerAds)
                                           .on("HideAllBannerAds", &Self::HideAllBannerAds)
                                           .on("LoadAllBanner", &Self::LoadAllBanner)
                                           .on("RequestBanner", &Self::RequestBanner)
                                           .on("LoadBannerAdmob", &Self::LoadBannerAdmob)
                                           .on("ShowBannerAdmob", &Self::ShowBannerAdmob)
                                           .on("HideBannerAdmob", &Self::HideBannerAdmob)
                                           .on("DestroyBannerAdmob", &Self::DestroyBannerAdmob)
                                           .on("LoadBannerAdColony", &Self::LoadBannerAdColony)
                                           .on("RequestBannerAd", &Self::RequestBannerAd)
                                           .on("ShowBannerAdColony", &Self::ShowBannerAdColony)
                                           .on("HideBannerAdColony", &Self::HideBannerAdColony)
                                           .on("LoadAppLovinBanner", &Self::LoadAppLovinBanner)
                                           .on("ShowAppLovinBanner", &Self::ShowAppLovinBanner)
                                           .on("HideAppLovinBanner", &Self::HideAppLovinBanner)
                                           .on("LoadVelmoBanner", &Self::LoadVelmoBanner)
                                           .on("ShowVelmoBanner", &Self::ShowVelmoBanner)
                                           .on("HideVelmoBanner", &Self::HideVelmoBanner)
                                           .on("HideBanner", &Self::HideBanner)
                                           .on("RegisterForAdsCallbacks", &Self::RegisterForAdsCallbacks)
                                           .on("OpenrewardedScene", &Self::OpenrewardedScene);
    return table;
}

// Spells out the enum name as a list: Admob_Adcolony_AppLovin_VelmoAdd (4) gives AdMob, AdColony,
// AppLovin. Velmo is left out because ShowAllBannerAds handles it after the list.
std::vector<AdNetwork> AdCallScriptBannerAll::priorityOrder(AddsEnum order) {
    constexpr AdNetwork L = AdNetwork::AppLovin, M = AdNetwork::AdMob, C = AdNetwork::AdColony;
    switch (order) {
    case AddsEnum::AppLovin_Admob_Adcolony_VelmoAdd: return {L, M, C};
    case AddsEnum::Admob_Applovin_Adcolony_VelmoAdd: return {M, L, C};
    case AddsEnum::Adcolony_Applovin_Admob_VelmoAdd: return {C, L, M};
    case AddsEnum::AppLovin_Adcolony_Admob_VelmoAdd: return {L, C, M};
    case AddsEnum::Admob_Adcolony_AppLovin_VelmoAdd: return {M, C, L};
    case AddsEnum::Adcolony_Admob_AppLovin_VelmoAdd: return {C, M, L};
    }
    return {};
}

// Banners of other networks already on screen stay there: a second call with another network
// loaded leaves two banners up.
void AdCallScriptBannerAll::ShowAllBannerAds() {
    const std::vector<AdNetwork> order = priorityOrder(SelectAddOrder);
    // An order outside the enum ends here, before the Velmo fallback, so no banner is shown at
    // all.
    if (order.empty()) return;
    for (AdNetwork network : order) {
        // With the default order, AppLovin not loaded and both AdMob and AdColony loaded, the loop
        // skips AppLovin, shows AdMob and returns; AdColony and Velmo are not touched.
        if (!loadedFlag(network)) continue;
        showNetwork(network);
        return;
    }
    // Readiness is tested before the routine starts, so this path does not leave a routine waiting
    // for a banner that may come much later. ShowVelmoBanner, in contrast, starts the wait
    // unconditionally.
    if (AdSdks::velmo().isReady(BannerPlacementID)) startRoutine(ShowBannerWhenReady());
}

bool AdCallScriptBannerAll::loadedFlag(AdNetwork network) const {
    switch (network) {
    case AdNetwork::AdMob: return isBannerLoadedAdmob;
    case AdNetwork::AdColony: return isBannerLoadedAdColony;
    case AdNetwork::AppLovin: return isBannerLoadedAppLovin;
    default: return false;
    }
}

void AdCallScriptBannerAll::showNetwork(AdNetwork network) {
    switch (network) {
    case AdNetwork::AdMob: ShowBannerAdmob(); break;
    case AdNetwork::AdColony: ShowBannerAdColony(); break;
    case AdNetwork::AppLovin: ShowAppLovinBanner(); break;
    default: break;
    }
}

// The three flagged networks are told to hide only if they have loaded something. Velmo has no
// flag to test, so its hide is sent every time.
void AdCallScriptBannerAll::HideAllBannerAds() {
    if (isBannerLoadedAdmob) HideBannerAdmob();
    if (isBannerLoadedAdColony) HideBannerAdColony();
    if (isBannerLoadedAppLovin) HideAppLovinBanner();
    HideVelmoBanner();
}

// Orders a banner from AdMob, AdColony and AppLovin and returns without waiting for them. Nothing
// is requested from Velmo: its routine waits for the placement and then sets the position.
void AdCallScriptBannerAll::LoadAllBanner() {
    RequestBanner();
    RequestBannerAd();
    startRoutine(LoadBannerWhenReady());
    LoadAppLovinBanner();
}

// The loaded flag stays as it was until the new view reports loaded or failed.
void AdCallScriptBannerAll::RequestBanner() {
    const std::string unit = TestModesAllNetworks::admobUnit(&gameObject(), AdmobBannerID, rw::AdMobTestUnits::kBanner);
    // The old view is released before its pointer is overwritten, so repeated loads do not pile up
    // native banners.
    if (bannerView) bannerView->destroy();
    bannerView = AdSdks::admob().createBannerView(unit, BannerAdSize, AdmobBannerPosition);
    if (!bannerView) return;
    // All handlers are attached before loadAd below, so that no result can arrive unheard. They
    // belong to this one view, which is why each new view is subscribed again.
    bannerView->onAdLoaded.subscribe(*this, [this] {
        rw::Log::info("HandleAdLoaded event received");
        isBannerLoadedAdmob = true;
        // A fresh banner is put away at once; it comes up when ShowBannerAdmob is called, which
        // needs the flag set just above.
        HideBannerAdmob();
    });
    bannerView->onAdFailedToLoad.subscribe(*this, [this](const rw::AdMobError& error) {
        rw::Log::info("HandleFailedToReceiveAd event received with message: " + error.message);
        isBannerLoadedAdmob = false;
    });
    bannerView->onAdOpening.subscribe(*this, [] { rw::Log::info("HandleAdOpened event received"); });
    bannerView->onAdClosed.subscribe(*this, [] { rw::Log::info("HandleAdClosed event received"); });
    bannerView->loadAd(CreateAdRequest());
}

void AdCallScriptBannerAll::LoadBannerAdmob() { RequestBanner(); }

void AdCallScriptBannerAll::ShowBannerAdmob() {
    if (isBannerLoadedAdmob && bannerView) bannerView->show();
}

void AdCallScriptBannerAll::HideBannerAdmob() {
    if (bannerView) bannerView->hide();
}

void AdCallScriptBannerAll::DestroyBannerAdmob() {
    if (bannerView) bannerView->destroy();
}

void AdCallScriptBannerAll::LoadBannerAdColony() { RequestBannerAd(); }

void AdCallScriptBannerAll::RequestBannerAd() {
    // The result comes back through the handlers of RegisterForAdsCallbacks, which store the view.
    // No extra options are passed.
    AdSdks::adColony().requestAdView(AdColonyBannerID, rw::AdColonyAdSize::Banner, AdColonyBannerPosition, std::nullopt);
}

void AdCallScriptBannerAll::ShowBannerAdColony() {
    if (isBannerLoadedAdColony && adView.valid()) AdSdks::adColony().showAdView(adView);
}

void AdCallScriptBannerAll::HideBannerAdColony() {
    // Tests the handle and not the loaded flag, so a view can be hidden whenever one is held.
    if (adView.valid()) AdSdks::adColony().hideAdView(adView);
}

void AdCallScriptBannerAll::LoadAppLovinBanner() {
    // The handlers must be in place before createBanner, since the loaded flag is set by one of
    // them.
    if (!appLovinSubscribed_) subscribeAppLovinBanners();
    AdSdks::appLovin().createBanner(bannerAdUnitId, bannerPosition);
}

// Once per behaviour: the load buttons may be pressed any number of times.
void AdCallScriptBannerAll::subscribeAppLovinBanners() {
    appLovinSubscribed_ = true;
    rw::AppLovinSdk& sdk = AdSdks::appLovin();
    sdk.onBannerAdLoaded.subscribe(*this, [this](const std::string&, const rw::MaxAdInfo&) {
        rw::Log::info("Banner ad loaded");
        isBannerLoadedAppLovin = true;
    });
    // A failed load is logged and leaves the flag alone, unlike AdMob and AdColony, whose failure
    // handlers clear theirs.
    sdk.onBannerAdLoadFailed.subscribe(*this, [](const std::string&, const rw::MaxErrorInfo& error) {
        rw::Log::info("Banner ad failed to load with error code: " + std::to_string(error.code));
    });
    sdk.onBannerAdClicked.subscribe(*this, [](const std::string&, const rw::MaxAdInfo&) { rw::Log::info("Banner ad clicked"); });
    sdk.onBannerAdRevenuePaid.subscribe(*this, [](const std::string&, const rw::MaxAdInfo&) {
        rw::Log::info("Banner ad revenue paid");
    });
}

void AdCallScriptBannerAll::ShowAppLovinBanner() { AdSdks::appLovin().showBanner(bannerAdUnitId); }

void AdCallScriptBannerAll::HideAppLovinBanner() { AdSdks::appLovin().hideBanner(bannerAdUnitId); }

// Despite the name this shows and requests nothing: it waits for readiness and sets the position.
// Each call starts a routine of its own.
void AdCallScriptBannerAll::LoadVelmoBanner() { startRoutine(LoadBannerWhenReady()); }

void AdCallScriptBannerAll::ShowVelmoBanner() { startRoutine(ShowBannerWhenReady()); }

void AdCallScriptBannerAll::HideVelmoBanner() { AdSdks::velmo().bannerHide(); }

void AdCallScriptBannerAll::HideBanner() { HideVelmoBanner(); }

rw::AdMobRequest AdCallScriptBannerAll::CreateAdRequest() const { return rw::AdMobRequest{{kRequestKeyword}}; }

void AdCallScriptBannerAll::RegisterForAdsCallbacks() {
    rw::AdColonySdk& sdk = AdSdks::adColony();
    // The AdColony SDK is shared, so these handlers are attached to the SDK and not to a view as
    // with AdMob. The view must be stored before HideBannerAdColony runs, because that method
    // hides whatever adView holds.
    sdk.onAdViewLoaded.subscribe(*this, [this](const rw::AdColonyAdView& view) {
        isBannerLoadedAdColony = true;
        adView = view;
        HideBannerAdColony();
    });
    sdk.onAdViewFailedToLoad.subscribe(*this, [this](const rw::AdColonyAdView&) {
        rw::Log::info("Banner ad failed to load");
        isBannerLoadedAdColony = false;
    });
}

void AdCallScriptBannerAll::OpenrewardedScene() { rw::SceneManager::loadScene(kAdTestSceneIndex); }

rw::Routine AdCallScriptBannerAll::LoadBannerWhenReady() {
    while (!AdSdks::velmo().isReady(BannerPlacementID)) {
        co_await rw::WaitSeconds{kVelmoPoll};
        rw::Log::info("LoadWhileInner");
    }
    AdSdks::velmo().bannerSetPosition(VelmoBannerPosition);
    rw::Log::info("LoadWhileOuter");
}

rw::Routine AdCallScriptBannerAll::ShowBannerWhenReady() {
    while (!AdSdks::velmo().isReady(BannerPlacementID)) {
        co_await rw::WaitSeconds{kVelmoPoll};
        rw::Log::info("ShowWhileInner");
    }
    // The position is set again here because this routine can run without LoadBannerWhenReady
    // having finished, and it has to be set before the banner appears.
    AdSdks::velmo().bannerSetPosition(VelmoBannerPosition);
    AdSdks::velmo().bannerShow(BannerPlacementID);
    rw::Log::info("ShowWhileOuter");
}
