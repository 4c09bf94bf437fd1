#pragma once
// Private to platform/physics/bullet: what the Bullet world keeps for each member, and the
// conversions between glm and Bullet.
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/BulletRays.h"

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace rw {
class GameObject;
class Transform;
class Rigidbody;
class WheelCollider;
} // namespace rw

namespace rw::bullet {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform transformOf(const glm::vec3& p, const glm::quat& r) { return btTransform(toBt(r), toBt(p)); }

struct BodyState;
struct ColliderState;
struct WheelState;

// The user pointer of every Bullet collision object: what the object stands for.
struct ObjectTag {
    BodyState* body = nullptr;         // the body it moves with; null for a static collider
    ColliderState* collider = nullptr; // its one collider; null for a body's compound (see BodyState::children)
    bool trigger = false;
    // Its bounds were refreshed at its pose since Bullet last looked for pairs, and the step itself
    // never moves it (a kinematic body or a riding trigger): the step's own bounds pass skips it.
    bool boundsCurrent = false;
};

// The contact rules, decided once when two objects' bounds start to overlap.
bool mayTouch(const ObjectTag& a, const ObjectTag& b);

// A point this close counts as touching. Resting pairs sit well inside it, so they never flicker
// between touching and not.
constexpr float kContactOffset = 0.01f;

inline const ObjectTag& tagOf(const btCollisionObject* o) {
    return *static_cast<const ObjectTag*>(o->getUserPointer());
}

inline ObjectTag& tagOf(btCollisionObject* o) { return *static_cast<ObjectTag*>(o->getUserPointer()); }

// Everything a collider's Bullet shape and placement are built from. Poses are relative to the body's
// object (or the world for a static collider), scale applied.
struct ShapeKey {
    ShapeDesc::Kind kind = ShapeDesc::Kind::Box;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 dims{0.f}; // box: full size; sphere: radius in x; capsule: radius in x, height in y
    int axis = 1;
    bool trigger = false;
    bool operator==(const ShapeKey&) const = default;
};

// One transform's local values, as a collider's key was built from them.
struct LocalPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    bool operator==(const LocalPose&) const = default;
};

struct ColliderState {
    Collider* owner = nullptr;
    const Transform* transform = nullptr; // the owner's, read every step without going through it
    std::uint64_t serial = 0;             // the owner's, which orders contact reports
    PhysicsId id = 0;
    BodyState* body = nullptr; // attached body; null while static
    bool placed = false;       // Bullet holds it for its current attachment
    bool shapeDirty = true;    // the collider's own shape settings changed since it was keyed
    std::uint64_t keyedVersion = 0; // its transform's world version when it was last keyed
    glm::vec3 keyedScale{0.f};      // and its scale then
    // And, riding a body, the local poses from its object up to the body's and that one's scale: the
    // key is built from nothing else, so while they hold it holds however the body moves.
    std::vector<LocalPose> keyedChain;
    glm::vec3 keyedFrameScale{0.f};
    std::uint64_t attachedVersion = 0; // and when its body was last looked for
    std::uint64_t attachedMembership = 0; // the world's body membership count then
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;
    // Its own collision object: static colliders, and triggers that ride on a body.
    std::unique_ptr<btCollisionObject> object;
    btTransform local = btTransform::getIdentity(); // a riding trigger's pose in the body's centre-of-mass frame
    // A looked-for trigger is outside the broadphase; this is the proxy id it would have had there,
    // which decides which side of a pair it is, as it would in Bullet's pair cache.
    int queryUid = 0;
    ObjectTag tag;
};

struct BodyState {
    Rigidbody* owner = nullptr;
    PhysicsId id = 0;
    const GameObject* object = nullptr; // the owner's object; compared, never dereferenced
    Transform* transform = nullptr;     // the owner's, read every step without going through it
    bool kinematic = false;             // the owner's kind, as its last change told the world
    ObjectTag tag;
    std::unique_ptr<btCompoundShape> compound; // the solid colliders
    std::unique_ptr<btRigidBody> body;         // its transform is the centre of mass
    std::vector<ColliderState*> colliders;     // attached colliders, in creation order
    std::vector<ColliderState*> children;      // compound child index to collider
    std::vector<ColliderState*> triggers;      // attached triggers, which ride on it
    std::vector<WheelState*> wheels;           // in creation order
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    bool shapeDirty = true;
    bool vehicleDirty = false;
    // Kinematic with triggers alone (a bullet): moved every step, it would re-key the broadphase every
    // step, so neither it nor its triggers live there; each step looks up what its triggers overlap.
    bool lookedFor = false;
    bool teleport = true; // the next sync places the body at its transform without sweeping there
    std::uint64_t syncedVersion = 0; // its transform's world version when last synced or written back
    glm::vec3 syncedPosition{0.f};
    glm::quat syncedRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 velocityBeforeStep{0.f};
    // A looked-for body's velocity is the move of its last step, worked out only when something asks
    // (settleVelocity): the poses Bullet would have derived it from, and the step's length.
    bool velocityPending = false;
    btTransform stepFrom = btTransform::getIdentity();
    btTransform stepTo = btTransform::getIdentity();
    btScalar stepDt = 0.f;
};

struct WheelState {
    WheelCollider* owner = nullptr;
    PhysicsId id = 0;
    std::uint64_t order = 0; // creation order, which orders a vehicle's wheels
    BodyState* body = nullptr;
    int index = -1; // in the body's vehicle
};

} // namespace rw::bullet
