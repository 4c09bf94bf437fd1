#pragma once
// Contacts and queries. Contact hooks run after each physics step: a pair of colliders is reported
// once when it starts touching, and again only after it has separated and touches anew.
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <glm/glm.hpp>

#include <vector>

namespace rw {

class GameObject;

struct ContactPoint {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f}; // away from the other collider, toward the one receiving the report
    float separation = 0.f; // negative while the shapes overlap
};

// Describes the other side of a collision to the side that receives it.
struct Collision {
    Ref<Collider> collider;
    Ref<GameObject> gameObject; // the other collider's object
    Ref<Rigidbody> rigidbody;   // null when the other collider is static
    glm::vec3 relativeVelocity{0.f}; // the other's velocity minus the receiver's, just before the step
    std::vector<ContactPoint> contacts;
};

struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<GameObject> gameObject; // the collider's object
};

class Physics {
public:
    static glm::vec3 gravity();
    static void setGravity(const glm::vec3& g);

    // Queries see bodies where the last step left them; colliders added or changed since are seen
    // at their current transforms. A ray starting inside a collider does not hit that collider.
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                        bool hitTriggers = false);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                              bool hitTriggers = false);

    // A tap along a ray (from a camera through the pointer): the nearest collider hit, triggers
    // included, has onMouseDown() called on its object's behaviours, and on its body's object's when
    // the collider sits on a child of the body. True when something was hit.
    static bool dispatchTap(const glm::vec3& rayOrigin, const glm::vec3& rayDir, float maxDistance = kTapDistance);

    static constexpr float kTapDistance = 1000.f;
};

} // namespace rw
