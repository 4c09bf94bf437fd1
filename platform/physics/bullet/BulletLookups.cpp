// Triggers kept out of the broadphase: each step finds what they overlap with the same contact rules,
// the same collision algorithms and the same sides of each pair as Bullet's pair cache would, so they
// touch what they touched there, on the same steps.
#include "platform/physics/bullet/BulletWorld.h"

#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace rw::bullet {

namespace {

// Anything close enough to count as touching has bounds within the contact offset of the trigger's;
// twice that leaves room for the rounding of the distances Bullet reports.
constexpr btScalar kLookupMargin = 2.f * kContactOffset;

struct Bounds {
    btVector3 lo, hi;
};

struct Nearby : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

Bounds boundsOf(const btCollisionObject& o) {
    Bounds b;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), b.lo, b.hi);
    const btVector3 margin(kLookupMargin, kLookupMargin, kLookupMargin);
    b.lo -= margin;
    b.hi += margin;
    return b;
}

} // namespace

bool BulletWorld::wantsLookup(const BodyState& s) const {
    if (!s.owner->isKinematic() || !s.wheels.empty()) return false;
    bool anyTrigger = false;
    for (const ColliderState* c : s.colliders) {
        if (!c->key.trigger) return false;
        anyTrigger = true;
    }
    return anyTrigger;
}

void BulletWorld::join(BodyState& s) {
    if (s.lookedFor) {
        // The id it would have taken, so every later proxy keeps the id it has always had.
        ++broadphase_->m_gid;
    } else {
        dynamics_->addRigidBody(s.body.get());
    }
}

void BulletWorld::join(ColliderState& trigger) {
    if (trigger.body && trigger.body->lookedFor) {
        trigger.queryUid = ++broadphase_->m_gid;
    } else {
        dynamics_->addCollisionObject(trigger.object.get());
    }
}

void BulletWorld::leave(btCollisionObject& o) {
    if (o.getBroadphaseHandle()) dynamics_->removeCollisionObject(&o);
}

void BulletWorld::forgetTouches(const ColliderState* c) {
    std::erase_if(triggerTouches_, [c](const auto& t) { return t.first == c || t.second == c; });
}

void BulletWorld::lookUpTriggers(float dt) {
    // Bullet does nothing in a step this short; what touched before still touches.
    if (btFuzzyZero(dt)) return;
    triggerTouches_.clear();
    std::vector<ColliderState*> triggers;
    for (auto& b : bodies_) {
        if (!b->lookedFor) continue;
        // Outside the world, Bullet would not derive its velocity from its move.
        b->body->saveKinematicState(dt);
        triggers.insert(triggers.end(), b->triggers.begin(), b->triggers.end());
    }
    std::vector<Bounds> bounds;
    bounds.reserve(triggers.size());
    for (const ColliderState* t : triggers) bounds.push_back(boundsOf(*t->object));
    Nearby nearby;
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        ColliderState& t = *triggers[i];
        const Bounds& b = bounds[i];
        nearby.found.clear();
        broadphase_->aabbTest(b.lo, b.hi, nearby);
        for (btCollisionObject* o : nearby.found) lookUp(t, *o, o->getBroadphaseHandle()->m_uniqueId);
        // Looked-for triggers may meet one another too; there are only ever a few dozen.
        for (std::size_t j = i + 1; j < triggers.size(); ++j) {
            if (TestAabbAgainstAabb2(b.lo, b.hi, bounds[j].lo, bounds[j].hi)) {
                lookUp(t, *triggers[j]->object, triggers[j]->queryUid);
            }
        }
    }
}

void BulletWorld::lookUp(ColliderState& trigger, btCollisionObject& other, int otherUid) {
    btCollisionObject& self = *trigger.object;
    if (!mayTouch(trigger.tag, tagOf(&other))) return;
    // Bullet's pair cache puts the older proxy first, and the algorithms see the pair that way round.
    const bool selfFirst = trigger.queryUid < otherUid;
    btCollisionObject* o0 = selfFirst ? &self : &other;
    btCollisionObject* o1 = selfFirst ? &other : &self;
    if (!dispatcher_->needsCollision(o0, o1)) return;
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm = lookups_->findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!algorithm) return;
    btManifoldResult result(&w0, &w1);
    algorithm->processCollision(&w0, &w1, dynamics_->getDispatchInfo(), &result);
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
        forEachTouch(*manifolds[i], [this](ColliderState* c0, ColliderState* c1, const btManifoldPoint&) {
            triggerTouches_.emplace_back(c0, c1);
        });
    }
    algorithm->~btCollisionAlgorithm();
    lookups_->freeCollisionAlgorithm(algorithm);
}

} // namespace rw::bullet
