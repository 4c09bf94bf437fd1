// Drawing in a real window at 1280 x 720: run it under Xvfb (xvfb-run -a -s "-screen 0 1280x720x24"
// build/release/tests/bench_render), where Mesa's software rasteriser draws.
//  - BM_BusyRunFrame: the autopilot plays "GamePlay" (traffic, zombies, guns, nitrous, anti-aliased
//    camera) and every frame is timed from the start of its step to the end of its swap; the
//    counters give the median and the 99th percentile in milliseconds, and the process's peak
//    resident memory.
//  - BM_LaunchToFirstSplashFrame: from nothing (no window, no font, no shaders) to the first drawn
//    and presented frame of the splash, which starts building the menu behind it; and on to the
//    first frame of the menu once a tap lets it in (counter menu_ms).
//  - BM_LaunchToFirstMenuFrame: from nothing to the first drawn and presented frame of the menu
//    scene, as a launch with --scene MainMenu does it.
//  - BM_MenuShowcaseFrame: the vehicle screen with its turntable turning under the menu's
//    interface, every frame timed from the start of its step to the end of its swap.
// The launch figures are each a process's first window: run them one per process
// (--benchmark_filter=BM_LaunchToFirstSplashFrame, then =BM_LaunchToFirstMenuFrame).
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
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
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

// A window with the game's services started in it, as the program opens it; closed with the world
// reset, so the next benchmark starts from a fresh launch.
struct GameWindow {
    std::unique_ptr<app::WindowRunner> window;

    explicit GameWindow(benchmark::State& state) {
        std::string error;
        window = app::WindowRunner::open(1280, 720, error);
        if (!window) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        startServices();
    }
    ~GameWindow() {
        if (!window) return;
        window.reset();
        rw::World::get().removeSystem(&app::Autopilot::get());
        rw::resetEngine();
    }
    void frame() {
        rw::FrameLoop::step(1.0 / 60.0);
        window->afterFrame();
    }
    // Times `frames` frames, each from the start of its step to the end of its swap.
    void timeFrames(benchmark::State& state) {
        std::vector<double> ms;
        for (auto _ : state) {
            const auto t0 = Clock::now();
            frame();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        state.counters["median_ms"] = percentile(ms, 0.5);
        state.counters["p99_ms"] = percentile(ms, 0.99);
    }
};

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The font and the shaders are made once per process, as in a real launch: run one launch
// benchmark per process.
void BM_LaunchToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GameWindow w(state);
        if (!w.window) return;
        rw::SceneManager::loadNow(rw::SceneManager::indexOf("MainMenu"));
        rw::FrameLoop::step(1.0 / 60.0);
        w.window->present();
        state.SetIterationTime(msSince(t0) / 1000.0);
    }
}
BENCHMARK(BM_LaunchToFirstMenuFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaunchToFirstSplashFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GameWindow w(state);
        if (!w.window) return;
        rw::SceneManager::loadNow(0);
        rw::FrameLoop::step(1.0 / 60.0);
        w.window->present();
        state.SetIterationTime(msSince(t0) / 1000.0);
        // A tap on the splash: the menu built behind it comes in.
        rw::InputState::get().setPointer({640.f, 360.f}, true);
        for (int i = 0; i < 600 && !rw::GameObject::find("MenuCanvas"); ++i) w.frame();
        rw::FrameLoop::step(1.0 / 60.0);
        w.window->present();
        state.counters["menu_ms"] = msSince(t0);
        rw::InputState::get().setPointer({640.f, 360.f}, false);
    }
}
BENCHMARK(BM_LaunchToFirstSplashFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void click(const char* name) {
    if (rw::GameObject* g = rw::GameObject::find(name))
        if (auto* b = g->getComponent<rw::Button>()) b->click();
}

void BM_MenuShowcaseFrame(benchmark::State& state) {
    GameWindow w(state);
    if (!w.window) return;
    rw::Settings::setString("Privacy", "true"); // the main menu, not the consent panel
    rw::SceneManager::loadNow(rw::SceneManager::indexOf("MainMenu"));
    click("Play");
    click("vehicle");
    // Past the thumbnails painted over the first frames.
    for (int i = 0; i < 120; ++i) w.frame();
    w.timeFrames(state);
}
BENCHMARK(BM_MenuShowcaseFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_BusyRunFrame(benchmark::State& state) {
    GameWindow w(state);
    if (!w.window) return;
    app::Autopilot::get().replay = true;
    rw::SceneManager::loadNow(rw::SceneManager::indexOf("GamePlay"));
    // Into the run: traffic and zombies are on the road after the first few seconds.
    for (int i = 0; i < 300; ++i) w.frame();
    w.timeFrames(state);
    state.counters["peak_rss_MB"] = peakResidentMb();
}
BENCHMARK(BM_BusyRunFrame)->Iterations(1800)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
