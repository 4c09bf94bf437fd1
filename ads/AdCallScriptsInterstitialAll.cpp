/*
 * Starts the ad SDKs, orders full-screen ads and shows the first ready one in a configured order.
 * start() does the set-up once, if online and in the expected scene, and schedules the first round
 * of loads. After that, reloads are driven by the SDK callbacks and by afterShow, which picks the
 * next order according to the network just shown. The AdMob object and the AdColony ad are held
 * here, while AppLovin, Chartboost and Velmo keep their own state and are asked for readiness each
 * time. It also opens scenes, with or without a loading panel.
 */
#include "ads/AdCallScriptsInterstitialAll.h"

#include "ads/ChartboostIdleHandlers.h"
#include "ads/CheckInternetConnectionScript.h"
#include "ads/RetryDelay.h"
#include "ads/TestModesAllNetworks.h"
#include "frontend/AsyncOperationProgressExample.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Text.h"

using rw::AdNetwork;
using rw::AdSdks;

namespace {
constexpr float kFirstLoadDelay = 2.5f;
constexpr const char* kInternetLabel = "TextInternetDetail";
constexpr const char* kNoInternetText = "No Internet Connection";
constexpr const char* kAdColonyUserId = "foo";

// With no active scene the answer is false, so start() then initializes nothing.
bool activeSceneIs(int buildIndex) {
    const rw::Scene* scene = rw::World::get().activeScene();
    return scene && scene->buildIndex() == buildIndex;
}
} // namespace

void AdCallScriptsInterstitialAll::awake() { rw::dontDestroyOnLoad(&gameObject()); }

// Paired with onDisable: the Chartboost handlers live only while the behaviour is enabled.
// chartboostHandlers_ keeps the subscriptions so that they can be taken off again.
void AdCallScriptsInterstitialAll::onEnable() { SetupDelegates(); }

void AdCallScriptsInterstitialAll::onDisable() { ads::unsubscribeIdleChartboost(AdSdks::chartboost(), chartboostHandlers_); }

// Runs once per launch: the ad object outlives every scene, so nothing retries a start-up that
// stopped for want of a network or in another scene.
void AdCallScriptsInterstitialAll::start() {
    if (!CheckInternetConnectionScript::isInternetConnected()) {
        // The label is optional; a scene without it, or an object without a Text component, just
        // shows no message.
        if (rw::GameObject* label = rw::GameObject::find(kInternetLabel))
            if (auto* t = label->getComponent<rw::Text>()) t->setText(kNoInternetText);
        return;
    }
    // Start-up goes on only in the scene whose build index equals buildIndexValue, 0 by default.
    if (!activeSceneIs(buildIndexValue)) return;
    // Test mode is read from the ad object and passed to Velmo at initialization. AdMob takes it
    // into account later, when RequestInterstitial picks its ad unit.
    AdSdks::velmo().initialize(VelmoGameID, TestModesAllNetworks::isTestModeOn(&gameObject()));
    AdSdks::admob().setAppPauseOnBackground(true);
    AdSdks::admob().initialize();
    RequestInterstitial();
    AdSdks::appLovin().onSdkInitialized.subscribe(*this, [](const rw::MaxSdkConfiguration&) {});
    // The key has to be set before initializeSdk, which uses it to identify the app.
    AdSdks::appLovin().setSdkKey(AppLovinSDKKey);
    AdSdks::appLovin().initializeSdk();
    AdSdks::chartboost().setAutoCacheAds(true);
    // AdColony is configured and its handlers attached before LoadAllAdsAuto makes the first
    // AdColony request 2.5 seconds later. Without the handlers a fill would not reach _ad.
    ConfigureAds();
    RegisterForAdsCallbacks();
    invoke("LoadAllAdsAuto", kFirstLoadDelay);
}

// String names for the operations, used by callAdOperation; requestInterstitial depends on the
// ShowAllInterstitialAds entry. The table is static, so it is built once and shared by all
// instances.
const rw::CallTable& AdCallScriptsInterstitialAll::calls() const {
    using Self = AdCallScriptsInterstitialAll;
    static const rw::CallTable table = rw::CallTable()
                                           .on("ShowAllInterstitialAds", &Self::ShowAllInterstitialAds)
                                           .on("LoadAllAdsAuto", &Self::LoadAllAdsAuto)
                                           .on("RequestInterstitial", &Self::RequestInterstitial)
                                           .on("LoadInstersialAdmob", &Self::LoadInstersialAdmob)
                                           .on("ShowInstersialAdmob", &Self::ShowInstersialAdmob)
                                           .on("DestroyInstersialAdmob", &Self::DestroyInstersialAdmob)
                                           .on("LoadApLovinInterstitial", &Self::LoadApLovinInterstitial)
                                           .on("LoadInterstitial", &Self::LoadInterstitial)
                                           .on("ShowApLovinInterstitial", &Self::ShowApLovinInterstitial)
                                           .on("LoadChartboostInterstitial", &Self::LoadChartboostInterstitial)
                                           .on("ShowChartboostInterstitial", &Self::ShowChartboostInterstitial)
                                           .on("RequestAd", &Self::RequestAd)
                                           .on("LoadAdColonyInterstitial", &Self::LoadAdColonyInterstitial)
                                           .on("ShowAdColonyInterstitial", &Self::ShowAdColonyInterstitial)
                                           .on("PlayAd", &Self::PlayAd)
                                           .on("ShowInstersialVelmoAd", &Self::ShowInstersialVelmoAd)
                                           .on("ConfigureAds", &Self::ConfigureAds)
                                           .on("RegisterForAdsCallbacks", &Self::RegisterForAdsCallbacks)
                                           .on("SetupDelegates", &Self::SetupDelegates)
                                           .on("OpenNextSceneAsync", &Self::OpenNextSceneAsync)
                                           .on("openNextSceneNormal", &Self::openNextSceneNormal)
                                           .on("HideLoadingBarPanel", &Self::HideLoadingBarPanel);
    return table;
}

// The enum name read from left to right. Value 1 gives AdMob, Velmo, AppLovin, Chartboost,
// AdColony, so AdMob is tried first and Velmo only if AdMob is not ready.
std::vector<AdNetwork> AdCallScriptsInterstitialAll::priorityOrder(AddsEnum order) {
    switch (order) {
    case AddsEnum::Velmo_Admob_Applovin_Chartboost_AdColony:
        return {AdNetwork::Velmo, AdNetwork::AdMob, AdNetwork::AppLovin, AdNetwork::Chartboost, AdNetwork::AdColony};
    case AddsEnum::Admob_Velmo_Applovin_Chartboost_AdColony:
        return {AdNetwork::AdMob, AdNetwork::Velmo, AdNetwork::AppLovin, AdNetwork::Chartboost, AdNetwork::AdColony};
    case AddsEnum::Applovin_Velmo_Admob_Chartboost_AdColony:
        return {AdNetwork::AppLovin, AdNetwork::Velmo, AdNetwork::AdMob, AdNetwork::Chartboost, AdNetwork::AdColony};
    }
    return {};
}

// One interstitial per call at most; a network that is not ready is left to its own reload paths,
// so a call that finds none ready asks for nothing either.
void AdCallScriptsInterstitialAll::ShowAllInterstitialAds() {
    // With the default order, Velmo not ready and AdMob loaded, the loop skips Velmo, shows AdMob,
    // lets afterShow cache a Chartboost ad and returns. An empty order makes the loop do nothing.
    for (AdNetwork network : priorityOrder(SelectAddOrder)) {
        if (!isReady(network)) continue;
        showNetwork(network);
        afterShow(network);
        return;
    }
}

bool AdCallScriptsInterstitialAll::isReady(AdNetwork network) const {
    switch (network) {
    case AdNetwork::Velmo: return AdSdks::velmo().isReady();
    // The pointer is null until the first RequestInterstitial, and also if the SDK gave no object,
    // so it is tested before isLoaded.
    case AdNetwork::AdMob: return interstitial && interstitial->isLoaded();
    case AdNetwork::AppLovin: return AdSdks::appLovin().isInterstitialReady(adUnitId);
    case AdNetwork::Chartboost: return AdSdks::chartboost().hasInterstitial(rw::CBLocation::kDefault);
    // AdColony hands over an ad object in its callback, so readiness means holding a valid one,
    // not asking the SDK.
    case AdNetwork::AdColony: return _ad.valid();
    }
    return false;
}

// Shows without testing anything. Callers must have had true from isReady for the same network:
// the AdMob case uses interstitial directly and would crash on null.
void AdCallScriptsInterstitialAll::showNetwork(AdNetwork network) {
    switch (network) {
    case AdNetwork::Velmo: AdSdks::velmo().show(); break;
    case AdNetwork::AdMob: interstitial->show(); break;
    case AdNetwork::AppLovin: AdSdks::appLovin().showInterstitial(adUnitId); break;
    case AdNetwork::Chartboost: AdSdks::chartboost().showInterstitial(rw::CBLocation::kDefault); break;
    case AdNetwork::AdColony: AdSdks::adColony().showAd(_ad); break;
    }
}

// What is ordered once a network's interstitial is on screen. AdMob's own next one waits for the
// close; a shown Chartboost one means AdMob's had not loaded, so AdMob gets a fresh object.
void AdCallScriptsInterstitialAll::afterShow(AdNetwork network) {
    switch (network) {
    // This class has no load call for Velmo, so there is nothing to order.
    case AdNetwork::Velmo: break;
    // RequestInterstitial must not be called here: it destroys the current AdMob object, which is
    // the ad on screen. The onAdClosed handler calls it instead, and Chartboost is cached
    // meanwhile.
    case AdNetwork::AdMob: LoadChartboostInterstitial(); break;
    case AdNetwork::AppLovin: LoadApLovinInterstitial(); break;
    case AdNetwork::Chartboost:
        RequestInterstitial();
        LoadChartboostInterstitial();
        break;
    case AdNetwork::AdColony: RequestAd(); break;
    }
}

// Orders from every network this class can request from; Velmo is only initialized and shown here.
// The requests are independent, so one failing does not hold up the others.
void AdCallScriptsInterstitialAll::LoadAllAdsAuto() {
    RequestInterstitial();
    LoadChartboostInterstitial();
    LoadApLovinInterstitial();
    RequestAd();
}

void AdCallScriptsInterstitialAll::RequestInterstitial() {
    const std::string unit =
        TestModesAllNetworks::admobUnit(&gameObject(), AdmobInterstitialID, rw::AdMobTestUnits::kInterstitial);
    // Drops the previous ad, loaded or not, before ordering a new one. Calling this while a loaded
    // ad is waiting therefore gives that ad up.
    if (interstitial) interstitial->destroy();
    interstitial = AdSdks::admob().createInterstitial(unit);
    if (!interstitial) return;
    interstitial->onAdLoaded.subscribe(*this, [] { rw::Log::info("HandleAdLoaded event received"); });
    // A failed AdMob load is not retried from here. The next attempt comes from another
    // RequestInterstitial call, for example after a Chartboost ad is shown.
    interstitial->onAdFailedToLoad.subscribe(*this, [](const rw::AdMobError&) {});
    interstitial->onAdOpening.subscribe(*this, [] { rw::Log::info("HandleAdOpened event received"); });
    // Closing one ad orders the next, and since the new object gets the same handler, the cycle
    // carries on from ad to ad.
    interstitial->onAdClosed.subscribe(*this, [this] {
        rw::Log::info("HandleAdClosed event received");
        RequestInterstitial();
    });
    interstitial->loadAd(rw::AdMobRequest{});
}

void AdCallScriptsInterstitialAll::LoadInstersialAdmob() { RequestInterstitial(); }

void AdCallScriptsInterstitialAll::ShowInstersialAdmob() {
    if (isReady(AdNetwork::AdMob)) interstitial->show();
}

void AdCallScriptsInterstitialAll::DestroyInstersialAdmob() {
    if (interstitial) interstitial->destroy();
}

void AdCallScriptsInterstitialAll::LoadApLovinInterstitial() {
    // Subscribes before the first load, so that its result is counted. The retry calls
    // LoadInterstitial directly because the handlers are already there by then.
    if (!appLovinSubscribed_) subscribeAppLovinInterstitials();
    LoadInterstitial();
}

void AdCallScriptsInterstitialAll::LoadInterstitial() { AdSdks::appLovin().loadInterstitial(adUnitId); }

// Subscribed once per behaviour however often the load is asked for: a second subscription would
// count every failure twice and double the back-off.
void AdCallScriptsInterstitialAll::subscribeAppLovinInterstitials() {
    appLovinSubscribed_ = true;
    rw::AppLovinSdk& sdk = AdSdks::appLovin();
    // A success ends the back-off: the next failure counts as attempt 1 again.
    sdk.onInterstitialLoaded.subscribe(*this, [this](const std::string&, const rw::MaxAdInfo&) { retryAttempt = 0; });
    sdk.onInterstitialLoadFailed.subscribe(*this, [this](const std::string&, const rw::MaxErrorInfo&) {
        OnInterstitialLoadFailedEvent();
    });
    sdk.onInterstitialDisplayed.subscribe(*this, [](const std::string&, const rw::MaxAdInfo&) {});
    sdk.onInterstitialClicked.subscribe(*this, [](const std::string&, const rw::MaxAdInfo&) {});
    // AppLovin reloads once its ad has been dismissed, for the unit named in the event and not
    // from adUnitId.
    sdk.onInterstitialHidden.subscribe(*this, [](const std::string& unit, const rw::MaxAdInfo&) {
        AdSdks::appLovin().loadInterstitial(unit);
    });
    // An ad that could not be displayed is replaced with a new load, just like one that was
    // watched.
    sdk.onInterstitialAdFailedToDisplay.subscribe(
        *this, [](const std::string& unit, const rw::MaxErrorInfo&, const rw::MaxAdInfo&) { AdSdks::appLovin().loadInterstitial(unit); });
}

// The counter goes up before the delay is computed, so the first failure passes 1 to
// appLovinRetryDelay and the third in a row passes 3. The load is then repeated after that many
// seconds, with no limit on attempts here.
void AdCallScriptsInterstitialAll::OnInterstitialLoadFailedEvent() {
    retryAttempt += 1;
    invoke("LoadInterstitial", ads::appLovinRetryDelay(retryAttempt));
}

void AdCallScriptsInterstitialAll::ShowApLovinInterstitial() {
    if (isReady(AdNetwork::AppLovin)) AdSdks::appLovin().showInterstitial(adUnitId);
}

void AdCallScriptsInterstitialAll::LoadChartboostInterstitial() {
    AdSdks::chartboost().cacheInterstitial(rw::CBLocation::kDefault);
}

// Shows Chartboost on its own and caches the next ad. Unlike the Chartboost case in afterShow, it
// leaves AdMob alone.
void AdCallScriptsInterstitialAll::ShowChartboostInterstitial() {
    if (!isReady(AdNetwork::Chartboost)) return;
    AdSdks::chartboost().showInterstitial(rw::CBLocation::kDefault);
    LoadChartboostInterstitial();
}

void AdCallScriptsInterstitialAll::RequestAd() {
    // Guards the [0] below. Only the first zone is requested, though ConfigureAds registers the
    // whole list.
    if (AllzoneIds.empty()) return;
    AdSdks::adColony().requestInterstitialAd(AllzoneIds[0], std::nullopt);
}

void AdCallScriptsInterstitialAll::LoadAdColonyInterstitial() { RequestAd(); }

// The request goes out even if PlayAd had no valid ad to show, so a call that shows nothing still
// orders one for next time.
void AdCallScriptsInterstitialAll::ShowAdColonyInterstitial() {
    PlayAd();
    RequestAd();
}

void AdCallScriptsInterstitialAll::PlayAd() {
    if (_ad.valid()) AdSdks::adColony().showAd(_ad);
}

void AdCallScriptsInterstitialAll::ShowInstersialVelmoAd() {
    if (AdSdks::velmo().isReady()) AdSdks::velmo().show(rw::VelmoSdk::kDefaultPlacement);
}

void AdCallScriptsInterstitialAll::ConfigureAds() {
    rw::AdColonyAppOptions options;
    options.userId = kAdColonyUserId;
    options.adOrientation = rw::AdColonyOrientation::All;
    AdSdks::adColony().configure(AdColonyApID, options, AllzoneIds);
}

// Every AdColony fill is taken, whichever zone and whichever script asked for it.
void AdCallScriptsInterstitialAll::RegisterForAdsCallbacks() {
    rw::AdColonySdk& sdk = AdSdks::adColony();
    // The newest fill replaces the one held. isReady, showNetwork and PlayAd all read this one
    // field.
    sdk.onRequestInterstitial.subscribe(*this, [this](const rw::AdColonyInterstitial& ad) { _ad = ad; });
    // An expiring ad is ordered again for its own zone, and the replacement reaches _ad through
    // the handler above.
    sdk.onExpiring.subscribe(*this, [](const rw::AdColonyInterstitial& ad) {
        AdSdks::adColony().requestInterstitialAd(ad.zoneId, std::nullopt);
    });
}

// Removes the old handlers before adding new ones, so calling it again by name while enabled does
// not register them twice.
void AdCallScriptsInterstitialAll::SetupDelegates() {
    ads::unsubscribeIdleChartboost(AdSdks::chartboost(), chartboostHandlers_);
    ads::subscribeIdleChartboost(AdSdks::chartboost(), *this, chartboostHandlers_);
}

void AdCallScriptsInterstitialAll::OpenNextSceneAsync(std::string LevelName) {
    rw::GameObject* panel = loadingBarPanel.get();
    // Without a panel nothing is loaded at all, since the scene load is started by a component on
    // that panel. openNextSceneNormal needs no panel.
    if (!panel) return;
    panel->setActive(true);
    if (auto* progress = panel->getComponent<AsyncOperationProgressExample>()) progress->LoadScene(LevelName);
}

void AdCallScriptsInterstitialAll::openNextSceneNormal(std::string levelname) { rw::SceneManager::loadScene(levelname); }

void AdCallScriptsInterstitialAll::HideLoadingBarPanel() {
    if (rw::GameObject* panel = loadingBarPanel.get()) panel->setActive(false);
}
