// Ray casts against everything in the world, triggers when asked.
#include "platform/physics/bullet/BulletWorld.h"

#include "platform/core/GameObject.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletRays.h"

#include <algorithm>

namespace rw::bullet {

namespace {

// Keeps the ray's end point finite when the caller passes an infinite distance.
constexpr float kMaxRayDistance = 1e5f;

} // namespace

// Collects hits in one callback, first from Bullet's world and then from the looked-for triggers,
// and returns them nearest first. Without `all` there is at most one.
std::vector<RaycastHit> BulletWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                             bool hitTriggers, bool all) {
    std::vector<RaycastHit> out;
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(length > 1e-12f) || !(maxDistance > 0.f)) return out;
    // Applies pending changes first, so the ray meets colliders where their transforms now stand.
    syncIfDirty();
    const glm::vec3 dir = direction / length;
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
        // Replaces Bullet's group and mask filter: without hitTriggers, whatever has no contact
        // response is passed over.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return hitTriggers || static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound, Bullet reports the child's index in m_triangleIndex; colliderOf
            // turns it into the collider.
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderState* c = world.colliderOf(tagOf(r.m_collisionObject), index);
            // Returning the fraction unchanged ignores this hit without shortening the ray.
            if (!c) return m_closestHitFraction;
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (!all) found.clear();
            found.push_back({r.m_hitFraction, n, c});
            m_collisionObject = r.m_collisionObject;
            // Shortening the ray makes Bullet report only nearer hits from here on, so each
            // replaces the last. With `all` the fraction stays at 1 and nothing farther away is
            // cut off.
            if (!all) m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
        const BulletWorld& world;
        bool hitTriggers;
        bool all;
        std::vector<Found> found;
    } callback(*this, hitTriggers, all);
    dynamics_->rayTest(from, to, callback);
    if (hitTriggers) {
        // Looked-for triggers are not in the broadphase the ray walks; each is tested as it would be there.
        const btTransform fromT(btQuaternion::getIdentity(), from);
        const btTransform toT(btQuaternion::getIdentity(), to);
        for (auto& b : bodies_) {
            if (!b->lookedFor) continue;
            for (ColliderState* c : b->triggers) {
                // This call does not consult needsCollision, hence the hitTriggers check outside.
                // Sharing the callback means a trigger must still beat the nearest hit found so
                // far.
                btCollisionWorld::rayTestSingle(fromT, toT, c->object.get(), c->object->getCollisionShape(),
                                                c->object->getWorldTransform(), callback);
            }
        }
    }

    // Hits at equal fractions keep the order in which they were found.
    std::stable_sort(callback.found.begin(), callback.found.end(),
                     [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
    for (const Found& f : callback.found) {
        RaycastHit h;
        // The direction was normalised, so the fraction scales straight to distance: 0.25 of a ray
        // 20 long is 5.
        h.distance = f.fraction * distance;
        h.point = origin + dir * h.distance;
        // A zero normal cannot be normalised, so the hit then faces back along the ray.
        h.normal = f.normal.length2() > 0 ? toGlm(f.normal.normalized()) : -dir;
        h.collider = f.collider->owner;
        h.rigidbody = f.collider->body ? f.collider->body->owner : nullptr;
        h.gameObject = &f.collider->owner->gameObject();
        out.push_back(h);
    }
    return out;
}

} // namespace rw::bullet
