// What the simulated ad networks cost the game, headless:
//  - BM_EmptyFrame: a frame of an empty world with no ad service at all: the floor.
//  - BM_IdleAdServiceFrame: the same frame with all five SDKs initialised and their adverts loaded,
//    nothing due: the counter wakeups_per_frame says how often the worker thread ran (0 when idle).
//  - BM_NotificationLatency: an AppLovin load with no latency, frames until its loaded handler
//    runs (counter frames) and the time that takes.
//  - BM_GamePlayFrame/0 and /1: the run scene under the autopilot without and with a banner on
//    screen; BM_GamePlayDrawnFrame/0 and /1 the same with every frame drawn offscreen by Mesa (run
//    under Xvfb or with a GL driver; skipped without one).
#include "app/Autopilot.h"
#include "content/BuildList.h"
#include "content/visuals/Sprites.h"
#include "platform/ads/AdSdks.h"
#include "platform/ads/AdService.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/OffscreenGl.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_EmptyFrame(benchmark::State& state) {
    rw::resetEngine();
    for (auto _ : state) rw::FrameLoop::step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

// Everything a launch asks of the SDKs, loaded and then left alone.
void initialiseAll() {
    rw::AdSdks::velmo().initialize("game", true);
    rw::AdSdks::admob().initialize();
    static std::shared_ptr<rw::AdMobInterstitialAd> admob;
    admob = rw::AdSdks::admob().createInterstitial(rw::AdMobTestUnits::kInterstitial);
    admob->loadAd({});
    rw::AdSdks::appLovin().initializeSdk();
    rw::AdSdks::appLovin().loadInterstitial("unit");
    rw::AdSdks::chartboost().setAutoCacheAds(true);
    rw::AdSdks::chartboost().cacheInterstitial(rw::CBLocation::kDefault);
    rw::AdSdks::adColony().configure("app", {}, {"zone"});
    rw::AdSdks::adColony().requestInterstitialAd("zone", std::nullopt);
    for (int i = 0; i < 120; ++i) rw::FrameLoop::step(kFrame);
}

void BM_IdleAdServiceFrame(benchmark::State& state) {
    rw::resetEngine();
    initialiseAll();
    auto& service = static_cast<rw::AdService&>(rw::AdSdks::simulation());
    const auto before = service.workerWakeups();
    for (auto _ : state) rw::FrameLoop::step(kFrame);
    state.counters["wakeups_per_frame"] =
        static_cast<double>(service.workerWakeups() - before) / static_cast<double>(state.iterations());
    rw::resetEngine();
}
BENCHMARK(BM_IdleAdServiceFrame);

void BM_NotificationLatency(benchmark::State& state) {
    rw::resetEngine();
    rw::AdFormatSettings s = rw::AdSdks::simulation().settings(rw::AdNetwork::AppLovin, rw::AdFormat::Interstitial);
    s.latency = 0.0;
    rw::AdSdks::simulation().configure(rw::AdNetwork::AppLovin, rw::AdFormat::Interstitial, s);
    bool heard = false;
    rw::AdSdks::appLovin().onInterstitialLoaded.subscribe([&](const std::string&, const rw::MaxAdInfo&) { heard = true; });
    long frames = 0;
    for (auto _ : state) {
        heard = false;
        rw::AdSdks::appLovin().loadInterstitial("unit");
        while (!heard) {
            rw::FrameLoop::step(kFrame);
            ++frames;
        }
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    rw::resetEngine();
}
BENCHMARK(BM_NotificationLatency);

// The run scene as the game plays it headless, with a banner shown (Arg 1) or not (Arg 0).
void startRun(bool banner, bool drawn) {
    rw::resetEngine();
    rw::World& w = rw::World::get();
    for (rw::System* s : {static_cast<rw::System*>(&app::Autopilot::get()), static_cast<rw::System*>(&rw::InputState::get()),
                          static_cast<rw::System*>(&rw::UiSystem::get()), static_cast<rw::System*>(&rw::PhysicsSystem::get()),
                          static_cast<rw::System*>(&rw::RenderSystem::get())}) {
        w.removeSystem(s);
        w.addSystem(s);
    }
    app::Autopilot::get().quitAtScorecard = false;
    content::visuals::registerSprites();
    content::installBuildList();
    if (drawn) rw::RenderSystem::get().setOffscreenFactory(rw::makeOffscreenRenderer);
    rw::SceneManager::loadNow(rw::SceneManager::indexOf("GamePlay"));
    if (banner) {
        static std::shared_ptr<rw::AdMobBannerView> view;
        view = rw::AdSdks::admob().createBannerView(rw::AdMobTestUnits::kBanner, rw::AdMobAdSize::SmartBanner,
                                                    rw::AdMobAdPosition::Bottom);
        view->loadAd({});
    }
    for (int i = 0; i < 180; ++i) rw::FrameLoop::step(kFrame);
}

void BM_GamePlayFrame(benchmark::State& state) {
    startRun(state.range(0) != 0, false);
    state.counters["banners"] = static_cast<double>(rw::AdSdks::simulation().banners().size());
    for (auto _ : state) rw::FrameLoop::step(kFrame);
    rw::resetEngine();
}
BENCHMARK(BM_GamePlayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GamePlayDrawnFrame(benchmark::State& state) {
    startRun(state.range(0) != 0, true);
    rw::Picture picture;
    std::string error;
    if (!rw::RenderSystem::get().capture(1, picture, error)) {
        state.SkipWithError(error.c_str());
        rw::resetEngine();
        return;
    }
    state.counters["banners"] = static_cast<double>(rw::AdSdks::simulation().banners().size());
    for (auto _ : state) {
        rw::FrameLoop::step(kFrame);
        rw::RenderSystem::get().capture(1, picture, error);
    }
    rw::resetEngine();
}
BENCHMARK(BM_GamePlayDrawnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
