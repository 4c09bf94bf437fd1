/*
 * Forwards gravity and ray queries to the physics world, and turns a tap into onMouseDown() calls.
 * The tap takes the nearest hit from raycast(), gathers the behaviours that should hear of it,
 * then calls them one by one.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsSystem.h"

namespace rw {

namespace {
PhysicsBackend& world() { return PhysicsSystem::get().backend(); }
} // namespace

glm::vec3 Physics::gravity() { return world().gravity(); }
void Physics::setGravity(const glm::vec3& g) { world().setGravity(g); }

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      bool hitTriggers) {
    // The last argument asks for the nearest hit alone; on a miss the caller's `hit` is left as it
    // was.
    std::vector<RaycastHit> hits = world().raycast(origin, direction, maxDistance, hitTriggers, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            bool hitTriggers) {
    return world().raycast(origin, direction, maxDistance, hitTriggers, true);
}

bool Physics::dispatchTap(const glm::vec3& rayOrigin, const glm::vec3& rayDir, float maxDistance) {
    RaycastHit hit;
    if (!raycast(rayOrigin, rayDir, maxDistance, hit, true)) return false;
    Collider* c = hit.collider.get();
    if (!c) return true;
    // Receivers are gathered before the first hook runs, so a hook that changes an object's
    // components does not disturb the walk over them.
    std::vector<Ref<Behaviour>> receivers;
    const auto collect = [&receivers](const GameObject& g) {
        for (const auto& comp : g.components()) {
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers.emplace_back(b);
        }
    };
    collect(c->gameObject());
    // A body on the collider's own object is skipped here, or its behaviours would be called
    // twice.
    if (Rigidbody* rb = hit.rigidbody.get(); rb && &rb->gameObject() != &c->gameObject()) collect(rb->gameObject());
    for (Ref<Behaviour>& r : receivers) {
        // Checked just before each call, because an earlier hook may have disabled or destroyed
        // this receiver.
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) b->onMouseDown();
    }
    return true;
}

} // namespace rw
