/*
 * Mirrors game components into a Bullet world, steps it, and carries the results back. Registering
 * or removing a component changes its record and marks the world dirty; shapes are built later, in
 * sync, which gives colliders and wheels to the nearest body at or above them and pushes poses and
 * settings into Bullet. A step then runs sync, wheel forces, the Bullet step, write-back of poses,
 * collection of new contacts and finally script hooks, in that order. Ray queries sync first when
 * the world is dirty. Object tags held in Bullet's user pointers lead from a Bullet object back to
 * its record.
 */
#include "platform/physics/detail/BulletWorld.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/time/Time.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace rw::physics_detail {

namespace {

// A point this close counts as touching. Resting pairs sit well inside it, so they never flicker
// between touching and not.
constexpr float kContactOffset = 0.01f;
// Caps the ray's end point, so an infinite maximum distance still gives finite coordinates.
constexpr float kMaxRayDistance = 1e5f;
// Below these speeds a body may fall asleep (metres and radians per second).
constexpr float kLinearSleep = 0.1f;
constexpr float kAngularSleep = 0.1f;
// Bullet reads a mass of zero as immovable, and syncVehicle divides by the mass, so dynamic bodies
// get at least this much.
constexpr float kMinMass = 1e-4f;
// Floor for box sides and radii. It keeps flattened shapes from degenerating and keeps the wheel
// radius usable as a divisor.
constexpr float kMinExtent = 1e-3f;
// Bullet's default ray test against convex shapes stops within about a centimetre; the exact one
// keeps wheels from jittering on their springs and hit distances true.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// The user pointer must be set before an object joins the world, since the pair filter reads it as
// soon as bounds overlap. The tag lives inside a record, so that record must outlast the Bullet
// object.
const ObjectTag& tagOf(const btCollisionObject* o) { return *static_cast<const ObjectTag*>(o->getUserPointer()); }

bool isDynamic(const BodyState* s) { return s && !s->owner->isKinematic(); }

// The contact rules, decided once when two objects' bounds start to overlap: triggers need a body on
// either side; solid pairs need a dynamic one; a body never touches itself.
bool mayTouch(const ObjectTag& a, const ObjectTag& b) {
    // Two static colliders both have a null body, which must not count as sharing one; hence the
    // test of a.body first.
    if (a.body && a.body == b.body) return false;
    // A kinematic body is enough here: a scripted platform sets off a trigger, while a static
    // collider resting in a static trigger does not.
    if (a.trigger || b.trigger) return a.body || b.body;
    // A kinematic body against a wall, or against another kinematic body, gives false, so such
    // pairs make no contacts.
    return isDynamic(a.body) || isDynamic(b.body);
}

// Once installed, this replaces Bullet's own group and mask test for pairs. The answer holds while
// the bounds overlap, so a change that affects it needs the object taken out of the world and
// added again, as changeKind does.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return mayTouch(tagOf(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                        tagOf(static_cast<const btCollisionObject*>(p1->m_clientObject)));
    }
};

// Applied to a point from right to left: scale, then rotation, then translation.
glm::mat4 localMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.f), t.localScale());
}

// The pose of `object` in the unscaled frame of `frame`, or in the world when frame is null. Built
// from local values only, so a child that does not move against its body gives the same bits
// wherever the body goes.
struct RelativePose {
    // Carries the scales along the chain, so it places points; the rotation is kept apart because
    // it could not be read cleanly from a scaled matrix.
    glm::mat4 matrix{1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};
RelativePose relativePose(const GameObject& object, const GameObject* frame) {
    RelativePose r;
    // Walks upward and multiplies each ancestor on the left, stopping before `frame` itself, so
    // the frame's own position and rotation stay out. With a null frame it runs to the root.
    for (const GameObject* g = &object; g && g != frame; g = g->parentObject()) {
        r.matrix = localMatrix(g->transform()) * r.matrix;
        r.rotation = g->transform().localRotation() * r.rotation;
    }
    // Bullet bodies carry no scale, so the frame's scale is put into the offsets. A child at local
    // x = 2 under a body scaled by 3 ends up 6 from the body's origin.
    if (frame) r.matrix = glm::scale(glm::mat4(1.f), frame->transform().lossyScale()) * r.matrix;
    r.rotation = glm::normalize(r.rotation);
    return r;
}

// Gathers what a Bullet shape and its placement depend on, with scale already applied. syncBody
// and syncStatic compare the result with the stored key to see whether anything has to be rebuilt
// or moved.
ShapeKey keyOf(const Collider& c, const ShapeDesc& d, const GameObject* frame) {
    const GameObject& g = c.gameObject();
    const RelativePose pose = relativePose(g, frame);
    // Mirrored objects have negative scale; sizes need the magnitude.
    const glm::vec3 s = glm::abs(g.transform().lossyScale());
    ShapeKey k;
    k.kind = d.kind;
    k.position = glm::vec3(pose.matrix * glm::vec4(d.center, 1.f));
    k.rotation = pose.rotation;
    k.trigger = c.isTrigger();
    // The axis is used below to index the scale vector, so it must stay within 0 to 2.
    k.axis = std::clamp(d.axis, 0, 2);
    switch (d.kind) {
    case ShapeDesc::Kind::Box:
        // A size of (1, 2, 1) under a scale of (2, 1, -3) gives full side lengths of (2, 2, 3).
        k.dims = glm::max(glm::abs(d.size) * s, glm::vec3(kMinExtent));
        break;
    case ShapeDesc::Kind::Sphere:
        // A sphere cannot be stretched, so the largest scale wins: radius 0.5 under (1, 2, 1)
        // becomes 1.
        k.dims = {std::max(std::fabs(d.radius) * std::max({s.x, s.y, s.z}), kMinExtent), 0.f, 0.f};
        break;
    case ShapeDesc::Kind::Capsule: {
        const int a = k.axis;
        // The two axes across the capsule. For axis 1 these are 2 and 0, so the wider of z and x
        // scales the radius while y scales the height.
        const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
        // The height here runs from tip to tip, caps included; it may be less than two radii,
        // which volumeOf and makeShape each handle.
        k.dims = {std::max(std::fabs(d.radius) * across, kMinExtent), std::fabs(d.height) * s[a], 0.f};
        break;
    }
    }
    return k;
}

// Used as a weight when rebuildShape averages collider positions into a centre of mass, which
// amounts to assuming equal density.
float volumeOf(const ShapeKey& k) {
    constexpr float pi = glm::pi<float>();
    switch (k.kind) {
    case ShapeDesc::Kind::Box:
        return k.dims.x * k.dims.y * k.dims.z;
    case ShapeDesc::Kind::Sphere:
        return 4.f / 3.f * pi * k.dims.x * k.dims.x * k.dims.x;
    case ShapeDesc::Kind::Capsule: {
        const float r = k.dims.x;
        // A capsule of height 2 and radius 0.5 has a cylinder of 1 and a volume of about 0.785 +
        // 0.524 = 1.309. With a height below two radii the cylinder is zero and a plain ball
        // remains.
        const float cylinder = std::max(0.f, k.dims.y - 2.f * r);
        return pi * r * r * cylinder + 4.f / 3.f * pi * r * r * r;
    }
    }
    return 0.f;
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeKey& k) {
    switch (k.kind) {
    case ShapeDesc::Kind::Box: {
        // Keys hold full side lengths, whereas Bullet's box takes half of them. A side of 0.04
        // gives a half of 0.02 and so a margin of 0.01 instead of 0.04.
        const btVector3 half = toBt(k.dims * 0.5f);
        auto box = std::make_unique<btBoxShape>(half);
        // Bullet keeps the margin inside the box; a thin box needs a thinner margin to keep its size.
        box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.5)));
        return box;
    }
    case ShapeDesc::Kind::Sphere:
        return std::make_unique<btSphereShape>(k.dims.x);
    case ShapeDesc::Kind::Capsule: {
        const float r = k.dims.x;
        // Bullet's capsule height is the distance between the cap centres, so both radii come off:
        // height 2 with radius 0.5 passes 1.
        const float cylinder = std::max(0.f, k.dims.y - 2.f * r);
        if (k.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (k.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    }
    return nullptr;
}

btTransform transformOf(const glm::vec3& p, const glm::quat& r) { return btTransform(toBt(r), toBt(p)); }

// Bullet scales velocity by (1 - damping)^dt each step; game drag divides it by 1 + drag dt instead.
float dampingFor(float drag) {
    // Solves (1 - d)^dt = 1 / (1 + drag dt) for d, giving d = 1 - (1 + drag dt)^(-1/dt). With a
    // step of 0.02 and a drag of 1, d is about 0.63, and one step then scales velocity by 1 /
    // 1.02.
    const float dt = Time::kFixedStep;
    // Zero or negative drag means no damping, which also keeps the base of the power above 1.
    if (drag <= 0.f) return 0.f;
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

// Number of ancestors, with a root at 0. writeBack sorts by it.
int depthOf(const GameObject& g) {
    int d = 0;
    for (const GameObject* p = g.parentObject(); p; p = p->parentObject()) ++d;
    return d;
}

// For lists that do not own their items: the pointer is dropped and the object lives on. An absent
// item changes nothing.
template <class T>
void eraseOne(std::vector<T*>& v, T* item) {
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

// Destroys the record, so `s` dangles afterwards and has to be unhooked from everything else
// first.
template <class State>
void eraseOwned(std::vector<std::unique_ptr<State>>& v, State* s) {
    v.erase(std::remove_if(v.begin(), v.end(), [s](const std::unique_ptr<State>& p) { return p.get() == s; }),
            v.end());
}

// Takes handles rather than raw pointers because hooks run by dispatch may destroy behaviours that
// are still waiting in the list.
void collectBehaviours(const GameObject& g, std::vector<Ref<Behaviour>>& out) {
    for (const auto& c : g.components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
    }
}

} // namespace

// Wheels look for the ground through everything that does not push back: triggers and their own body.
class WheelRaycaster : public btVehicleRaycaster {
public:
    // Keeps references to the world and the chassis, so it must not outlive either; rebuildVehicle
    // makes a new one together with the vehicle.
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

    // A null return tells the vehicle that the wheel is in the air, and `result` is left
    // untouched. Any other pointer means ground was found.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& f, const btVector3& t, const btCollisionObject& skip)
                : ClosestRayResultCallback(f, t), skip_(skip) {
                m_flags |= kRayFlags;
            }
            // Stands in for the callback's group and mask test. Skipping the chassis matters
            // because a wheel ray may start inside the car's own shape and would otherwise find
            // that as ground.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return o != &skip_ && o->hasContactResponse();
            }
            const btCollisionObject& skip_;
        } callback(from, to, chassis_);
        world_.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

BulletWorld& BulletWorld::get() { return *PhysicsSystem::get().world_; }

BulletWorld::BulletWorld() { create(); }

// reset clears the owners' state_ pointers before their records die. It also leaves a new, empty
// world behind, which destroy then takes down.
BulletWorld::~BulletWorld() { reset(); destroy(); }

void BulletWorld::create() {
    // Later objects keep raw pointers to earlier ones, so the order of creation matters.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get());
    // Installed while the world is still empty, so that no pair is ever judged by Bullet's default
    // rule.
    filter_ = std::make_unique<PairFilter>();
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders refresh their bounds only when a script moves them (syncStatic does it), so
    // the step need not recompute the bounds of the whole road and every wreck.
    dynamics_->setForceUpdateAllAabbs(false);
    // Since reset calls create, a gravity set by the game returns to this value as well.
    gravity_ = {0.f, -9.81f, 0.f};
    dynamics_->setGravity(toBt(gravity_));
}

void BulletWorld::destroy() {
    // The world goes first, because its destructor still uses the broadphase and dispatcher; the
    // rest follows in reverse order of creation.
    dynamics_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

void BulletWorld::reset() {
    // A fresh launch drops objects without their hooks; anything still registered lets go here.
    while (!wheels_.empty()) {
        // Wheels and colliders go before bodies, as removing them still edits the lists and
        // compound of their body. Each removal shrinks the vector, which is what ends the loop.
        WheelState* w = wheels_.back().get();
        // The component must not keep a pointer to the record that the next line destroys.
        w->owner->state_ = nullptr;
        remove(w);
    }
    while (!colliders_.empty()) {
        ColliderState* c = colliders_.back().get();
        c->owner->state_ = nullptr;
        remove(c);
    }
    while (!bodies_.empty()) {
        BodyState* b = bodies_.back().get();
        b->owner->state_ = nullptr;
        remove(b);
    }
    // A new Bullet world, so that no solver or cache state carries over and runs repeat exactly.
    destroy();
    create();
    bodyByObject_.clear();
    // With no remembered pairs, objects that touch in the first step of the new run raise their
    // enter events again.
    touching_.clear();
    serial_ = 0;
    dirty_ = false;
}

void BulletWorld::setGravity(const glm::vec3& g) {
    // Kept besides Bullet's copy because configure hands it to bodies set up later.
    gravity_ = g;
    dynamics_->setGravity(toBt(g));
}

// ---- membership ------------------------------------------------------------------------------

BodyState* BulletWorld::add(Rigidbody& rb) {
    auto s = std::make_unique<BodyState>();
    s->owner = &rb;
    s->object = &rb.gameObject();
    // The tag names a body but no single collider, so colliderOf has to use the child index to
    // find which collider was hit.
    s->tag.body = s.get();
    s->compound = std::make_unique<btCompoundShape>();
    // There is no motion state: poses go in through syncBody and come out through writeBack. The
    // mass given here is provisional, as changeKind calls configure, which applies the lower limit
    // and the kinematic case.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, s->compound.get());
    s->body = std::make_unique<btRigidBody>(info);
    // Must come before changeKind, which adds the body to the world and may bring the pair filter
    // to read this tag.
    s->body->setUserPointer(&s->tag);
    s->body->setSleepingThresholds(kLinearSleep, kAngularSleep);
    BodyState* raw = s.get();
    bodies_.push_back(std::move(s));
    // emplace leaves an existing entry alone, so if an object already has a body on record, that
    // first one stays in the map.
    bodyByObject_.emplace(raw->object, raw);
    // Posed before it joins the world, so its first bounds are in the right place.
    raw->body->setCenterOfMassTransform(centerOfMassTransform(*raw));
    changeKind(*raw);
    dirty_ = true;
    return raw;
}

void BulletWorld::remove(BodyState* s) {
    // Wheels outlive the body. With no body and no index they are picked up by the next sync,
    // which looks for another body further up.
    for (WheelState* w : s->wheels) {
        w->body = nullptr;
        w->index = -1;
    }
    s->wheels.clear();
    // Iterates over a copy because detach erases from s->colliders. The freed colliders join a
    // body above or turn static at the next sync.
    for (ColliderState* c : std::vector<ColliderState*>(s->colliders)) detach(*c);
    if (s->body->isInWorld()) dynamics_->removeRigidBody(s->body.get());
    // The map may hold a different body for this object, and that entry must survive.
    if (auto it = bodyByObject_.find(s->object); it != bodyByObject_.end() && it->second == s) {
        bodyByObject_.erase(it);
    }
    eraseOwned(bodies_, s);
    dirty_ = true;
}

// Only a record is made here. Its shape waits for sync, when the body it belongs to is known.
ColliderState* BulletWorld::add(Collider& c) {
    auto s = std::make_unique<ColliderState>();
    s->owner = &c;
    s->tag.collider = s.get();
    ColliderState* raw = s.get();
    colliders_.push_back(std::move(s));
    dirty_ = true;
    return raw;
}

void BulletWorld::remove(ColliderState* s) {
    // Detached before it is destroyed, because Bullet holds raw pointers to the record's object
    // and shape.
    detach(*s);
    eraseOwned(colliders_, s);
    dirty_ = true;
}

WheelState* BulletWorld::add(WheelCollider& w) {
    auto s = std::make_unique<WheelState>();
    s->owner = &w;
    // Fixes the wheel's place among its siblings, so rebuildVehicle numbers wheels by registration
    // and not by the order in which they were re-parented.
    s->order = nextSerial();
    WheelState* raw = s.get();
    wheels_.push_back(std::move(s));
    dirty_ = true;
    return raw;
}

void BulletWorld::remove(WheelState* s) {
    if (s->body) {
        eraseOne(s->body->wheels, s);
        // Bullet's vehicle has no way to take out one wheel, and its indices are positions in a
        // list, so the whole vehicle is made again.
        s->body->vehicleDirty = true;
    }
    eraseOwned(wheels_, s);
    dirty_ = true;
}

void BulletWorld::attach(ColliderState& c, BodyState* body) {
    c.body = body;
    // Makes syncBody or syncStatic treat the collider as new whatever its stored key says.
    c.placed = false;
    if (!body) return;
    // Keeps the list sorted by serial: with 2 and 5 present, 4 goes between them. Compound
    // children are built in this order, so the same set of colliders gives the same compound
    // however it was assembled.
    auto at = std::upper_bound(body->colliders.begin(), body->colliders.end(), &c,
                               [](const ColliderState* a, const ColliderState* b) {
                                   return a->owner->serial_ < b->owner->serial_;
                               });
    body->colliders.insert(at, &c);
    body->shapeDirty = true;
}

void BulletWorld::detach(ColliderState& c) {
    // Has to run while c.body is still set, since a solid collider's shape is taken out of that
    // body's compound.
    unplace(c);
    if (c.body) {
        eraseOne(c.body->colliders, &c);
        c.body->shapeDirty = true;
        c.body = nullptr;
    }
}

void BulletWorld::unplace(ColliderState& c) {
    // A collider with its own object is static or a trigger; a solid one on a body exists as a
    // child of the compound instead.
    if (c.object) {
        dynamics_->removeCollisionObject(c.object.get());
        c.object.reset();
    } else if (c.body && c.shape && c.body->compound) {
        // The compound must not keep a pointer to a shape that is about to go.
        c.body->compound->removeChildShape(c.shape.get());
        // Bullet fills the gap with its last child, so `children` no longer matches the compound
        // by index until rebuildShape runs.
        c.body->shapeDirty = true;
    }
    c.shape.reset();
    c.placed = false;
}

BodyState* BulletWorld::bodyAt(const GameObject& g) const {
    // Starts at the object itself, so a body on the same object wins over one on an ancestor. A
    // null result makes the collider static.
    for (const GameObject* o = &g; o; o = o->parentObject()) {
        if (auto it = bodyByObject_.find(o); it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

// ---- settings --------------------------------------------------------------------------------

void BulletWorld::configure(BodyState& s) {
    const Rigidbody& rb = *s.owner;
    btRigidBody& b = *s.body;
    if (rb.isKinematic()) {
        // Zero mass is infinite mass to the solver: contacts push others away from a kinematic
        // body without moving it.
        b.setMassProps(0.f, btVector3(0, 0, 0));
    } else {
        const float m = std::max(rb.mass(), kMinMass);
        btVector3 inertia(0, 0, 0);
        if (s.compound->getNumChildShapes() > 0) {
            s.compound->calculateLocalInertia(m, inertia);
        } else {
            // A solid ball has an inertia of 2/5 m r^2, and 0.4 * 0.5 * 0.5 gives the 0.1. Without
            // some inertia a body with no solid shape could not be turned by torques.
            inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m); // a ball of half a metre
        }
        b.setMassProps(m, inertia);
    }
    // setMassProps changes the local inertia; the world-space tensor the solver uses has to be
    // derived from it again.
    b.updateInertiaTensor();
    b.setDamping(dampingFor(rb.drag()), dampingFor(rb.angularDrag()));
    const RigidbodyConstraints c = rb.constraints();
    // A factor of 0 cancels forces and impulses along that world axis, and 1 lets them through.
    b.setLinearFactor(btVector3(hasAll(c, RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
                                hasAll(c, RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
                                hasAll(c, RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f));
    b.setAngularFactor(btVector3(hasAll(c, RigidbodyConstraints::FreezeRotationX) ? 0.f : 1.f,
                                 hasAll(c, RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f,
                                 hasAll(c, RigidbodyConstraints::FreezeRotationZ) ? 0.f : 1.f));
    // Bullet moves a body by its velocity whatever the factors; a newly frozen axis must stop now.
    b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
    b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
    // Comes after the mass is set because Bullet stores gravity as a force, mass times
    // acceleration. The flag keeps the world from putting its own gravity back when the body is
    // added or the world's gravity changes.
    if (rb.useGravity()) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(toBt(gravity_));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

void BulletWorld::changeKind(BodyState& s) {
    btRigidBody& b = *s.body;
    // Taken out and added again at the end, because Bullet files bodies by their flags on entry
    // and the pair filter has to judge the body's pairs afresh under its new kind.
    if (b.isInWorld()) dynamics_->removeRigidBody(&b);
    const bool kinematic = s.owner->isKinematic();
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
    // Sets the pose the body already has, for the side effects: the interpolation pose and
    // velocities fall in line with the current ones, so no stale difference turns into motion.
    b.setCenterOfMassTransform(b.getWorldTransform());
    dynamics_->addRigidBody(&b);
}

btTransform BulletWorld::centerOfMassTransform(const BodyState& s) const {
    const Transform& t = s.owner->transform();
    const glm::quat r = t.rotation();
    // Bullet's body origin is the centre of mass, not the object's origin. An unrotated object at
    // y = 1 with a centre of (0, -0.5, 0) puts the body at y = 0.5; writeBack does the reverse.
    return transformOf(t.position() + r * s.owner->centerOfMass_, r);
}

// ---- transforms in ---------------------------------------------------------------------------

void BulletWorld::syncIfDirty() {
    if (dirty_) sync();
}

void BulletWorld::sync() {
    // Each collider and wheel belongs to the nearest body at or above it; scripts may have
    // re-parented objects since the last look.
    for (auto& c : colliders_) {
        BodyState* want = bodyAt(c->owner->gameObject());
        if (want != c->body) {
            // detach marks the old body's shape for rebuilding and attach marks the new one's, so
            // both are put right by syncBody below.
            detach(*c);
            attach(*c, want);
        }
    }
    for (auto& w : wheels_) {
        BodyState* want = bodyAt(w->owner->gameObject());
        if (want == w->body) continue;
        if (w->body) {
            eraseOne(w->body->wheels, w.get());
            w->body->vehicleDirty = true;
        }
        w->body = want;
        // The old index belonged to the other body's vehicle; rebuildVehicle assigns a new one.
        w->index = -1;
        if (want) {
            want->wheels.push_back(w.get());
            want->vehicleDirty = true;
        }
    }
    for (auto& b : bodies_) syncBody(*b);
    // Runs after ownership is settled. Colliders on a body were placed by syncBody, the rest get
    // an object of their own here.
    for (auto& c : colliders_) {
        if (!c->body) syncStatic(*c);
    }
    dirty_ = false;
}

void BulletWorld::syncBody(BodyState& s) {
    const GameObject& g = s.owner->gameObject();
    for (ColliderState* c : s.colliders) {
        const ShapeKey k = keyOf(*c->owner, c->owner->shape(), &g);
        // An exact comparison is enough because keys come from local values: driving a car around
        // leaves its keys unchanged and its compound alone.
        if (!c->placed || !(k == c->key)) {
            c->key = k;
            s.shapeDirty = true;
        }
    }
    // Must precede the pose below, since a rebuild can move the centre of mass and sets
    // `teleport`.
    if (s.shapeDirty) rebuildShape(s);

    const Transform& t = g.transform();
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    btRigidBody& b = *s.body;
    const btTransform com = centerOfMassTransform(s);
    if (s.owner->isKinematic()) {
        // The step derives the body's velocity from where it was to where it is now.
        b.setWorldTransform(com);
        // Making the start and end of the move equal keeps a jump from being read as a huge
        // velocity.
        if (s.teleport) b.setInterpolationWorldTransform(com);
    } else if (s.teleport || pos != s.syncedPosition || rot != s.syncedRotation) {
        // A dynamic body is overwritten only after a teleport or a change of its transform since
        // the last sync. It is also woken, or a sleeping body would hang where the script left it.
        b.setCenterOfMassTransform(com);
        b.activate();
    }
    s.teleport = false;
    s.syncedPosition = pos;
    s.syncedRotation = rot;
    // Refreshed at once so that a ray cast before the next step finds the body in its new place.
    if (b.isInWorld()) dynamics_->updateSingleAabb(&b);
    placeTriggers(s);
    syncVehicle(s);
}

// Replaces the whole compound instead of editing it, so child offsets, `children` and the centre
// of mass agree again.
void BulletWorld::rebuildShape(BodyState& s) {
    btRigidBody& b = *s.body;
    const bool inWorld = b.isInWorld();
    // Out of the world first, so that contacts cached against the old shapes are dropped.
    if (inWorld) dynamics_->removeRigidBody(&b);

    glm::vec3 com(0.f);
    if (s.owner->explicitCenterOfMass_) {
        com = s.owner->centerOfMass_;
    } else {
        float volume = 0.f;
        glm::vec3 weighted(0.f);
        for (const ColliderState* c : s.colliders) {
            // Triggers have no substance and so no share in the balance.
            if (c->key.trigger) continue;
            const float v = volumeOf(c->key);
            volume += v;
            weighted += v * c->key.position;
        }
        // A volume of 1 at x = 0 and one of 3 at x = 4 balance at 12 / 4 = 3. With no solid
        // collider the centre stays at the object's origin.
        if (volume > 0.f) com = weighted / volume;
        // Stored on the component because centerOfMassTransform, syncVehicle and writeBack read it
        // from there.
        s.owner->centerOfMass_ = com;
    }

    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    for (const ColliderState* c : s.colliders) shapes.push_back(makeShape(c->key));
    s.children.clear();
    for (std::size_t i = 0; i < s.colliders.size(); ++i) {
        ColliderState& c = *s.colliders[i];
        // The old trigger object must leave the world before the shape it points to is replaced
        // below.
        if (c.object) {
            dynamics_->removeCollisionObject(c.object.get());
            c.object.reset();
        }
        c.shape = std::move(shapes[i]);
        // Offsets are taken from the centre of mass, because that is where the body's origin lies.
        const btTransform local = transformOf(c.key.position - com, c.key.rotation);
        if (!c.key.trigger) {
            compound->addChildShape(local, c.shape.get());
            // Pushed in step with addChildShape, so children[i] is the collider of compound child
            // i. colliderOf depends on this.
            s.children.push_back(&c);
        } else {
            c.local = local;
            // A trigger needs its own object, as contact response is a flag of a whole object and
            // not of one child. The body in the tag lets mayTouch skip the pair of a body with its
            // own trigger.
            c.tag = {&s, &c, true};
            c.object = std::make_unique<btCollisionObject>();
            c.object->setCollisionShape(c.shape.get());
            c.object->setUserPointer(&c.tag);
            c.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
            c.object->forceActivationState(DISABLE_DEACTIVATION);
            c.object->setWorldTransform(b.getWorldTransform() * local);
            dynamics_->addCollisionObject(c.object.get());
        }
        c.placed = true;
    }
    // The body is pointed at the new compound before the next line destroys the old one.
    b.setCollisionShape(compound.get());
    s.compound = std::move(compound);
    // Follows the swap because the inertia is computed from s.compound.
    configure(s);
    if (inWorld) dynamics_->addRigidBody(&b);
    s.shapeDirty = false;
    // The centre of mass may have moved inside the object; the object itself stays put.
    s.teleport = true;
}

void BulletWorld::placeTriggers(BodyState& s) {
    for (ColliderState* c : s.colliders) {
        // Solid colliders have no object and move with the compound.
        if (!c->object) continue;
        c->object->setWorldTransform(s.body->getWorldTransform() * c->local);
        dynamics_->updateSingleAabb(c->object.get());
    }
}

void BulletWorld::syncStatic(ColliderState& c) {
    const ShapeKey k = keyOf(*c.owner, c.owner->shape(), nullptr);
    // Position and rotation are left out on purpose: a collider that has merely moved keeps its
    // object and shape and gets a new pose further down.
    const bool sameShape =
        c.placed && k.kind == c.key.kind && k.dims == c.key.dims && k.axis == c.key.axis && k.trigger == c.key.trigger;
    if (!sameShape) {
        unplace(c);
        c.shape = makeShape(k);
        c.tag = {nullptr, &c, k.trigger};
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setUserPointer(&c.tag);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (k.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        // Set before the object is added, since joining the world computes the bounds that a
        // sleeping object then keeps.
        c.object->setWorldTransform(transformOf(k.position, k.rotation));
        // Asleep, a static collider is skipped by the per-step bounds update yet still meets bodies.
        c.object->setActivationState(ISLAND_SLEEPING);
        dynamics_->addCollisionObject(c.object.get());
        c.placed = true;
    } else if (k.position != c.key.position || k.rotation != c.key.rotation) {
        c.object->setWorldTransform(transformOf(k.position, k.rotation));
        // The step skips sleeping objects when it refreshes bounds, so a move has to do it here.
        dynamics_->updateSingleAabb(c.object.get());
    }
    c.key = k;
}

// ---- wheels ----------------------------------------------------------------------------------

void BulletWorld::rebuildVehicle(BodyState& s) {
    // The vehicle goes before the raycaster it points to.
    s.vehicle.reset();
    s.raycaster.reset();
    s.vehicleDirty = false;
    std::sort(s.wheels.begin(), s.wheels.end(),
              [](const WheelState* a, const WheelState* b) { return a->order < b->order; });
    const bool kinematic = s.owner->isKinematic();
    if (s.wheels.empty()) {
        // Without wheels the body may fall asleep again, unless it is kinematic, which stays awake
        // for its own reasons.
        if (!kinematic) s.body->forceActivationState(ACTIVE_TAG);
        return;
    }
    s.raycaster = std::make_unique<WheelRaycaster>(*dynamics_, *s.body);
    btRaycastVehicle::btVehicleTuning tuning;
    s.vehicle = std::make_unique<btRaycastVehicle>(tuning, s.body.get(), s.raycaster.get());
    // Axis indices for right, up and forward: x, y and z.
    s.vehicle->setCoordinateSystem(0, 1, 2);
    for (std::size_t i = 0; i < s.wheels.size(); ++i) {
        // The zero mounting point is a placeholder. syncVehicle fills in the real one straight
        // after this returns, along with the direction and axle.
        const WheelCollider& wc = *s.wheels[i]->owner;
        const float rest = std::max(0.f, wc.suspensionDistance());
        // The axle points to the wheel's left so that Bullet's wheel frame matches the object's.
        btWheelInfo& info = s.vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0), rest,
                                                std::max(wc.radius(), kMinExtent), tuning, false);
        // Until the first ground ray is cast the wheel hangs at full travel, so wheelPose has a
        // sensible length to work with.
        info.m_raycastInfo.m_suspensionLength = rest;
        info.m_raycastInfo.m_isInContact = false;
        info.m_raycastInfo.m_groundObject = nullptr;
        s.wheels[i]->index = static_cast<int>(i);
    }
    s.body->forceActivationState(DISABLE_DEACTIVATION);
}

// Writes the wheel settings again at every sync, so script changes to springs, steering or torque
// take effect without a rebuild.
void BulletWorld::syncVehicle(BodyState& s) {
    if (s.vehicleDirty) rebuildVehicle(s);
    if (!s.vehicle) return;
    const GameObject& chassis = s.owner->gameObject();
    // Bullet's suspension forces are per unit of chassis mass.
    const float mass = std::max(s.owner->mass(), kMinMass);
    const glm::vec3 com = s.owner->centerOfMass_;
    for (std::size_t i = 0; i < s.wheels.size(); ++i) {
        const WheelCollider& wc = *s.wheels[i]->owner;
        const RelativePose pose = relativePose(wc.gameObject(), &chassis);
        const int index = static_cast<int>(i);
        btWheelInfo& info = s.vehicle->getWheelInfo(index);
        const float radius = std::max(wc.radius(), kMinExtent);
        const float travel = std::max(0.f, wc.suspensionDistance());
        // Measured from the centre of mass, as for the compound's children.
        info.m_chassisConnectionPointCS = toBt(glm::vec3(pose.matrix * glm::vec4(wc.center(), 1.f)) - com);
        info.m_wheelDirectionCS = toBt(pose.rotation * glm::vec3(0, -1, 0));
        info.m_wheelAxleCS = toBt(pose.rotation * glm::vec3(-1, 0, 0));
        info.m_suspensionRestLength1 = travel;
        // Bullet wants this in centimetres: 0.3 m of travel becomes 30.
        info.m_maxSuspensionTravelCm = travel * 100.f;
        info.m_wheelsRadius = radius;
        // Bullet multiplies the suspension force by the chassis mass. A spring of 30000 on a mass
        // of 1500 is passed as 20 and comes out as 30000 again.
        info.m_suspensionStiffness = wc.spring() / mass;
        info.m_wheelsDampingCompression = wc.damper() / mass;
        info.m_wheelsDampingRelaxation = wc.damper() / mass;
        info.m_frictionSlip = wc.friction();
        // Bullet clips the suspension force to this; the large value leaves spring and damper to
        // set it.
        info.m_maxSuspensionForce = 1e9f;
        s.vehicle->setSteeringValue(glm::radians(wc.steerAngle()), index);
        // Torque over radius is the force at the contact patch: 300 at a radius of 0.3 gives 1000.
        s.vehicle->applyEngineForce(wc.motorTorque() / radius, index);
        // Bullet brakes with an impulse per step.
        s.vehicle->setBrake(std::max(0.f, wc.brakeTorque()) / radius * Time::kFixedStep, index);
    }
}

// Needs a wheel that sync has already given a body, a vehicle and an index; none of these is
// checked here.
void BulletWorld::wheelPose(const WheelState& w, glm::vec3& position, glm::quat& rotation) {
    btRaycastVehicle& v = *w.body->vehicle;
    // False asks for the chassis pose as the simulation has it, not an interpolated one.
    v.updateWheelTransform(w.index, false);
    const btTransform& t = v.getWheelTransformWS(w.index);
    position = toGlm(t.getOrigin());
    rotation = glm::normalize(toGlm(t.getRotation()));
}

// ---- the step --------------------------------------------------------------------------------

void BulletWorld::step(float dt) {
    // Unconditional, unlike in the queries, because moved transforms and changed settings are
    // found here by comparison. Drag and brakes are worked out for Time::kFixedStep, so dt should
    // equal it.
    sync();
    // After the solver has run, velocities already include the bounce. Collision reports need the
    // speed of approach, so it is saved first.
    for (auto& b : bodies_) b->velocityBeforeStep = toGlm(b->body->getLinearVelocity());
    // Wheels push before the step rather than after it (as a Bullet action would), so that their
    // forces and gravity meet in the same step: a car at rest reads a velocity of zero.
    for (auto& b : bodies_) {
        if (b->vehicle && !b->owner->isKinematic()) b->vehicle->updateVehicle(dt);
    }
    // No substeps: one call is exactly one step of dt.
    dynamics_->stepSimulation(dt, 0, dt);
    // A kinematic body's velocity is the move it made during this step.
    for (auto& b : bodies_) {
        if (b->owner->isKinematic()) b->velocityBeforeStep = toGlm(b->body->getLinearVelocity());
    }
    // Poses are written before hooks run, so scripts see where objects ended up. Events are
    // collected in full before the first hook, which may change the world, is called.
    writeBack();
    std::vector<Event> events = gather();
    dispatch(events);
}

void BulletWorld::writeBack() {
    // Parents first, so a child body's pose is written over its parent's new one.
    std::vector<std::pair<int, BodyState*>> order;
    for (auto& b : bodies_) {
        // Scripts own the pose of kinematic bodies, so nothing is written over it.
        if (!b->owner->isKinematic()) order.emplace_back(depthOf(b->owner->gameObject()), b.get());
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, s] : order) {
        const btTransform& t = s->body->getWorldTransform();
        const glm::quat rot = glm::normalize(toGlm(t.getRotation()));
        Transform& tr = s->owner->transform();
        // Undoes centerOfMassTransform: a body at y = 0.5 with a centre of (0, -0.5, 0) gives the
        // object y = 1.
        tr.setPosition(toGlm(t.getOrigin()) - rot * s->owner->centerOfMass_);
        tr.setRotation(rot);
    }
    // What the transforms read now is what the next sync compares against to see script moves.
    for (auto& b : bodies_) {
        // Read back instead of reusing the values written above: going through parent transforms
        // may alter the last bits, and syncBody's exact comparison would take that for a script
        // move. Kinematic bodies are included, as a moved parent carries them along.
        const Transform& tr = b->owner->transform();
        b->syncedPosition = tr.position();
        b->syncedRotation = tr.rotation();
        placeTriggers(*b);
    }
    // Queries between steps see the bodies where this step left them.
    dynamics_->updateAabbs();
}

ColliderState* BulletWorld::colliderOf(const ObjectTag& tag, int childIndex) const {
    // Static colliders and triggers are named in their tag. For a body the child index decides,
    // and an index out of range gives null, which callers skip.
    if (tag.collider) return tag.collider;
    if (!tag.body || childIndex < 0 || childIndex >= static_cast<int>(tag.body->children.size())) return nullptr;
    return tag.body->children[static_cast<std::size_t>(childIndex)];
}

std::vector<BulletWorld::Event> BulletWorld::gather() {
    struct Touch {
        ColliderState* a = nullptr;
        ColliderState* b = nullptr;
        std::vector<ContactPoint> contacts; // as a sees them
    };
    // Merges the contact points of a pair into one entry. Being ordered by serials, the map also
    // makes the order of events independent of the order in which Bullet lists its manifolds.
    std::map<PairKey, Touch> now;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const ObjectTag& t0 = tagOf(m->getBody0());
        const ObjectTag& t1 = tagOf(m->getBody1());
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Bullet keeps points for shapes that are near but still apart; those do not count as
            // touching yet.
            if (p.getDistance() > kContactOffset) continue;
            ColliderState* c0 = colliderOf(t0, p.m_index0);
            ColliderState* c1 = colliderOf(t1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The lower serial becomes side a, so the pair has one key whichever way Bullet lists
            // it: 7 against 3 and 3 against 7 both become (3, 7).
            const bool swap = c1->owner->serial_ < c0->owner->serial_;
            ColliderState* a = swap ? c1 : c0;
            ColliderState* b = swap ? c0 : c1;
            // With the trigger flag in the key, a pair that turns from trigger to solid counts as
            // a new touch.
            const PairKey key{a->owner->serial_, b->owner->serial_, a->key.trigger || b->key.trigger};
            Touch& touch = now[key];
            touch.a = a;
            touch.b = b;
            if (key.trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            const glm::vec3 normal = toGlm(p.m_normalWorldOnB) * (swap ? -1.f : 1.f);
            const glm::vec3 point = (toGlm(p.m_positionWorldOnA) + toGlm(p.m_positionWorldOnB)) * 0.5f;
            touch.contacts.push_back({point, normal, p.getDistance()});
        }
    }

    std::vector<Event> events;
    std::set<PairKey> touching;
    for (auto& [key, touch] : now) {
        touching.insert(key);
        // Reports are for new touches. The pair has already gone into `touching`, so a lasting
        // contact stays silent in later steps as well.
        if (touching_.count(key)) continue;
        Event e;
        e.trigger = key.trigger;
        ColliderState* sides[2] = {touch.a, touch.b};
        for (int i = 0; i < 2; ++i) {
            ColliderState* self = sides[i];
            ColliderState* other = sides[1 - i];
            Side& side = e.sides[i];
            side.self = self->owner;
            side.other = other->owner;
            // Set only when the body sits on another object. On the same object its behaviours
            // would otherwise be called twice.
            if (self->body && &self->body->owner->gameObject() != &self->owner->gameObject()) {
                side.bodyObject = &self->body->owner->gameObject();
            }
            if (e.trigger) continue;
            const glm::vec3 vSelf = self->body ? self->body->velocityBeforeStep : glm::vec3(0.f);
            const glm::vec3 vOther = other->body ? other->body->velocityBeforeStep : glm::vec3(0.f);
            Collision& c = side.collision;
            c.collider = other->owner;
            c.gameObject = &other->owner->gameObject();
            c.rigidbody = other->body ? other->body->owner : nullptr;
            // A body moving at 10 along x into a wall sees -10: the wall coming toward it. The
            // other side gets the opposite sign.
            c.relativeVelocity = vOther - vSelf;
            c.contacts = touch.contacts;
            if (i == 1) {
                // The points were stored as a sees them; for b the normal is turned so that it
                // points toward b.
                for (ContactPoint& p : c.contacts) p.normal = -p.normal;
            }
        }
        events.push_back(std::move(e));
    }
    // Pairs that have parted drop out here, so touching again later raises a new event.
    touching_ = std::move(touching);
    return events;
}

void BulletWorld::dispatch(std::vector<Event>& events) {
    // Hooks may destroy or switch off anything, this world's own records included: from here on only
    // handles are used, and each is checked again before every call.
    for (Event& e : events) {
        for (Side& side : e.sides) {
            Collider* self = side.self.get();
            if (!self || !side.other) continue;
            std::vector<Ref<Behaviour>> receivers;
            // The list is fixed before the first call: behaviours on the collider's own object
            // come first, then those on the body's object. One added by a hook misses this event.
            collectBehaviours(self->gameObject(), receivers);
            if (GameObject* bodyObject = side.bodyObject.get()) collectBehaviours(*bodyObject, receivers);
            for (Ref<Behaviour>& r : receivers) {
                Behaviour* b = r.get();
                Collider* other = side.other.get();
                // With the other collider gone there is nothing left to report to anyone on this
                // side, whereas a dead or disabled receiver just passes its turn.
                if (!other) break;
                if (!b || !b->isActiveAndEnabled()) continue;
                if (e.trigger) {
                    b->onTriggerEnter(*other);
                } else {
                    b->onCollisionEnter(side.collision);
                }
            }
        }
    }
}

// ---- queries ---------------------------------------------------------------------------------

std::vector<RaycastHit> BulletWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                             bool hitTriggers, bool all) {
    std::vector<RaycastHit> out;
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN also ends here with no hits.
    if (!(length > 1e-12f) || !(maxDistance > 0.f)) return out;
    syncIfDirty();
    const glm::vec3 dir = direction / length;
    // Hit fractions refer to this capped length, so the distances below are computed from it and
    // not from maxDistance.
    const float distance = std::min(maxDistance, kMaxRayDistance);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * distance);

    struct Found {
        float fraction;
        btVector3 normal;
        ColliderState* collider;
    };
    struct Callback : btCollisionWorld::RayResultCallback {
        Callback(const BulletWorld& w, bool triggers, bool every) : world(w), hitTriggers(triggers), all(every) {
            m_flags |= kRayFlags;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // Triggers are the objects without contact response, so this one flag tells them
            // apart.
            return hitTriggers || static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // When the ray hits a compound, Bullet passes the child's index in the triangle field.
            // Other shapes give no index, and then the tag has to name the collider.
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderState* c = world.colliderOf(tagOf(r.m_collisionObject), index);
            // Returning the current fraction unchanged ignores the hit and does not shorten the
            // ray.
            if (!c) return m_closestHitFraction;
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (!all) found.clear();
            found.push_back({r.m_hitFraction, n, c});
            m_collisionObject = r.m_collisionObject;
            // For a single hit, shortening the ray makes Bullet drop whatever lies beyond, so the
            // last hit kept is the nearest. When collecting them all it stays at full length so
            // that no hit is cut off.
            if (!all) m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
        const BulletWorld& world;
        bool hitTriggers;
        bool all;
        std::vector<Found> found;
    } callback(*this, hitTriggers, all);
    dynamics_->rayTest(from, to, callback);

    // Bullet reports hits in the order it visits its tree, not by distance.
    std::stable_sort(callback.found.begin(), callback.found.end(),
                     [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
    for (const Found& f : callback.found) {
        RaycastHit h;
        // A fraction of 0.25 on a ray of 40 is a distance of 10.
        h.distance = f.fraction * distance;
        h.point = origin + dir * h.distance;
        // A zero normal cannot be normalised, so the surface is taken to face back along the ray.
        h.normal = f.normal.length2() > 0 ? toGlm(f.normal.normalized()) : -dir;
        h.collider = f.collider->owner;
        h.rigidbody = f.collider->body ? f.collider->body->owner : nullptr;
        h.gameObject = &f.collider->owner->gameObject();
        out.push_back(h);
    }
    return out;
}

} // namespace rw::physics_detail
