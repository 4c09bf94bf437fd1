// The visibility pass of a headless frame in a real run of "GamePlay" (the autopilot driving and
// playing again, some 300 renderers in the scene), against its floor: a plain loop that tests the
// same renderers' world boxes, worked out beforehand into one array, against the same cameras'
// view volumes. Both run the same game frame by frame and time only their own part of the frame,
// so the ratio of the two is the result. The pass's share of the whole frame is a counter.
#include "app/Autopilot.h"
#include "content/BuildList.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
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

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Stands in the frame loop where the render system stands, and times what it is asked to.
struct TimedDrawStep : rw::System {
    bool floorOnly = false;
    double timed = 0.0;
    double floorTimed = 0.0;
    double extra = 0.0;
    std::size_t renderers = 0;
    std::size_t moved = 0; // meshes whose world pose changed since the last frame
    std::unordered_map<const rw::MeshRenderer*, std::uint64_t> poses;
    std::vector<rw::Bounds> boxes;
    std::vector<std::uint8_t> visible;

    void render() override {
        if (!floorOnly) {
            const auto t0 = Clock::now();
            rw::RenderSystem::get().render();
            timed = seconds(Clock::now() - t0);
            // The floor again on this very frame, after the pass: on a busy machine a ratio taken
            // frame by frame holds where two separate runs drift apart.
            const auto t1 = Clock::now();
            floorTimed = timeFloor();
            extra = seconds(Clock::now() - t1); // not part of the game's frame
            return;
        }
        timed = timeFloor();
        rw::RenderSystem::get().render(); // the game goes on as it would
    }

    double timeFloor() {
        const rw::SceneFrame frame = rw::RenderSystem::get().collect(rw::Screen::width(), rw::Screen::height());
        gatherBoxes(frame);
        const auto t0 = Clock::now();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            bool seen = false;
            for (const auto& c : frame.cameras) seen = seen || c.frustum.intersects(boxes[i]);
            visible[i] = seen;
        }
        benchmark::DoNotOptimize(visible.data());
        return seconds(Clock::now() - t0);
    }

    void gatherBoxes(const rw::SceneFrame& frame) {
        boxes.clear();
        moved = 0;
        std::unordered_map<const rw::MeshRenderer*, std::uint64_t> now;
        for (const rw::MeshRenderer* r : frame.meshes) {
            const std::uint64_t pose = r->gameObject().transform().worldVersion();
            const auto was = poses.find(r);
            if (was == poses.end() || was->second != pose) ++moved;
            now.emplace(r, pose);
            boxes.push_back(r->worldBounds());
        }
        poses.swap(now);
        for (const rw::ParticleEmitter* e : frame.particles) {
            rw::Bounds b = rw::Bounds::none();
            for (const auto& p : e->particles()) b.include(e->worldPosition(p));
            boxes.push_back(b);
        }
        for (const rw::TrailRenderer* t : frame.trails) {
            rw::Bounds b = rw::Bounds::none();
            for (const auto& p : t->points()) b.include(p.position);
            boxes.push_back(b);
        }
        for (const rw::TextMesh* t : frame.texts) {
            const glm::vec3 at = t->gameObject().transform().position();
            boxes.push_back(rw::Bounds{at - glm::vec3(t->characterSize), at + glm::vec3(t->characterSize)});
        }
        visible.resize(boxes.size());
        renderers = boxes.size();
    }
};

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
    TimedDrawStep step;
    step.floorOnly = floorOnly;
    w.addSystem(&step);
    pilot.replay = true;
    content::installBuildList();
    rw::SceneManager::loadNow(rw::SceneManager::indexOf("GamePlay"));
    for (long i = 0; i < kWarmUpFrames; ++i) rw::FrameLoop::step(kFrame);

    double timed = 0.0, whole = 0.0, renderers = 0.0, moved = 0.0, floorTimed = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rw::FrameLoop::step(kFrame);
        whole += seconds(Clock::now() - t0) - step.extra;
        timed += step.timed;
        floorTimed += step.floorTimed;
        renderers += static_cast<double>(step.renderers);
        moved += static_cast<double>(step.moved);
        state.SetIterationTime(step.timed);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = timed / frames * 1e6;
    state.counters["share_of_frame"] = timed / std::max(whole, 1e-12);
    if (!floorOnly) state.counters["times_floor_same_frames"] = timed / std::max(floorTimed, 1e-12);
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
