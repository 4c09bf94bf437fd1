// The blood pool a run-over zombie leaves on the road and the splash a bullet hit throws.
#include "content/enemies/Enemies.h"
#include "content/enemies/Parts.h"
#include "content/tuning/RoadTuning.h"
#include "content/tuning/VehicleTuning.h"
#include "content/tuning/ZombieTuning.h"
#include "content/visuals/ParticlePresets.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Shapes.h"
#include "run/Destroy.h"

#include <cmath>

namespace content {
namespace {

using namespace tuning;

const glm::vec4 kBloodRed(0.42f, 0.01f, 0.02f, 1.f);

// The pool is cloned at the vehicle's run-over volume, which rides at the vehicle's height; the
// stain itself lies on the road.
constexpr float kPoolDrop = kRoadTop + 0.015f - kRideHeight;

rw::MeshRef poolMesh() {
    static const rw::MeshRef mesh = [] {
        rw::MeshComposer c;
        c.add(rw::shapes::cylinder(kBloodPoolRadius, 0.02f, 20), glm::vec3(0.f), glm::vec4(1.f));
        // A few drops around the pool, so it reads as a splatter rather than a disc.
        for (int i = 0; i < 6; ++i) {
            const float a = 1.05f * static_cast<float>(i) + 0.3f;
            const float r = kBloodPoolRadius * (1.15f + 0.12f * static_cast<float>(i % 3));
            c.add(rw::shapes::cylinder(0.12f + 0.03f * static_cast<float>(i % 2), 0.02f, 10),
                  glm::vec3(std::cos(a) * r, 0.f, std::sin(a) * r), glm::vec4(1.f));
        }
        return c.build();
    }();
    return mesh;
}

rw::MeshRef splashMesh() {
    static const rw::MeshRef mesh = [] {
        rw::MeshComposer c;
        const float s = kBloodSplashSize;
        for (int i = 0; i < 7; ++i) {
            const float a = 0.9f * static_cast<float>(i);
            c.add(rw::shapes::box(glm::vec3(s * 0.22f)),
                  glm::vec3(std::cos(a) * s * 0.4f, std::sin(a * 1.7f) * s * 0.3f, std::sin(a) * s * 0.4f), glm::vec4(1.f));
        }
        return c.build();
    }();
    return mesh;
}

} // namespace

rw::Template bloodPoolTemplate() {
    return rw::Template("BloodPool", [](rw::GameObject& root) {
        rw::GameObject* stain = parts::part(root, "Stain", {0.f, kPoolDrop, 0.f});
        parts::draw(*stain, poolMesh(), rw::Material::opaque(kBloodRed));
        auto* spray = parts::part(root, "Spray", {0.f, kPoolDrop + 0.4f, 0.f})->addComponent<rw::ParticleEmitter>();
        spray->configure(visuals::particles::kBlood);
        spray->looping = false;
        root.addComponent<Destroy>()->lifetime = kBloodPoolLifetime;
    });
}

rw::Template bloodSplashTemplate() {
    return rw::Template("BloodSplash", [](rw::GameObject& root) {
        rw::Material m = rw::Material::opaque(kBloodRed * 1.4f);
        m.lit = false;
        parts::draw(*parts::part(root, "Drops", glm::vec3(0.f)), splashMesh(), m);
    });
}

} // namespace content
