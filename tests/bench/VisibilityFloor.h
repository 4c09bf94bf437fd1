#pragma once
// The visibility pass's floor: a plain loop over flat arrays that works out again the world boxes
// of the meshes that moved, makes the particle streams', trails' and texts' boxes, and tests every
// box against the same cameras' view volumes. Handed the frame the render system would draw, it
// does what any pass over the same renderers must. TimedDrawStep stands where the render system
// stands in the frame loop and times the pass and, on the same frame, this floor.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/DrawRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Screen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;
inline double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct VisibilityFloor {
    std::size_t renderers = 0;
    double cullTimed = 0.0;
    std::size_t moved = 0; // meshes whose world pose changed since the last frame
    struct LastBox {
        rw::Bounds box;
        std::uint64_t pose = 0;
        const rw::Mesh* mesh = nullptr;
    };
    std::unordered_map<const rw::MeshRenderer*, LastBox> lastBoxes;
    std::vector<const rw::Mesh*> meshes;
    std::vector<const rw::Transform*> transforms;
    std::vector<std::uint64_t> poses;
    std::vector<rw::Bounds> boxes; // the meshes', then the particle streams', trails' and texts'
    std::vector<std::uint8_t> visible;

    // The plain loop: every mesh's box worked out again when its pose changed (its world matrix
    // too, when nothing read it since it moved) or taken as it was, every particle stream's and
    // trail's box made, then each box against the view volumes. What it is handed is gathered
    // beforehand into flat arrays. The same loop over the boxes alone is timed too (cullTimed).
    double time() {
        const rw::SceneFrame frame = rw::RenderSystem::get().collect(rw::Screen::width(), rw::Screen::height());
        gather(frame);
        const auto t0 = Clock::now();
        moved = 0;
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            const std::uint64_t pose = transforms[i]->worldVersion();
            if (pose != poses[i]) {
                boxes[i] = meshes[i]->bounds().transformed(transforms[i]->localToWorld());
                poses[i] = pose;
                ++moved;
            }
        }
        std::size_t b = meshes.size();
        for (const rw::ParticleEmitter* e : frame.particles) boxes[b++] = particleBox(*e);
        for (const rw::TrailRenderer* t : frame.trails) boxes[b++] = trailBox(*t);
        for (const rw::TextMesh* t : frame.texts) {
            const glm::vec3 at = t->gameObject().transform().position();
            boxes[b++] = rw::Bounds{at - glm::vec3(t->characterSize), at + glm::vec3(t->characterSize)};
        }
        cull(frame);
        const auto t1 = Clock::now();
        cull(frame);
        cullTimed = seconds(Clock::now() - t1);
        keep(frame);
        return seconds(t1 - t0);
    }

    void cull(const rw::SceneFrame& frame) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            bool seen = false;
            for (const auto& c : frame.cameras) seen = seen || c.frustum.intersects(boxes[i]);
            visible[i] = seen;
        }
        benchmark::DoNotOptimize(visible.data());
    }

    static rw::Bounds particleBox(const rw::ParticleEmitter& e) {
        rw::Bounds b = rw::Bounds::none();
        if (e.particles().empty()) return b;
        const glm::mat4 toWorld = e.worldSpace ? glm::mat4(1.f) : e.gameObject().transform().localToWorld();
        float size = 0.f;
        for (const auto& p : e.particles()) {
            b.include(e.worldSpace ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1.f)));
            size = std::max(size, e.sizeOf(p));
        }
        b.min -= glm::vec3(size);
        b.max += glm::vec3(size);
        return b;
    }

    static rw::Bounds trailBox(const rw::TrailRenderer& t) {
        rw::Bounds b = rw::Bounds::none();
        for (const auto& p : t.points()) b.include(p.position);
        return b;
    }

    // Each mesh's last box and the pose it was made for, from the frame before.
    void gather(const rw::SceneFrame& frame) {
        meshes.clear();
        transforms.clear();
        poses.clear();
        boxes.clear();
        for (const rw::MeshRenderer* r : frame.meshes) {
            if (!r->mesh) continue;
            meshes.push_back(r->mesh.get());
            transforms.push_back(&r->gameObject().transform());
            const auto was = lastBoxes.find(r);
            const bool known = was != lastBoxes.end() && was->second.mesh == r->mesh.get();
            poses.push_back(known ? was->second.pose : 0);
            boxes.push_back(known ? was->second.box : rw::Bounds::none());
        }
        boxes.resize(boxes.size() + frame.particles.size() + frame.trails.size() + frame.texts.size());
        visible.resize(boxes.size());
        renderers = boxes.size();
    }

    void keep(const rw::SceneFrame& frame) {
        std::unordered_map<const rw::MeshRenderer*, LastBox> now;
        std::size_t i = 0;
        for (const rw::MeshRenderer* r : frame.meshes) {
            if (!r->mesh) continue;
            now.emplace(r, LastBox{boxes[i], poses[i], meshes[i]});
            ++i;
        }
        lastBoxes.swap(now);
    }
};

// Stands in the frame loop where the render system stands, and times what it is asked to.
struct TimedDrawStep : rw::System {
    bool floorOnly = false;
    double timed = 0.0;
    double floorTimed = 0.0;
    double extra = 0.0;
    double particlesTimed = 0.0;
    VisibilityFloor floor;

    void render() override {
        if (!floorOnly) {
            rw::RenderSystem& rs = rw::RenderSystem::get();
            // Moving the particles on is part of the drawing step but not of the pass: its own
            // figure. Putting the lists in order, which comes before it, is the pass's.
            const auto t0 = Clock::now();
            rw::DrawRegistry::get().settle();
            const auto tp = Clock::now();
            rs.simulateParticles(rw::Time::deltaTime());
            const auto t1 = Clock::now();
            rs.findRendered(rw::Screen::width(), rw::Screen::height());
            const auto t2 = Clock::now();
            particlesTimed = seconds(t1 - tp);
            timed = seconds(tp - t0) + seconds(t2 - t1);
            rs.draw();
            // The floor again on this very frame, after the pass: on a busy machine a ratio taken
            // frame by frame holds where two separate runs drift apart.
            const auto tf = Clock::now();
            floorTimed = floor.time();
            extra = seconds(Clock::now() - tf); // not part of the game's frame
            return;
        }
        timed = floor.time();
        rw::RenderSystem::get().render(); // the game goes on as it would
    }
    // What the render system forgets with the world, and the floor's boxes of the world before.
    void onReset() override {
        rw::RenderSystem::get().onReset();
        floor = VisibilityFloor{};
    }
};

} // namespace bench
