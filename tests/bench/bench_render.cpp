// Drawing in a real window at 1280 x 720: run it under Xvfb (xvfb-run -a -s "-screen 0 1280x720x24"
// build/release/tests/bench_render), where Mesa's software rasteriser draws.
//  - BM_BusyRunFrame: the autopilot plays "GamePlay" (traffic, zombies, guns, nitrous, anti-aliased
//    camera) and every frame is timed from the start of its step to the end of its swap; the
//    counters give the median and the 99th percentile in milliseconds, and the process's peak
//    resident memory.
//  - BM_LaunchToFirstMenuFrame: from nothing (no window, no font, no shaders) to the first drawn and
//    presented frame of the menu scene, as a launch with --scene MainMenu does it.
#include "app/Autopilot.h"
#include "app/WindowRunner.h"
#include "content/BuildList.h"
#include "content/visuals/Sprites.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void startServices() {
    rw::resetEngine();
    rw::World& w = rw::World::get();
    w.addSystem(&app::Autopilot::get());
    w.addSystem(&rw::InputState::get());
    w.addSystem(&rw::UiSystem::get());
    w.addSystem(&rw::PhysicsSystem::get());
    w.addSystem(&rw::SoundLog::system());
    w.addSystem(&rw::SettingsCommit::get());
    w.addSystem(&rw::RenderSystem::get());
    content::visuals::registerSprites();
    content::installBuildList();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

double peakResidentMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Runs first and once: the font and the shaders are made once per process, as in a real launch.
void BM_LaunchToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::string error;
        auto window = app::WindowRunner::open(1280, 720, error);
        if (!window) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        startServices();
        rw::SceneManager::loadNow(rw::SceneManager::indexOf("MainMenu"));
        rw::FrameLoop::step(1.0 / 60.0);
        window->present();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        window.reset();
        rw::World::get().removeSystem(&app::Autopilot::get());
        rw::resetEngine();
    }
}
BENCHMARK(BM_LaunchToFirstMenuFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BusyRunFrame(benchmark::State& state) {
    std::string error;
    auto window = app::WindowRunner::open(1280, 720, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    startServices();
    app::Autopilot::get().replay = true;
    rw::SceneManager::loadNow(rw::SceneManager::indexOf("GamePlay"));
    // Into the run: traffic and zombies are on the road after the first few seconds.
    for (int i = 0; i < 300; ++i) {
        rw::FrameLoop::step(1.0 / 60.0);
        window->afterFrame();
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rw::FrameLoop::step(1.0 / 60.0);
        window->afterFrame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["peak_rss_MB"] = peakResidentMb();
    window.reset();
    rw::World::get().removeSystem(&app::Autopilot::get());
    rw::resetEngine();
}
BENCHMARK(BM_BusyRunFrame)->Iterations(1800)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
