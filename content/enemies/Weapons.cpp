// The two bullets with the flash they carry out of the muzzle, and the vehicle's nitrous flames.
#include "content/enemies/Enemies.h"
#include "content/enemies/Parts.h"
#include "content/tuning/GunTuning.h"
#include "content/visuals/ParticlePresets.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Shapes.h"
#include "run/BulletController.h"
#include "run/MuzzleFlashBurst.h"

namespace content {
namespace {

using namespace tuning;

const glm::vec4 kTracer(1.f, 0.85f, 0.35f, 1.f);
const glm::vec4 kFlash(1.f, 0.75f, 0.3f, 1.f);
const glm::vec4 kNitrousBlue(0.35f, 0.65f, 1.f, 1.f);

// Built on the first call and shared by later bullets. The long side lies along x, the axis
// bullets fly on, and the tracer is half as thick as the collider buildBullet adds.
rw::MeshRef tracerMesh() {
    static const rw::MeshRef mesh =
        rw::shapes::box(glm::vec3(kBulletLength, kBulletThickness * 0.5f, kBulletThickness * 0.5f)).build();
    return mesh;
}

// A star of three crossed blades: bright from every side for the few frames it shows.
rw::MeshRef flashMesh() {
    static const rw::MeshRef mesh = [] {
        // Each blade is long on one axis and 0.18 of the size on the other two; the upright one is
        // shorter, at 0.7.
        const float s = kMuzzleFlashSize;
        rw::MeshComposer c;
        c.add(rw::shapes::box({s, s * 0.18f, s * 0.18f}), glm::vec3(0.f), glm::vec4(1.f));
        c.add(rw::shapes::box({s * 0.18f, s * 0.7f, s * 0.18f}), glm::vec3(0.f), glm::vec4(1.f));
        c.add(rw::shapes::box({s * 0.18f, s * 0.18f, s * 0.7f}), glm::vec3(0.f), glm::vec4(1.f));
        return c.build();
    }();
    return mesh;
}

// The cone is turned a quarter about x to lie along z and moved back by half its length, so a
// length of 2 would put its centre at z = -1.
rw::MeshRef flameMesh() {
    static const rw::MeshRef mesh = rw::MeshComposer()
                                        .add(rw::shapes::cone(kNitrousFlameRadius, kNitrousFlameLength, 12),
                                             glm::vec3(0.f, 0.f, -kNitrousFlameLength * 0.5f), glm::vec4(1.f),
                                             rw::euler(-90.f, 0.f, 0.f))
                                        .build();
    return mesh;
}

// Builds both bullets, which differ only in side: it sets the direction the controller is given
// and, through out, the way the sparks fly. Keep the two in agreement.
void buildBullet(rw::GameObject& root, BulletController::BulletMove side) {
    const float out = side == BulletController::BulletMove::left ? -1.f : 1.f;
    root.setTag("Bullets");
    auto* bullet = root.addComponent<BulletController>();
    bullet->Speed = kBulletSpeed;
    bullet->PresentMoveSide = side;

    // Moved by its transform: a kinematic body makes its trigger meet the zombies' bodies.
    auto* body = root.addComponent<rw::Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    auto* box = root.addComponent<rw::BoxCollider>();
    box->setSize(glm::vec3(kBulletLength, kBulletThickness, kBulletThickness));
    // A trigger reports the overlap without pushing the body it meets.
    box->setIsTrigger(true);
    parts::draw(root, tracerMesh(), rw::Material::glow(kTracer));

    // The flash and sparks are children of the bullet, so they move along with it. The flash has
    // its own lifetime, separate from the bullet's.
    rw::GameObject* flash = parts::part(root, "MuzzleFlash", glm::vec3(0.f));
    parts::draw(*flash, flashMesh(), rw::Material::glow(kFlash));
    flash->addComponent<MuzzleFlashBurst>()->lifetime = kMuzzleFlashLife;

    auto* sparks = parts::part(root, "MuzzleSparks", glm::vec3(0.f))->addComponent<rw::ParticleEmitter>();
    sparks->configure(visuals::particles::kMuzzleFlash);
    // Set after configure, so these values hold over anything the preset puts there: the sparks
    // burst once, outward from the gun.
    sparks->looping = false;
    sparks->direction = glm::vec3(out, 0.f, 0.f);
}

} // namespace

rw::Template leftBulletTemplate() {
    return rw::Template("Bullet1", [](rw::GameObject& root) { buildBullet(root, BulletController::BulletMove::left); });
}

rw::Template rightBulletTemplate() {
    return rw::Template("Bullet2", [](rw::GameObject& root) { buildBullet(root, BulletController::BulletMove::right); });
}

// Adds to an existing object and does not create one, so call it once per effect; a second call
// would add another core and emitter.
void dressNitrousFlame(rw::GameObject& effect) {
    rw::GameObject* core = parts::part(effect, "FlameCore", glm::vec3(0.f));
    parts::draw(*core, flameMesh(), rw::Material::glow(kNitrousBlue));
    // The emitter sits on the effect object itself, while the solid core is a child. Looping is
    // left as the preset has it, unlike the one-shot muzzle sparks.
    auto* flame = effect.addComponent<rw::ParticleEmitter>();
    flame->configure(visuals::particles::kNitrousFlame);
}

} // namespace content
