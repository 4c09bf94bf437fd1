/*
 * Keeps the membership of the physics world: it builds and tears down the Bullet objects, hands
 * out ids, and ties colliders to the bodies they move with. Bodies, colliders and wheels share one
 * id space, where an id is a position in slots_ plus one and is not reused until reset clears the
 * table. Adding a collider or wheel only records its state and sets dirty_, leaving its shape or
 * vehicle to a later sync, while a body gets its btRigidBody at once. Removal empties the slot,
 * unhooks the state from whatever points to it, and then frees it.
 */
#include "platform/physics/bullet/BulletWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/bullet/BulletPhysics.h"

#include <algorithm>

namespace rw {

std::unique_ptr<PhysicsBackend> makeBulletPhysics() { return std::make_unique<bullet::BulletWorld>(); }

} // namespace rw

namespace rw::bullet {

namespace {

// Below these speeds a body may fall asleep (metres and radians per second).
constexpr float kLinearSleep = 0.1f;
constexpr float kAngularSleep = 0.1f;

// Null counts as not dynamic, so a static collider's empty body pointer can be passed straight in.
bool isDynamic(const BodyState* s) { return s && !s->kinematic; }

// Stands in for Bullet's group and mask test when the broadphase is about to make a pair. It reads
// both tags unchecked, so an object needs its user pointer set before it enters the broadphase.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return mayTouch(tagOf(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                        tagOf(static_cast<const btCollisionObject*>(p1->m_clientObject)));
    }
};

// Keeps the order of the rest, and does nothing when the item is absent; detach relies on that for
// colliders that are not triggers.
template <class T>
void eraseOne(std::vector<T*>& v, T* item) {
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

// Destroys the state as well, so the caller's pointer dangles afterwards.
template <class State>
void eraseOwned(std::vector<std::unique_ptr<State>>& v, State* s) {
    v.erase(std::remove_if(v.begin(), v.end(), [s](const std::unique_ptr<State>& p) { return p.get() == s; }),
            v.end());
}

} // namespace

// Triggers need a body on either side; solid pairs need a dynamic one; a body never touches itself.
bool mayTouch(const ObjectTag& a, const ObjectTag& b) {
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    // A kinematic body against a static wall gives false here, but true on the line above if
    // either one is a trigger.
    return isDynamic(a.body) || isDynamic(b.body);
}

BulletWorld::BulletWorld() { create(); }

// reset lets go of members still registered, but also makes a fresh Bullet world, which destroy
// then takes down.
BulletWorld::~BulletWorld() {
    reset();
    destroy();
}

// Each Bullet object keeps raw pointers to those made before it, so the dynamics world comes after
// its parts.
void BulletWorld::create() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    lookups_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<PairFilter>();
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders refresh their bounds only when a script moves them (syncStatic does it), so
    // the step need not recompute the bounds of the whole road and every wreck.
    dynamics_->setForceUpdateAllAabbs(false);
    // Part of create, so a gravity set earlier does not survive a reset.
    gravity_ = {0.f, -9.81f, 0.f};
    dynamics_->setGravity(toBt(gravity_));
}

// The dynamics world goes first because it still uses the others while it is torn down.
void BulletWorld::destroy() {
    dynamics_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    lookups_.reset();
    dispatcher_.reset();
    config_.reset();
}

void BulletWorld::reset() {
    // A fresh launch drops objects without their hooks; anything still registered lets go here.
    while (!wheels_.empty()) {
        WheelState* w = wheels_.back().get();
        // Reaches the owner through the state, so it must run before removeWheel frees that state.
        // The two loops below follow the same order.
        forget(*w->owner);
        removeWheel(w);
    }
    while (!colliders_.empty()) {
        ColliderState* c = colliders_.back().get();
        forget(*c->owner);
        removeCollider(c);
    }
    while (!bodies_.empty()) {
        BodyState* b = bodies_.back().get();
        forget(*b->owner);
        removeBody(b);
    }
    // A new Bullet world, so that no solver or cache state carries over and runs repeat exactly.
    destroy();
    create();
    // Ids start again from 1, so one handed out before the reset must not be used after it.
    slots_.clear();
    bodyByObject_.clear();
    touching_.clear();
    triggerTouches_.clear();
    serial_ = 0;
    dirty_ = false;
}

void BulletWorld::setGravity(const glm::vec3& g) {
    gravity_ = g;
    dynamics_->setGravity(toBt(g));
}

// ---- ids -------------------------------------------------------------------------------------

PhysicsId BulletWorld::newId(const Slot& slot) {
    // The size after the push is the id: the first member gets 1, which leaves 0 to mean none.
    slots_.push_back(slot);
    return static_cast<PhysicsId>(slots_.size());
}

// Also null when the id belongs to a collider or wheel, or its member was removed.
BodyState* BulletWorld::bodyOf(PhysicsId id) const {
    return id && id <= slots_.size() ? slots_[id - 1].body : nullptr;
}

btRigidBody* BulletWorld::dynamicBody(PhysicsId id) const {
    BodyState* s = bodyOf(id);
    return s && !s->kinematic ? s->body.get() : nullptr;
}

void BulletWorld::remove(PhysicsId id) {
    if (!id || id > slots_.size()) return;
    const Slot slot = slots_[id - 1];
    // Emptied before the removal, so the id already resolves to nothing meanwhile and a second
    // remove does nothing.
    slots_[id - 1] = {};
    if (slot.body) removeBody(slot.body);
    if (slot.collider) removeCollider(slot.collider);
    if (slot.wheel) removeWheel(slot.wheel);
}

// ---- membership ------------------------------------------------------------------------------

PhysicsId BulletWorld::add(Rigidbody& rb) {
    auto s = std::make_unique<BodyState>();
    s->owner = &rb;
    s->object = &rb.gameObject();
    s->transform = &rb.transform();
    // The tag points back into its own state, which works because the state stays at one heap
    // address while bodies_ grows.
    s->tag.body = s.get();
    s->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, s->compound.get());
    s->body = std::make_unique<btRigidBody>(info);
    s->body->setUserPointer(&s->tag);
    s->body->setSleepingThresholds(kLinearSleep, kAngularSleep);
    BodyState* raw = s.get();
    bodies_.push_back(std::move(s));
    bodyByObject_.emplace(raw->object, raw);
    ++membership_;
    raw->body->setCenterOfMassTransform(centerOfMassTransform(*raw));
    changeKind(*raw);
    dirty_ = true;
    raw->id = newId({raw, nullptr, nullptr});
    return raw->id;
}

// Frees the body only: its wheels and colliders stay registered without a body, free to be
// attached again.
void BulletWorld::removeBody(BodyState* s) {
    for (WheelState* w : s->wheels) {
        w->body = nullptr;
        w->index = -1;
    }
    s->wheels.clear();
    // Walks a copy, since detach erases from s->colliders.
    for (ColliderState* c : std::vector<ColliderState*>(s->colliders)) detach(*c);
    if (s->body->isInWorld()) dynamics_->removeRigidBody(s->body.get());
    // emplace keeps an earlier body's entry for the same object, so the entry goes only if it is
    // this body's.
    if (auto it = bodyByObject_.find(s->object); it != bodyByObject_.end() && it->second == s) {
        bodyByObject_.erase(it);
    }
    ++membership_;
    eraseOwned(bodies_, s);
    dirty_ = true;
}

PhysicsId BulletWorld::add(Collider& c) {
    auto s = std::make_unique<ColliderState>();
    s->owner = &c;
    s->transform = &c.transform();
    s->serial = c.serial();
    s->tag.collider = s.get();
    ColliderState* raw = s.get();
    colliders_.push_back(std::move(s));
    dirty_ = true;
    raw->id = newId({nullptr, raw, nullptr});
    return raw->id;
}

void BulletWorld::removeCollider(ColliderState* s) {
    detach(*s);
    eraseOwned(colliders_, s);
    dirty_ = true;
}

PhysicsId BulletWorld::add(WheelCollider& w) {
    auto s = std::make_unique<WheelState>();
    s->owner = &w;
    // Drawn from a rising counter, so sorting by it gives creation order.
    s->order = nextSerial();
    WheelState* raw = s.get();
    wheels_.push_back(std::move(s));
    dirty_ = true;
    raw->id = newId({nullptr, nullptr, raw});
    return raw->id;
}

void BulletWorld::removeWheel(WheelState* s) {
    if (s->body) {
        eraseOne(s->body->wheels, s);
        // The vehicle still holds this wheel until rebuildVehicle renumbers the rest; their old
        // indices fit the old vehicle until then.
        s->body->vehicleDirty = true;
    }
    eraseOwned(wheels_, s);
    dirty_ = true;
}

// Does not take the collider off a former body, so detach must come first. A null body leaves it
// static.
void BulletWorld::attach(ColliderState& c, BodyState* body) {
    c.body = body;
    c.placed = false;
    if (!body) return;
    // Keeps the list sorted by serial: 3 joining 2 and 5 goes between them.
    auto at = std::upper_bound(body->colliders.begin(), body->colliders.end(), &c,
                               [](const ColliderState* a, const ColliderState* b) {
                                   return a->serial < b->serial;
                               });
    body->colliders.insert(at, &c);
    body->shapeDirty = true;
}

void BulletWorld::detach(ColliderState& c) {
    // Needs c.body to find the compound, so it runs before the body is cleared.
    unplace(c);
    if (c.body) {
        eraseOne(c.body->colliders, &c);
        eraseOne(c.body->triggers, &c);
        c.body->shapeDirty = true;
        c.body = nullptr;
    }
}

// Undoes either form of placement: an own collision object, or a child of the body's compound.
void BulletWorld::unplace(ColliderState& c) {
    forgetTouches(&c);
    if (c.object) {
        leave(*c.object);
        c.object.reset();
    } else if (c.body && c.shape && c.body->compound) {
        // The compound must not keep a pointer to a shape that is about to go.
        c.body->compound->removeChildShape(c.shape.get());
        // Bullet fills the gap with the last child, so the child indices no longer match until the
        // shape is rebuilt.
        c.body->shapeDirty = true;
    }
    // Freed last, once neither the object nor the compound points to it.
    c.shape.reset();
    c.placed = false;
}

// Climbs from the object itself, so the nearest body wins; null means the collider is static.
BodyState* BulletWorld::bodyAt(const GameObject& g) const {
    for (const GameObject* o = &g; o; o = o->parentObject()) {
        if (auto it = bodyByObject_.find(o); it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

} // namespace rw::bullet
