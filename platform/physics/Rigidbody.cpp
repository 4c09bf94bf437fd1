/*
 * Keeps a body's settings and passes motion requests to its counterpart in the physics world.
 * Settings are stored here and survive leaving the world; velocities live in the world, so without
 * an id they read as zero and writes, forces and torques are dropped. Pose goes through the
 * object's transform, which the world reads when it next looks.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsBackend.h"

#include <cmath>

namespace rw {

PhysicsId Rigidbody::join(PhysicsBackend& world) { return world.add(*this); }

void Rigidbody::applySettings() {
    if (physicsId()) backend().settingsChanged(physicsId());
}

void Rigidbody::setMass(float kg) {
    if (kg == mass_) return;
    mass_ = kg;
    applySettings();
}

void Rigidbody::setDrag(float drag) {
    if (drag == drag_) return;
    drag_ = drag;
    applySettings();
}

void Rigidbody::setAngularDrag(float drag) {
    if (drag == angularDrag_) return;
    angularDrag_ = drag;
    applySettings();
}

void Rigidbody::setUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    applySettings();
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    if (c == constraints_) return;
    constraints_ = c;
    applySettings();
}

// The kind has its own notice, not applySettings(), because the world must also change how the
// body meets others.
void Rigidbody::setIsKinematic(bool on) {
    if (on == kinematic_) return;
    kinematic_ = on;
    if (physicsId()) backend().kindChanged(physicsId());
}

glm::vec3 Rigidbody::velocity() const { return physicsId() ? backend().velocity(physicsId()) : glm::vec3(0.f); }

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (physicsId() && !kinematic_) backend().setVelocity(physicsId(), v);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return physicsId() ? backend().angularVelocity(physicsId()) : glm::vec3(0.f);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (physicsId() && !kinematic_) backend().setAngularVelocity(physicsId(), w);
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

// The transform is written first and the teleport flagged after it; without the flag the world
// would take the change for travel.
void Rigidbody::setPosition(const glm::vec3& p) {
    transform().setPosition(p);
    if (physicsId()) backend().teleport(physicsId());
}

void Rigidbody::setRotation(const glm::quat& r) {
    transform().setRotation(r);
    if (physicsId()) backend().teleport(physicsId());
}

// With no teleport notice, the next step sees the gap between old and new pose as movement.
void Rigidbody::movePosition(const glm::vec3& p) { transform().setPosition(p); }
void Rigidbody::moveRotation(const glm::quat& r) { transform().setRotation(r); }

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (physicsId() && !kinematic_) backend().addForce(physicsId(), force, mode);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (physicsId() && !kinematic_) backend().addForceAtPosition(physicsId(), force, worldPoint, mode);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (physicsId() && !kinematic_) backend().addTorque(physicsId(), torque, mode);
}

// For example, force 100 and radius 10 at the origin, with the centre of mass at (4, 0, 0): the
// distance is 4, the scale 0.6 and the push 60 along x. With an upwards modifier of 3 the
// direction becomes (0.8, 0.6, 0) and the push (48, 36, 0).
void Rigidbody::addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!physicsId() || kinematic_) return;
    const glm::vec3 c = worldCenterOfMass();
    const float distance = glm::length(c - centre);
    // Range and fall-off use the true centre; the upwards modifier bends the direction alone.
    if (radius > 0.f && distance > radius) return;
    glm::vec3 dir = c - (centre - glm::vec3(0.f, upwardsModifier, 0.f));
    const float len = glm::length(dir);
    // A body right at the lowered centre has no direction to normalise, so it is pushed straight
    // up instead of dividing by zero.
    dir = len > 1e-6f ? dir / len : glm::vec3(0.f, 1.f, 0.f);
    const float scale = radius > 0.f ? 1.f - distance / radius : 1.f;
    addForce(dir * (force * scale), mode);
}

void Rigidbody::centerOfMassMoved() {
    if (physicsId()) backend().shapeChanged(physicsId());
}

// The flag is set before the comparison, so passing the value already computed still pins it
// against later collider changes.
void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    explicitCenterOfMass_ = true;
    if (local == centerOfMass_) return;
    centerOfMass_ = local;
    centerOfMassMoved();
}

// The old value stays in centerOfMass_ until the world notes a new one.
void Rigidbody::resetCenterOfMass() {
    explicitCenterOfMass_ = false;
    centerOfMassMoved();
}

// The refresh may write centerOfMass_ through the back end, so the member must be read after it.
glm::vec3 Rigidbody::centerOfMass() const {
    if (physicsId()) backend().refreshCenterOfMass(physicsId());
    return centerOfMass_;
}

// Rotated but not scaled, to match the frame of centerOfMass(): position (1, 0, 0), a quarter turn
// about y and a local centre of (0, 0, 1) give (2, 0, 0).
glm::vec3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }

void Rigidbody::sleep() {
    if (physicsId() && !kinematic_) backend().sleep(physicsId());
}

void Rigidbody::wakeUp() {
    if (physicsId()) backend().wakeUp(physicsId());
}

bool Rigidbody::isSleeping() const { return physicsId() && backend().isSleeping(physicsId()); }

} // namespace rw
