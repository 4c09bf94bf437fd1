// The ten player vehicles. Every size and speed comes from content/tuning/VehicleTuning.h; this file
// only lays the parts out around each vehicle's body.
#include "content/enemies/Enemies.h"
#include "content/gameplay/GamePlay.h"
#include "content/tuning/CameraTuning.h"
#include "content/tuning/RoadTuning.h"
#include "content/tuning/VehicleTuning.h"
#include "content/visuals/Dress.h"
#include "content/visuals/Models.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "enemies/ZombiestargetLeft.h"
#include "enemies/ZombiestargetRight.h"
#include "platform/render/TrailRenderer.h"
#include "run/SkidTrail.h"
#include "run/carMuzzleFlash.h"
#include "run/carParticleController.h"
#include "run/playerCarControl.h"

#include <string>

namespace content {
namespace {

using tuning::VehicleSpec;

// The position is relative to the parent, and an empty tag leaves the new object's tag untouched.
rw::GameObject* child(rw::GameObject& parent, const std::string& name, const glm::vec3& at,
                      const std::string& tag = "") {
    rw::GameObject* g = rw::GameObject::create(name, &parent);
    g->transform().setLocalPosition(at);
    if (!tag.empty()) g->setTag(tag);
    return g;
}

rw::BoxCollider* box(rw::GameObject& g, const glm::vec3& centre, const glm::vec3& size, bool trigger) {
    auto* c = g.addComponent<rw::BoxCollider>();
    c->setCenter(centre);
    c->setSize(size);
    c->setIsTrigger(trigger);
    return c;
}

// The order matters: the parts are made first, because playerCarControl and the effect components
// are then given pointers to them. Heights of the parts are relative to the root, which rides at
// kRideHeight rather than on the ground.
void buildVehicle(rw::GameObject& root, const VehicleSpec& v) {
    using namespace tuning;
    const float hw = v.width * 0.5f;
    const float hl = v.length * 0.5f;
    // The body and wheels sit where the look-only showroom model puts them too.
    const visuals::VehicleLayout parts = visuals::vehicleLayout(v);
    const float bodyMid = parts.body.y;
    // These two lines rely on the layout's wheel order, front left, front right, rear left, rear
    // right. Wheel 0 supplies the front axle's z, and wheel 1 the x of the right-hand side.
    const float axle = parts.wheels[0].z;
    const float trackX = parts.wheels[1].x;
    // Turns a height 0.02 above the road surface into the root's space. With the road at 0 and a
    // ride height of 0.5 this is -0.48, which comes out at 0.02 in the world.
    const float onRoad = kRoadTop + 0.02f - kRideHeight;

    root.setTag("Player");
    root.transform().setPosition(glm::vec3(0.f, kRideHeight, 0.f));

    auto* body = root.addComponent<rw::Rigidbody>();
    body->setMass(v.mass);
    // With gravity off and rotation frozen, physics neither pulls the vehicle down nor turns it in
    // a collision; the box below is still solid.
    body->setUseGravity(false);
    body->setConstraints(rw::RigidbodyConstraints::FreezeRotation);
    box(root, glm::vec3(0.f, bodyMid, 0.f), glm::vec3(v.width, v.height, v.length), false);

    child(root, "Body", parts.body);
    std::vector<rw::Ref<rw::GameObject>> wheels;
    for (std::size_t i = 0; i < parts.wheels.size(); ++i) wheels.emplace_back(child(root, visuals::kWheelNames[i], parts.wheels[i]));

    // buildCameraRig uses the same kCamTargetAhead for its starting position, so the two have to
    // stay in step.
    rw::GameObject* camTarget = child(root, "CamTarget", glm::vec3(0.f, 0.f, kCamTargetAhead));
    rw::GameObject* attach = child(root, "ZombieAttach", glm::vec3(0.f, kBodyClearance + v.height, 0.f));

    // Lane targets ride beside the body, two a side, where a leaping zombie latches on.
    const float targetX = hw + kLaneTargetGap;
    const float targetY = bodyMid;
    const std::pair<const char*, glm::vec3> targets[] = {
        {"ZombieTarget_L1", {-targetX, targetY, hl * 0.4f}},  {"ZombieTarget_L2", {-targetX, targetY, -hl * 0.4f}},
        {"ZombieTarget_R1", {targetX, targetY, hl * 0.4f}},   {"ZombieTarget_R2", {targetX, targetY, -hl * 0.4f}},
    };
    for (const auto& [name, at] : targets) {
        // The side's tag comes from the sign of x, not from the name, so a target added to the
        // table is tagged by where it sits.
        rw::GameObject* t = child(root, name, at, at.x < 0.f ? "ZombiePositionLeft" : "ZombiePositionRight");
        auto* sphere = t->addComponent<rw::SphereCollider>();
        sphere->setRadius(kLaneTargetRadius);
        sphere->setIsTrigger(true);
    }

    // The order is fixed by the index used further down: entries 0 and 1, the left side, become
    // BulletPosition1 and 2, and entries 2 and 3, the right side, become BulletPosition3 and 4.
    rw::GameObject* muzzles[] = {
        child(root, "Muzzle_FrontLeft", glm::vec3(-hw, kMuzzleHeight, hl * 0.45f)),
        child(root, "Muzzle_BackLeft", glm::vec3(-hw, kMuzzleHeight, -hl * 0.45f)),
        child(root, "Muzzle_FrontRight", glm::vec3(hw, kMuzzleHeight, hl * 0.45f)),
        child(root, "Muzzle_BackRight", glm::vec3(hw, kMuzzleHeight, -hl * 0.45f)),
    };

    std::vector<rw::Ref<rw::TrailRenderer>> skids;
    for (float side : {-1.f, 1.f}) {
        // The trails start at the rear wheels: the front axle's z is negated, and side mirrors the
        // right wheel's x, so a track of 0.8 gives x = -0.8 and 0.8.
        rw::GameObject* s = child(root, side < 0.f ? "SkidTrail_L" : "SkidTrail_R", glm::vec3(side * trackX, onRoad, -axle));
        auto* trail = s->addComponent<rw::TrailRenderer>();
        trail->time = kSkidTrailTime;
        trail->startWidth = kSkidTrailWidth;
        trail->endWidth = kSkidTrailWidth;
        trail->material = rw::Material::transparentColour(glm::vec4(0.08f, 0.08f, 0.08f, 0.8f));
        // Starts disabled so that no mark is drawn from the moment the vehicle appears;
        // playerCarControl receives the trails through skid_marks.
        trail->setEnabled(false);
        auto* fade = s->addComponent<SkidTrail>();
        fade->persistTime = kSkidPersist;
        fade->fadeDuration = kSkidFade;
        skids.emplace_back(trail);
    }

    rw::GameObject* trigger = child(root, "VehicleTrigger", glm::vec3(0.f));
    // Grows the body's box by the margin on both sides of each axis, so this trigger reaches out
    // past the solid collider in every direction.
    box(*trigger, glm::vec3(0.f, bodyMid, 0.f),
        glm::vec3(v.width + 2.f * kTriggerMargin, v.height + 2.f * kTriggerMargin, v.length + 2.f * kTriggerMargin), true);
    // Half the depth is added so that the zone's rear face meets the nose: with a half length of 2
    // and a depth of 1, it covers z from 2 to 3.
    rw::GameObject* runOver = child(root, "carTrigger", glm::vec3(0.f, 0.f, hl + kRunOverDepth * 0.5f));
    box(*runOver, glm::vec3(0.f, bodyMid, 0.f), glm::vec3(v.width, v.height, kRunOverDepth), true);

    std::vector<rw::Ref<rw::GameObject>> flames;
    // Both flames sit 0.2 behind the tail, halfway between the centre line and the sides, and go
    // to carParticleController below.
    flames.emplace_back(child(root, "NitroFlame_L", glm::vec3(-hw * 0.5f, 0.35f, -hl - 0.2f)));
    flames.emplace_back(child(root, "NitroFlame_R", glm::vec3(hw * 0.5f, 0.35f, -hl - 0.2f)));
    for (const auto& flame : flames) dressNitrousFlame(*flame);

    auto* anim = root.addComponent<rw::Animator>();
    anim->addBool("Idle", true);
    anim->addBool("Left");
    anim->addBool("Right");
    anim->addTrigger("Dead");
    anim->addTrigger("Nitro");

    auto* car = root.addComponent<playerCarControl>();
    car->turnSpeed = v.turnSpeed;
    car->carSpeed = v.carSpeed;
    car->tilt = v.tilt;
    // The limits mirror each other around the road's centre: a laneLimit of 3 gives -3 to 3.
    car->limits = {-v.laneLimit, v.laneLimit};
    car->wheelObjs = wheels;
    car->wheelSpeed = wheelSpinFor(v);
    car->steerAngle = v.steerAngle;
    car->camTarget = camTarget;
    car->skid_marks = skids;
    car->PlayerAnim = anim;
    // Despite the field's name, this is the ZombieAttach point above the body, not the object the
    // vehicle hangs under.
    car->parent = attach;
    car->BulletPosition1 = muzzles[0];
    car->BulletPosition2 = muzzles[1];
    car->BulletPosition3 = muzzles[2];
    car->Bullet1 = leftBulletTemplate();
    car->Bullet2 = rightBulletTemplate();
    car->BulletPosition4 = muzzles[3];

    root.addComponent<carMuzzleFlash>()->timeToWait = kMuzzleFlashTime;
    root.addComponent<carParticleController>()->ObjectsToEnable = flames;
    // The vehicle's index is found by subtracting the table's start from the address of v, so the
    // third entry gives 2. This holds just for a reference into kVehicles itself; passing a copy
    // of a spec would break it.
    visuals::dressVehicle(root, static_cast<int>(&v - tuning::kVehicles.data()), {v.width, v.height, v.length}, v.wheelRadius);
    // Filled as the vehicle appears, before any zombie starts: its own lane targets are in the scene.
    root.addComponent<ZombiestargetLeft>();
    root.addComponent<ZombiestargetRight>();
}

} // namespace

// The list keeps the table's order, so a position in it is also an index into kVehicles. The loop
// takes references because the recipes run later and buildVehicle needs the entry's real address.
std::vector<rw::Template> vehicleTemplates() {
    std::vector<rw::Template> list;
    for (const VehicleSpec& v : tuning::kVehicles)
        list.emplace_back(v.name, [&v](rw::GameObject& root) { buildVehicle(root, v); });
    return list;
}

} // namespace content
