#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/detail/BulletWorld.h"

#include <cmath>

namespace rw {

using physics_detail::BulletWorld;
using physics_detail::toBt;
using physics_detail::toGlm;

Rigidbody::~Rigidbody() { leave(); }

void Rigidbody::onEnable() {
    if (!state_) state_ = BulletWorld::get().add(*this);
}

void Rigidbody::onDisable() { leave(); }
void Rigidbody::onDestroy() { leave(); }

void Rigidbody::leave() {
    if (!state_) return;
    BulletWorld::get().remove(state_);
    state_ = nullptr;
}

void Rigidbody::applySettings() {
    if (state_) BulletWorld::get().configure(*state_);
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

void Rigidbody::setIsKinematic(bool on) {
    if (on == kinematic_) return;
    kinematic_ = on;
    if (state_) BulletWorld::get().changeKind(*state_);
}

glm::vec3 Rigidbody::velocity() const { return state_ ? toGlm(state_->body->getLinearVelocity()) : glm::vec3(0.f); }

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (!state_ || kinematic_) return;
    btRigidBody& b = *state_->body;
    // Bullet honours frozen axes in forces and contacts only; a velocity written here must too.
    b.setLinearVelocity(toBt(v) * b.getLinearFactor());
    b.activate();
}

glm::vec3 Rigidbody::angularVelocity() const {
    return state_ ? toGlm(state_->body->getAngularVelocity()) : glm::vec3(0.f);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (!state_ || kinematic_) return;
    btRigidBody& b = *state_->body;
    b.setAngularVelocity(toBt(w) * b.getAngularFactor());
    b.activate();
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::setPosition(const glm::vec3& p) {
    transform().setPosition(p);
    if (state_) state_->teleport = true;
}

void Rigidbody::setRotation(const glm::quat& r) {
    transform().setRotation(r);
    if (state_) state_->teleport = true;
}

void Rigidbody::movePosition(const glm::vec3& p) { transform().setPosition(p); }
void Rigidbody::moveRotation(const glm::quat& r) { transform().setRotation(r); }

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (!state_ || kinematic_) return;
    btRigidBody& b = *state_->body;
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    case ForceMode::Acceleration: b.applyCentralForce(f * b.getMass()); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(f * b.getMass()); break;
    }
    b.activate();
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!state_ || kinematic_) return;
    BulletWorld::get().syncIfDirty(); // the lever arm needs the current centre of mass
    btRigidBody& b = *state_->body;
    const btVector3 arm = toBt(worldPoint) - b.getCenterOfMassPosition();
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force: b.applyForce(f, arm); break;
    case ForceMode::Acceleration: b.applyForce(f * b.getMass(), arm); break;
    case ForceMode::Impulse: b.applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: b.applyImpulse(f * b.getMass(), arm); break;
    }
    b.activate();
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (!state_ || kinematic_) return;
    BulletWorld::get().syncIfDirty(); // the inertia comes from the colliders
    btRigidBody& b = *state_->body;
    const btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
        // Whatever the inertia: scale by the inertia tensor (or its absence, for a frozen axis).
        const btMatrix3x3& inv = b.getInvInertiaTensorWorld();
        const btVector3 scaled = inv.determinant() != 0 ? inv.inverse() * t : btVector3(0, 0, 0);
        if (mode == ForceMode::Acceleration) {
            b.applyTorque(scaled);
        } else {
            b.applyTorqueImpulse(scaled);
        }
        break;
    }
    }
    b.activate();
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!state_ || kinematic_) return;
    const glm::vec3 c = worldCenterOfMass();
    const float distance = glm::length(c - centre);
    if (radius > 0.f && distance > radius) return;
    glm::vec3 dir = c - (centre - glm::vec3(0.f, upwardsModifier, 0.f));
    const float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : glm::vec3(0.f, 1.f, 0.f);
    const float scale = radius > 0.f ? 1.f - distance / radius : 1.f;
    addForce(dir * (force * scale), mode);
}

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    explicitCenterOfMass_ = true;
    if (local == centerOfMass_) return;
    centerOfMass_ = local;
    if (state_) {
        state_->shapeDirty = true;
        BulletWorld::get().markDirty();
    }
}

void Rigidbody::resetCenterOfMass() {
    explicitCenterOfMass_ = false;
    if (state_) {
        state_->shapeDirty = true;
        BulletWorld::get().markDirty();
    }
}

glm::vec3 Rigidbody::centerOfMass() const {
    if (state_) BulletWorld::get().syncIfDirty();
    return centerOfMass_;
}

glm::vec3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }

void Rigidbody::sleep() {
    if (!state_ || kinematic_) return;
    btRigidBody& b = *state_->body;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (state_) state_->body->activate(true);
}

bool Rigidbody::isSleeping() const { return state_ && state_->body->getActivationState() == ISLAND_SLEEPING; }

} // namespace rw
