// Triggers kept out of the broadphase: each step finds what they overlap with the same contact rules,
// the same collision algorithms and the same sides of each pair as Bullet's pair cache would, so they
// touch what they touched there, on the same steps.
#include "platform/physics/bullet/BulletWorld.h"

#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rw::bullet {

namespace {

// Anything close enough to count as touching has bounds within the contact offset of the trigger's;
// twice that leaves room for the rounding of the distances Bullet reports.
constexpr btScalar kLookupMargin = 2.f * kContactOffset;

struct Nearby : btBroadphaseAabbCallback {
    explicit Nearby(std::vector<btCollisionObject*>& out) : found(out) {}
    std::vector<btCollisionObject*>& found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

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
    lookupBounds_.clear();
    for (auto& b : bodies_) {
        if (!b->lookedFor) continue;
        // Outside the world, Bullet would not derive its velocity from its move; only the car's own
        // scripts read a velocity, so it is worked out when asked, from the same poses.
        btRigidBody& body = *b->body;
        b->stepFrom = body.getInterpolationWorldTransform();
        b->stepTo = body.getWorldTransform();
        b->stepDt = dt;
        b->velocityPending = true;
        body.setInterpolationWorldTransform(b->stepTo);
        for (ColliderState* t : b->triggers) lookupBounds_.push_back(boundsOf(*t));
    }
    Nearby nearby(nearby_);
    for (const LookupBounds& l : lookupBounds_) {
        nearby_.clear();
        broadphase_->aabbTest(l.lo, l.hi, nearby);
        for (btCollisionObject* o : nearby_) lookUp(*l.trigger, *o, o->getBroadphaseHandle()->m_uniqueId);
    }
    lookUpOneAnother();
}

BulletWorld::LookupBounds BulletWorld::boundsOf(ColliderState& trigger) {
    LookupBounds b;
    b.trigger = &trigger;
    const btCollisionObject& o = *trigger.object;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), b.lo, b.hi);
    const btVector3 margin(kLookupMargin, kLookupMargin, kLookupMargin);
    b.lo -= margin;
    b.hi += margin;
    // Bounds that are not a number meet everything along x, as TestAabbAgainstAabb2 finds them.
    constexpr btScalar inf = std::numeric_limits<btScalar>::infinity();
    b.sweepLo = std::isnan(b.lo.x()) ? -inf : b.lo.x();
    b.sweepHi = std::isnan(b.hi.x()) ? inf : b.hi.x();
    return b;
}

void BulletWorld::lookUpOneAnother() {
    // Looked-for triggers may meet one another too. In order along x, each need only be tested
    // against those that start before it ends there; the same pairs are looked up either way, and
    // a pair's result does not depend on which side asks.
    std::sort(lookupBounds_.begin(), lookupBounds_.end(),
              [](const LookupBounds& a, const LookupBounds& b) { return a.sweepLo < b.sweepLo; });
    for (std::size_t i = 0; i < lookupBounds_.size(); ++i) {
        const LookupBounds& a = lookupBounds_[i];
        for (std::size_t j = i + 1; j < lookupBounds_.size() && !(lookupBounds_[j].sweepLo > a.sweepHi); ++j) {
            const LookupBounds& b = lookupBounds_[j];
            if (TestAabbAgainstAabb2(a.lo, a.hi, b.lo, b.hi)) {
                lookUp(*a.trigger, *b.trigger->object, b.trigger->queryUid);
            }
        }
    }
}

void BulletWorld::settleVelocity(BodyState& s) {
    if (!s.velocityPending) return;
    s.velocityPending = false;
    // Bullet's own sums, at the poses of that step; the body is then put back where it is now.
    btRigidBody& b = *s.body;
    const btTransform now = b.getWorldTransform();
    const btTransform from = b.getInterpolationWorldTransform();
    b.setInterpolationWorldTransform(s.stepFrom);
    b.setWorldTransform(s.stepTo);
    b.saveKinematicState(s.stepDt);
    b.setWorldTransform(now);
    b.setInterpolationWorldTransform(from);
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
