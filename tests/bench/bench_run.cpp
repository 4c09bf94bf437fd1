// A 300-second headless run of "GamePlay" with scripted steering that aims for the gaps between the
// wrecks ahead, and the four guns fired a few times a second. Reports simulated seconds per wall-clock second and the process's peak memory.
#include "ScriptedSteering.h"
#include "content/BuildList.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"
#include "run/GameController.h"
#include "run/playerCarControl.h"
#include "runui/Kel_IngameUiControl.h"
#include "state/Keys.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

namespace {

// Builds a fresh engine with input, interface, physics and sound systems but no render system,
// loads the scene and steps it at a fixed 1/60 s as fast as the machine allows. Results are copied
// out of the live world into locals, which become counters once the loop ends, before the last
// reset.
constexpr double kRunSeconds = 300.0;
constexpr double kFrame = 1.0 / 60.0;

void BM_GamePlayRun(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0;
    float distance = 0.f, health = 0.f;
    bool alive = false;
    for (auto _ : state) {
        rw::resetEngine();
        rw::World& w = rw::World::get();
        w.addSystem(&rw::InputState::get());
        w.addSystem(&rw::UiSystem::get());
        w.addSystem(&rw::PhysicsSystem::get());
        w.addSystem(&rw::SoundLog::system());
        rw::Settings::setInt(Keys::location, 0);
        content::installBuildList();
        // The clock starts after the engine setup, so the measured time covers loading the scene
        // and stepping it.
        const auto begin = std::chrono::steady_clock::now();
        rw::SceneManager::loadNow(rw::SceneManager::indexOf("GamePlay"));
        // 300 / (1/60) gives 18000 steps; the count is fixed, so a run whose car stops early still
        // steps to the end.
        const long frames = static_cast<long>(kRunSeconds / kFrame);
        for (long i = 0; i < frames; ++i) {
            bench::steerAndFire(i);
            rw::FrameLoop::step(kFrame);
        }
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        simulated = rw::Time::time();
        // Without a car, distance and health stay 0 and alive stays false.
        if (playerCarControl* car = playerCarControl::Static.get()) {
            // Distance is the car's final z coordinate, not the length of the path it drove.
            distance = car->transform().position().z;
            health = car->health;
            alive = car->presentstate == playerCarControl::PlayercarStates::move;
        }
        state.SetIterationTime(wall);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The lower bound on wall keeps the division finite.
    state.counters["sim_s_per_wall_s"] = simulated / std::max(wall, 1e-9);
    // Linux gives ru_maxrss in KiB, so 204800 reads as 200 MiB; it is the peak of the whole
    // process, setup included.
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["distance"] = distance;
    state.counters["alive_at_end"] = alive ? 1.0 : 0.0;
    state.counters["health_at_end"] = health;
    rw::resetEngine();
}
// Manual time makes the reported time the wall value passed to SetIterationTime.
BENCHMARK(BM_GamePlayRun)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
