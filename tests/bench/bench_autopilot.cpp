// A 300-second headless run of "GamePlay" with its zombies, driven by the built-in autopilot as the
// program's --autopilot drives it, playing again whenever a run ends. Reports simulated seconds
// per wall-clock second and the process's peak memory.
#include "app/Autopilot.h"
#include "content/BuildList.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"
#include "runui/Kel_IngameUiControl.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr double kRunSeconds = 300.0;
constexpr double kFrame = 1.0 / 60.0;

void BM_AutopilotRun(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0;
    int runs = 0, kills = 0;
    for (auto _ : state) {
        rw::resetEngine();
        rw::World& w = rw::World::get();
        app::Autopilot& pilot = app::Autopilot::get();
        w.addSystem(&pilot); // before the input is sampled, as the program registers it
        w.addSystem(&rw::InputState::get());
        w.addSystem(&rw::UiSystem::get());
        w.addSystem(&rw::PhysicsSystem::get());
        w.addSystem(&rw::SoundLog::system());
        w.addSystem(&rw::SettingsCommit::get());
        w.addSystem(&rw::RenderSystem::get());
        pilot.replay = true;
        content::installBuildList();
        const auto begin = std::chrono::steady_clock::now();
        rw::SceneManager::loadNow(rw::SceneManager::indexOf("GamePlay"));
        const long frames = static_cast<long>(kRunSeconds / kFrame);
        for (long i = 0; i < frames; ++i) rw::FrameLoop::step(kFrame);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        simulated = rw::Time::time();
        runs = pilot.runsFinished();
        if (const Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get()) kills = hud->inGameKillsCount;
        state.SetIterationTime(wall);
        pilot.replay = false;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["sim_s_per_wall_s"] = simulated / std::max(wall, 1e-9);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["runs_finished"] = runs;
    state.counters["kills_in_last_run"] = kills;
    rw::resetEngine();
}
BENCHMARK(BM_AutopilotRun)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
