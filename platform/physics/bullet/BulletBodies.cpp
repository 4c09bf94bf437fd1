// A body's settings, kind and the pushes scripts give it.
#include "platform/physics/bullet/BulletWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace rw::bullet {

namespace {

// Bullet treats a mass of zero as static, so a dynamic body's mass is kept above it.
constexpr float kMinMass = 1e-4f;

// Bullet scales velocity by (1 - damping)^dt each step; game drag divides it by 1 + drag dt instead.
float dampingFor(float drag) {
    // Solving (1 - damping)^dt = 1 / (1 + drag dt) for the damping gives the formula below. With
    // drag 1 and a step of 0.02 it is 1 - 1.02^-50, about 0.63, and 0.37^0.02 is again about 1 /
    // 1.02.
    const float dt = Time::kFixedStep;
    if (drag <= 0.f) return 0.f;
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

// Gives 0 for a frozen axis and 1 for a free one, which Bullet multiplies into forces: freezing y
// alone yields (1, 0, 1).
btVector3 factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return btVector3(hasAll(c, x) ? 0.f : 1.f, hasAll(c, y) ? 0.f : 1.f, hasAll(c, z) ? 0.f : 1.f);
}

} // namespace

// Copies the component's settings to the Bullet body, for a plain settings change and as part of
// changeKind(). The velocity is settled first because it is read back and masked further down.
void BulletWorld::configure(BodyState& s) {
    const Rigidbody& rb = *s.owner;
    btRigidBody& b = *s.body;
    settleVelocity(s);
    if (rb.isKinematic()) {
        // Zero mass means infinite mass to Bullet, so contacts cannot push a kinematic body.
        b.setMassProps(0.f, btVector3(0, 0, 0));
    } else {
        const float m = std::max(rb.mass(), kMinMass);
        btVector3 inertia(0, 0, 0);
        if (s.compound->getNumChildShapes() > 0) {
            s.compound->calculateLocalInertia(m, inertia);
        } else {
            // Without colliders there is no shape to derive inertia from, and zero would leave the
            // body unable to turn. A solid ball has 0.4 m r², which for r = 0.5 is 0.1 m.
            inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m); // a ball of half a metre
        }
        b.setMassProps(m, inertia);
    }
    // setMassProps() changes the local inertia; the world-space tensor that torques use must be
    // recomputed from it.
    b.updateInertiaTensor();
    b.setDamping(dampingFor(rb.drag()), dampingFor(rb.angularDrag()));
    using C = RigidbodyConstraints;
    const C c = rb.constraints();
    b.setLinearFactor(factors(c, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    b.setAngularFactor(factors(c, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    // Bullet moves a body by its velocity whatever the factors; a newly frozen axis must stop now.
    b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
    b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
    if (rb.useGravity()) {
        // The flag decides whether Bullet overwrites this body's gravity with the world's, on
        // joining or when the world's changes, so flag and value are set together.
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(toBt(gravity_));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

// Switches between dynamic and kinematic. The body leaves the world before its flags change,
// because Bullet sorts bodies by kind as they are added, and joins again at the end. The
// activation state is forced because the ordinary setter refuses to leave DISABLE_DEACTIVATION,
// which would keep a former kinematic body awake for good.
void BulletWorld::changeKind(BodyState& s) {
    btRigidBody& b = *s.body;
    if (b.isInWorld()) dynamics_->removeRigidBody(&b);
    const bool kinematic = s.owner->isKinematic();
    s.kinematic = kinematic;
    s.velocityPending = false; // whatever it was, it starts from rest
    if (kinematic) {
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    // Kinematic bodies and vehicles stay awake: one moves by script, the other drives itself.
    b.forceActivationState(kinematic || s.vehicle ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.setDeactivationTime(0.f);
    configure(s);
    // Setting the pose to itself also resets Bullet's interpolation pose and velocities, so no
    // motion from the old kind carries over.
    b.setCenterOfMassTransform(b.getWorldTransform());
    // Whether its triggers are looked for or kept in the broadphase follows its kind; the sync's
    // rebuild moves them.
    if (wantsLookup(s) != s.lookedFor) {
        s.shapeDirty = true;
        dirty_ = true;
    }
    join(s);
}

// Bullet places a body by its centre of mass, the game by its object's origin; this converts the
// second to the first, without scale.
btTransform BulletWorld::centerOfMassTransform(const BodyState& s) const {
    const Transform& t = *s.transform;
    const glm::quat r = t.rotation();
    return transformOf(t.position() + r * centerOfMassOf(*s.owner), r);
}

void BulletWorld::settingsChanged(PhysicsId body) {
    if (BodyState* s = bodyOf(body)) configure(*s);
}

void BulletWorld::kindChanged(PhysicsId body) {
    if (BodyState* s = bodyOf(body)) changeKind(*s);
}

void BulletWorld::shapeChanged(PhysicsId id) {
    // Ids start at 1 and index the slots from 0, so id 3 is slots_[2]; 0 means no membership.
    if (id == 0 || id > slots_.size()) return;
    const Slot& slot = slots_[id - 1];
    if (slot.body) slot.body->shapeDirty = true;
    if (slot.collider) slot.collider->shapeDirty = true;
    // Changes are just marked here, so several in a row share one rebuild at the next sync.
    dirty_ = true;
}

void BulletWorld::teleport(PhysicsId body) {
    if (BodyState* s = bodyOf(body)) s->teleport = true;
}

glm::vec3 BulletWorld::velocity(PhysicsId body) const {
    BodyState* s = bodyOf(body);
    if (!s) return glm::vec3(0.f);
    // Settled before reading, as in angularVelocity(), so a pending velocity is not missed.
    settleVelocity(*s);
    return toGlm(s->body->getLinearVelocity());
}

void BulletWorld::setVelocity(PhysicsId body, const glm::vec3& v) {
    btRigidBody* b = dynamicBody(body);
    if (!b) return;
    // Bullet honours frozen axes in forces and contacts only; a velocity written here must too.
    b->setLinearVelocity(toBt(v) * b->getLinearFactor());
    // A sleeping body is not moved by the step, so it must be woken for the new velocity to show.
    b->activate();
}

glm::vec3 BulletWorld::angularVelocity(PhysicsId body) const {
    BodyState* s = bodyOf(body);
    if (!s) return glm::vec3(0.f);
    settleVelocity(*s);
    return toGlm(s->body->getAngularVelocity());
}

void BulletWorld::setAngularVelocity(PhysicsId body, const glm::vec3& w) {
    btRigidBody* b = dynamicBody(body);
    if (!b) return;
    b->setAngularVelocity(toBt(w) * b->getAngularFactor());
    b->activate();
}

// Bullet divides by mass, so the modes that ignore mass multiply by it first: an acceleration of 2
// on a mass of 5 is a force of 10. Forces gather until the step, while impulses change the
// velocity at once. A central push has no lever arm, so no sync is needed.
void BulletWorld::addForce(PhysicsId body, const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = dynamicBody(body);
    if (!b) return;
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    case ForceMode::Acceleration: b->applyCentralForce(f * b->getMass()); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(f * b->getMass()); break;
    }
    b->activate();
}

void BulletWorld::addForceAtPosition(PhysicsId body, const glm::vec3& force, const glm::vec3& worldPoint,
                                     ForceMode mode) {
    if (!dynamicBody(body)) return;
    syncIfDirty(); // the lever arm needs the current centre of mass
    // Looked up again, since the sync runs between the first check and the use.
    btRigidBody* b = dynamicBody(body);
    if (!b) return;
    // The arm runs from the centre of mass in world axes. An arm of (1, 0, 0) with a force of (0,
    // 10, 0) gives a torque of 10 about z.
    const btVector3 arm = toBt(worldPoint) - b->getCenterOfMassPosition();
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force: b->applyForce(f, arm); break;
    case ForceMode::Acceleration: b->applyForce(f * b->getMass(), arm); break;
    case ForceMode::Impulse: b->applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: b->applyImpulse(f * b->getMass(), arm); break;
    }
    b->activate();
}

void BulletWorld::addTorque(PhysicsId body, const glm::vec3& torque, ForceMode mode) {
    if (!dynamicBody(body)) return;
    syncIfDirty(); // the inertia comes from the colliders
    btRigidBody* b = dynamicBody(body);
    if (!b) return;
    const btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
        // Whatever the inertia: scale by the inertia tensor (or its absence, for a frozen axis).
        const btMatrix3x3& inv = b->getInvInertiaTensorWorld();
        // Bullet multiplies torque by the inverse inertia, so the wanted acceleration is
        // multiplied by the inertia first: with inertia 2, an acceleration of 3 needs torque 6. A
        // tensor that cannot be inverted gives no torque.
        const btVector3 scaled = inv.determinant() != 0 ? inv.inverse() * t : btVector3(0, 0, 0);
        if (mode == ForceMode::Acceleration) {
            b->applyTorque(scaled);
        } else {
            b->applyTorqueImpulse(scaled);
        }
        break;
    }
    }
    b->activate();
}

void BulletWorld::refreshCenterOfMass(PhysicsId body) {
    // Nothing is returned; Rigidbody::centerOfMass() reads its own stored value straight after
    // this call.
    if (bodyOf(body)) syncIfDirty();
}

void BulletWorld::sleep(PhysicsId body) {
    btRigidBody* b = dynamicBody(body);
    if (!b) return;
    // Velocities are cleared so the body does not resume its old motion on waking.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet ignores this for a body in DISABLE_DEACTIVATION, so a vehicle held awake stops but
    // does not sleep.
    b->setActivationState(ISLAND_SLEEPING);
}

void BulletWorld::wakeUp(PhysicsId body) {
    // The forced form also reaches kinematic bodies, which activate() skips by default.
    if (BodyState* s = bodyOf(body)) s->body->activate(true);
}

bool BulletWorld::isSleeping(PhysicsId body) const {
    const BodyState* s = bodyOf(body);
    // A body that merely wants to deactivate still counts as awake.
    return s && s->body->getActivationState() == ISLAND_SLEEPING;
}

} // namespace rw::bullet
