// Wheels: every body with wheel colliders below it drives as one Bullet raycast vehicle.
#include "platform/physics/bullet/BulletWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/bullet/BulletRays.h"
#include "platform/physics/bullet/BulletShapes.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace rw::bullet {

namespace {
// Floor for the chassis mass that syncVehicle divides by, so a massless body does not give
// infinite stiffness.
constexpr float kMinMass = 1e-4f;
} // namespace

// Builds the vehicle anew from the body's wheel list, since its wheels are numbered by the order
// of addWheel. syncVehicle calls it when vehicleDirty is set and fills in the live settings
// straight after.
void BulletWorld::rebuildVehicle(BodyState& s) {
    // The vehicle holds a raw pointer to the raycaster, so it goes first.
    s.vehicle.reset();
    s.raycaster.reset();
    s.vehicleDirty = false;
    // Creation order fixes the wheel numbers whatever order the wheels were attached in, and
    // position i here becomes wheel i in Bullet.
    std::sort(s.wheels.begin(), s.wheels.end(),
              [](const WheelState* a, const WheelState* b) { return a->order < b->order; });
    const bool kinematic = s.owner->isKinematic();
    if (s.wheels.empty()) {
        // Undoes the DISABLE_DEACTIVATION an earlier vehicle left, which a plain
        // setActivationState would not replace.
        if (!kinematic) s.body->forceActivationState(ACTIVE_TAG);
        return;
    }
    s.raycaster = std::make_unique<WheelRaycaster>(*dynamics_, *s.body);
    btRaycastVehicle::btVehicleTuning tuning;
    s.vehicle = std::make_unique<btRaycastVehicle>(tuning, s.body.get(), s.raycaster.get());
    s.vehicle->setCoordinateSystem(0, 1, 2);
    for (std::size_t i = 0; i < s.wheels.size(); ++i) {
        const WheelCollider& wc = *s.wheels[i]->owner;
        const float rest = std::max(0.f, wc.suspensionDistance());
        // The axle points to the wheel's left so that Bullet's wheel frame matches the object's.
        btWheelInfo& info = s.vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0), rest,
                                                std::max(wc.radius(), kMinExtent), tuning, false);
        // Until a step casts the wheel's ray, a pose is worked out with the suspension fully
        // extended.
        info.m_raycastInfo.m_suspensionLength = rest;
        info.m_raycastInfo.m_isInContact = false;
        info.m_raycastInfo.m_groundObject = nullptr;
        s.wheels[i]->index = static_cast<int>(i);
    }
    // Engine force set on the vehicle does not wake a sleeping body, so a body with wheels is kept
    // from sleeping.
    s.body->forceActivationState(DISABLE_DEACTIVATION);
}

// Copies each wheel's settings into Bullet afresh, so a changed spring or steer angle needs no
// rebuild; only a changed set of wheels does.
void BulletWorld::syncVehicle(BodyState& s) {
    if (s.vehicleDirty) rebuildVehicle(s);
    if (!s.vehicle) return;
    const GameObject& chassis = s.owner->gameObject();
    // Bullet's suspension forces are per unit of chassis mass.
    const float mass = std::max(s.owner->mass(), kMinMass);
    const glm::vec3 com = centerOfMassOf(*s.owner);
    for (std::size_t i = 0; i < s.wheels.size(); ++i) {
        const WheelCollider& wc = *s.wheels[i]->owner;
        const RelativePose pose = relativePose(wc.gameObject(), &chassis);
        const int index = static_cast<int>(i);
        btWheelInfo& info = s.vehicle->getWheelInfo(index);
        const float radius = std::max(wc.radius(), kMinExtent);
        const float travel = std::max(0.f, wc.suspensionDistance());
        // Bullet measures from the centre of mass, not the object's origin: a wheel centre at (1,
        // 0, 2) with the centre of mass at (0, -0.5, 0) connects at (1, 0.5, 2).
        info.m_chassisConnectionPointCS = toBt(glm::vec3(pose.matrix * glm::vec4(wc.center(), 1.f)) - com);
        info.m_wheelDirectionCS = toBt(pose.rotation * glm::vec3(0, -1, 0));
        info.m_wheelAxleCS = toBt(pose.rotation * glm::vec3(-1, 0, 0));
        info.m_suspensionRestLength1 = travel;
        // Bullet wants this one in centimetres: 0.3 of travel becomes 30.
        info.m_maxSuspensionTravelCm = travel * 100.f;
        info.m_wheelsRadius = radius;
        info.m_suspensionStiffness = wc.spring() / mass;
        info.m_wheelsDampingCompression = wc.damper() / mass;
        info.m_wheelsDampingRelaxation = wc.damper() / mass;
        info.m_frictionSlip = wc.friction();
        info.m_maxSuspensionForce = 1e9f;
        s.vehicle->setSteeringValue(glm::radians(wc.steerAngle()), index);
        // Torque over radius is the force at the tyre: 300 on a radius of 0.3 pushes with 1000.
        s.vehicle->applyEngineForce(wc.motorTorque() / radius, index);
        // Bullet brakes with an impulse per step.
        s.vehicle->setBrake(std::max(0.f, wc.brakeTorque()) / radius * Time::kFixedStep, index);
    }
}

// Null for id 0, an id out of range, a removed wheel, one with no body, or one whose vehicle is
// not built yet. The result points into the vehicle, so a rebuild invalidates it.
const btWheelInfo* BulletWorld::wheelInfo(PhysicsId wheel) const {
    const WheelState* s = wheel && wheel <= slots_.size() ? slots_[wheel - 1].wheel : nullptr;
    if (!s || !s->body || !s->body->vehicle || s->index < 0) return nullptr;
    return &s->body->vehicle->getWheelInfo(s->index);
}

// Syncs first so that pending changes show in the pose. On false, position and rotation are left
// untouched.
bool BulletWorld::wheelPose(PhysicsId wheel, glm::vec3& position, glm::quat& rotation) {
    syncIfDirty();
    if (!wheelInfo(wheel)) return false;
    const WheelState& w = *slots_[wheel - 1].wheel;
    btRaycastVehicle& v = *w.body->vehicle;
    // Works from the chassis's current pose rather than Bullet's interpolated one.
    v.updateWheelTransform(w.index, false);
    const btTransform& t = v.getWheelTransformWS(w.index);
    position = toGlm(t.getOrigin());
    rotation = glm::normalize(toGlm(t.getRotation()));
    return true;
}

bool BulletWorld::wheelGrounded(PhysicsId wheel) const {
    const btWheelInfo* info = wheelInfo(wheel);
    return info && info->m_raycastInfo.m_isInContact;
}

float BulletWorld::wheelSpin(PhysicsId wheel) const {
    const btWheelInfo* info = wheelInfo(wheel);
    if (!info) return 0.f;
    // Bullet stores the last step's spin already decayed by its 1 % free-wheel damping; a wheel on
    // the ground turned the full amount.
    return info->m_raycastInfo.m_isInContact ? info->m_deltaRotation / 0.99f : info->m_deltaRotation;
}

} // namespace rw::bullet
