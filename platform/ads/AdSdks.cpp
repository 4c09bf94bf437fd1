#include "platform/ads/AdSdks.h"

#include "platform/ads/AdScreen.h"
#include "platform/ads/AdService.h"
#include "platform/ads/SimAdColony.h"
#include "platform/ads/SimAdMob.h"
#include "platform/ads/SimAppLovin.h"
#include "platform/ads/SimChartboost.h"
#include "platform/ads/SimVelmo.h"
#include "platform/audio/AudioSystem.h"

#include <memory>

namespace rw {

namespace {

// One launch's ad service: made the first time anything asks for an SDK, so a game or a test that
// never touches adverts starts no thread.
struct Services {
    std::shared_ptr<AdService> service;
    SimVelmo velmo;
    SimAdMob admob;
    SimAppLovin appLovin;
    SimChartboost chartboost;
    SimAdColony adColony;
    AdScreen screen;
    bool held = false;

    explicit Services(const AdServiceConfig& config)
        : service(std::make_shared<AdService>(config)), velmo(*service), admob(service), appLovin(*service),
          chartboost(*service), adColony(*service) {}
    ~Services() {
        // Join the worker before the SDKs its pending notifications point at go.
        service->stop();
    }
};

std::unique_ptr<Services>& current() {
    static std::unique_ptr<Services> s;
    return s;
}

AdServiceConfig& defaultConfig() {
    static AdServiceConfig config;
    return config;
}

Services& services() {
    auto& s = current();
    if (!s) s = std::make_unique<Services>(defaultConfig());
    return *s;
}

} // namespace

VelmoSdk& AdSdks::velmo() { return services().velmo; }
AdMobSdk& AdSdks::admob() { return services().admob; }
AppLovinSdk& AdSdks::appLovin() { return services().appLovin; }
ChartboostSdk& AdSdks::chartboost() { return services().chartboost; }
AdColonySdk& AdSdks::adColony() { return services().adColony; }
SimulatedAds& AdSdks::simulation() { return *services().service; }

bool AdSdks::beginFrame(double unscaledSeconds) {
    Services* s = current().get();
    if (!s) return false;
    s->service->beginFrame(unscaledSeconds);
    s->screen.sync(*s->service);
    const bool held = s->service->holdsGame();
    if (held != s->held) {
        // The advert's own sound is the SDK's; the game's is silenced while it is up.
        AudioSystem& audio = AudioSystem::get();
        audio.backend().setMuted(held || audio.muted());
        s->held = held;
    }
    return held;
}

bool AdSdks::holdsGame() {
    const Services* s = current().get();
    return s && s->service->holdsGame();
}

BannerInsets AdSdks::bannerInsets() {
    const Services* s = current().get();
    return s ? AdScreen::insets(*s->service) : BannerInsets{};
}

void AdSdks::setDefaults(const AdServiceConfig& config) { defaultConfig() = config; }
const AdServiceConfig& AdSdks::defaults() { return defaultConfig(); }

void AdSdks::reset() { current().reset(); }

void AdSdks::shutdown() { current().reset(); }

} // namespace rw
