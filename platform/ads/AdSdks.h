#pragma once
// Where game code gets the ad SDKs: AdSdks::velmo(), AdSdks::admob() and so on. Class-wide, like
// every engine service; a fresh launch (resetEngine) starts a fresh service, so no subscription,
// advert or request of one test reaches the next.
#include "platform/ads/AdColonySdk.h"
#include "platform/ads/AdMobSdk.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AppLovinSdk.h"
#include "platform/ads/ChartboostSdk.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/ads/VelmoSdk.h"

namespace rw {

class AdSdks {
public:
    static VelmoSdk& velmo();
    static AdMobSdk& admob();
    static AppLovinSdk& appLovin();
    static ChartboostSdk& chartboost();
    static AdColonySdk& adColony();
    // The simulated networks behind them: settings, the record of requests, the ad on screen.
    static SimulatedAds& simulation();

    // The frame loop's hook, before any game code runs in the frame: advances the simulated clock by
    // the unscaled frame time, waits for the worker to resolve everything due by then, delivers the
    // notifications and lets the player act on the overlay. True while a full-screen advert holds
    // the game (no game time passes, nothing updates, nothing is heard).
    static bool beginFrame(double unscaledSeconds);
    static bool holdsGame();
    // The room banners on screen take at the top and bottom edges, in canvas reference units
    // (BannerSafeArea keeps a panel out of it).
    static BannerInsets bannerInsets();

    // The --ads file's settings; they survive a fresh launch, as the command line does.
    static void setDefaults(const AdServiceConfig& config);
    static const AdServiceConfig& defaults();

    // A fresh launch: the service stops its worker and starts over with the default settings.
    static void reset();
    // Quitting: joins the worker, dropping what is still in flight.
    static void shutdown();
};

} // namespace rw
