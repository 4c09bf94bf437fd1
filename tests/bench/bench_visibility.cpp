// The visibility pass of a headless frame in a real run of "GamePlay" (the autopilot driving and
// playing again, some 300 renderers in the scene), against its floor: a plain loop over flat
// arrays that works out again the world boxes of the meshes that moved, makes the particle streams'
// boxes, and tests every box against the same cameras' view volumes. Both run the same game frame by frame and time only their own part of the frame,
// so the ratio of the two is the result. The pass's share of the whole frame is a counter. Moving
// the particles on, which the drawing step does first, is not the pass: it is timed on its own.
#include "VisibilityFloor.h"
#include "app/Autopilot.h"
#include "content/BuildList.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/DrawRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr long kWarmUpFrames = 600; // 10 s in: traffic, zombies, bullets and scenery about
constexpr long kMeasuredFrames = 6000;

void runFrames(benchmark::State& state, bool floorOnly) {
    rw::resetEngine();
    rw::World& w = rw::World::get();
    app::Autopilot& pilot = app::Autopilot::get();
    w.addSystem(&pilot);
    w.addSystem(&rw::InputState::get());
    w.addSystem(&rw::UiSystem::get());
    w.addSystem(&rw::PhysicsSystem::get());
    w.addSystem(&rw::SoundLog::system());
    w.addSystem(&rw::SettingsCommit::get());
    w.removeSystem(&rw::RenderSystem::get());
    bench::TimedDrawStep step;
    step.floorOnly = floorOnly;
    w.addSystem(&step);
    pilot.replay = true;
    content::installBuildList();
    rw::SceneManager::loadNow(rw::SceneManager::indexOf("GamePlay"));
    for (long i = 0; i < kWarmUpFrames; ++i) rw::FrameLoop::step(kFrame);

    double timed = 0.0, whole = 0.0, renderers = 0.0, moved = 0.0, floorTimed = 0.0, particles = 0.0, culls = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rw::FrameLoop::step(kFrame);
        whole += bench::seconds(Clock::now() - t0) - step.extra;
        timed += step.timed;
        floorTimed += step.floorTimed;
        particles += step.particlesTimed;
        culls += step.floor.cullTimed;
        renderers += static_cast<double>(step.floor.renderers);
        moved += static_cast<double>(step.floor.moved);
        state.SetIterationTime(step.timed);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = timed / frames * 1e6;
    state.counters["share_of_frame"] = timed / std::max(whole, 1e-12);
    // The floor's culling alone, as the floor was before it worked out the boxes itself.
    state.counters["cull_only_us_per_frame"] = culls / frames * 1e6;
    if (!floorOnly) {
        // Taken after the pass, so the floor finds world matrices the pass worked out already.
        state.counters["times_floor_same_frames"] = timed / std::max(floorTimed, 1e-12);
        state.counters["times_cull_only_same_frames"] = timed / std::max(culls, 1e-12);
        state.counters["particle_sim_us_per_frame"] = particles / frames * 1e6;
    }
    if (floorOnly) {
        state.counters["renderers"] = renderers / frames;
        // What the pass works out again each frame and the floor is handed: the boxes of meshes
        // that moved (new ones included).
        state.counters["moved_meshes"] = moved / frames;
    }
    pilot.replay = false;
    w.removeSystem(&step);
    w.addSystem(&rw::RenderSystem::get());
    rw::resetEngine();
}

void BM_Visibility(benchmark::State& state) { runFrames(state, false); }
void BM_VisibilityFloor(benchmark::State& state) { runFrames(state, true); }

BENCHMARK(BM_Visibility)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VisibilityFloor)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
