#pragma once
// Private to platform/physics/bullet: how rays are cast, by queries and by wheels alike.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace rw::bullet {

// Bullet's default ray test against convex shapes stops within about a centimetre; the exact one
// keeps wheels from jittering on their springs and hit distances true.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Wheels look for the ground through everything that does not push back: triggers and their own body.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& f, const btVector3& t, const btCollisionObject& skip)
                : ClosestRayResultCallback(f, t), skip_(skip) {
                m_flags |= kRayFlags;
            }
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

} // namespace rw::bullet
