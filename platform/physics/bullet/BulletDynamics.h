#pragma once
// Private to platform/physics/bullet: Bullet's world with a bounds pass that leaves alone what the
// sync has just placed.
#include "platform/physics/bullet/BulletTypes.h"

namespace rw::bullet {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The sync places kinematic bodies and riding triggers and refreshes their bounds in the order
    // bodies joined; Bullet's own pass would then set the same bounds again, which changes nothing
    // in the broadphase but costs a tree look-up each. Everything else is refreshed as Bullet does.
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            ObjectTag& tag = tagOf(o);
            const bool current = tag.boundsCurrent && o->isStaticOrKinematicObject();
            tag.boundsCurrent = false;
            if (!current && (m_forceUpdateAllAabbs || o->isActive())) updateSingleAabb(o);
        }
    }
};

} // namespace rw::bullet
