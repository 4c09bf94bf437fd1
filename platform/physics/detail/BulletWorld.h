#pragma once
// Private to platform/physics: the Bullet world behind the physics components. Only the .cpp files of
// this folder include it, so Bullet never reaches game code.
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace rw {
class GameObject;
class WheelCollider;
} // namespace rw

namespace rw::physics_detail {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

struct BodyState;
struct ColliderState;
struct WheelState;

// The user pointer of every Bullet collision object: what the object stands for.
struct ObjectTag {
    BodyState* body = nullptr;         // the body it moves with; null for a static collider
    ColliderState* collider = nullptr; // its one collider; null for a body's compound (see BodyState::children)
    bool trigger = false;
};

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

struct ColliderState {
    Collider* owner = nullptr;
    BodyState* body = nullptr; // attached body; null while static
    bool placed = false;       // Bullet holds it for its current attachment
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;
    // Its own collision object: static colliders, and triggers that ride on a body.
    std::unique_ptr<btCollisionObject> object;
    btTransform local = btTransform::getIdentity(); // a riding trigger's pose in the body's centre-of-mass frame
    ObjectTag tag;
};

class WheelRaycaster;

struct BodyState {
    Rigidbody* owner = nullptr;
    const GameObject* object = nullptr; // the owner's object; compared, never dereferenced
    ObjectTag tag;
    std::unique_ptr<btCompoundShape> compound; // the solid colliders
    std::unique_ptr<btRigidBody> body;         // its transform is the centre of mass
    std::vector<ColliderState*> colliders;     // attached colliders, in creation order
    std::vector<ColliderState*> children;      // compound child index to collider
    std::vector<WheelState*> wheels;           // in creation order
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    bool shapeDirty = true;
    bool vehicleDirty = false;
    bool teleport = true; // the next sync places the body at its transform without sweeping there
    glm::vec3 syncedPosition{0.f};
    glm::quat syncedRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 velocityBeforeStep{0.f};
};

struct WheelState {
    WheelCollider* owner = nullptr;
    std::uint64_t order = 0; // creation order, which orders a vehicle's wheels
    BodyState* body = nullptr;
    int index = -1; // in the body's vehicle
};

class BulletWorld {
public:
    static BulletWorld& get();

    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // A fresh, empty world.
    void reset();

    BodyState* add(Rigidbody& rb);
    void remove(BodyState* s);
    ColliderState* add(Collider& c);
    void remove(ColliderState* s);
    WheelState* add(WheelCollider& w);
    void remove(WheelState* s);

    // Mass, damping, gravity and constraints, applied in place.
    void configure(BodyState& s);
    // Dynamic and kinematic bodies pair differently, so the body re-enters the world.
    void changeKind(BodyState& s);
    // The set of colliders or a shape changed; queries re-read transforms before they look.
    void markDirty() { dirty_ = true; }
    std::uint64_t nextSerial() { return ++serial_; }

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& g);

    void step(float dt);
    void syncIfDirty();
    std::vector<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    bool hitTriggers, bool all);
    void wheelPose(const WheelState& w, glm::vec3& position, glm::quat& rotation);

private:
    struct PairKey {
        std::uint64_t a, b;
        bool trigger;
        bool operator<(const PairKey& o) const { return std::tie(a, b, trigger) < std::tie(o.a, o.b, o.trigger); }
    };
    struct Side {
        Ref<Collider> self;
        Ref<Collider> other;
        Ref<GameObject> bodyObject; // the self side's body's object, when it is not the collider's own
        Collision collision;        // the other side, as self sees it
    };
    struct Event {
        bool trigger = false;
        Side sides[2];
    };

    void create();
    void destroy();
    void sync();
    void syncBody(BodyState& s);
    void syncStatic(ColliderState& c);
    void syncVehicle(BodyState& s);
    void rebuildShape(BodyState& s);
    void rebuildVehicle(BodyState& s);
    void placeTriggers(BodyState& s);
    void attach(ColliderState& c, BodyState* body);
    void detach(ColliderState& c);
    void unplace(ColliderState& c);
    void writeBack();
    std::vector<Event> gather();
    static void dispatch(std::vector<Event>& events);
    BodyState* bodyAt(const GameObject& g) const;
    ColliderState* colliderOf(const ObjectTag& tag, int childIndex) const;
    btTransform centerOfMassTransform(const BodyState& s) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<std::unique_ptr<BodyState>> bodies_;       // in the order they joined
    std::vector<std::unique_ptr<ColliderState>> colliders_; // in the order they joined
    std::vector<std::unique_ptr<WheelState>> wheels_;
    std::unordered_map<const GameObject*, BodyState*> bodyByObject_;
    std::set<PairKey> touching_; // pairs touching after the last step
    glm::vec3 gravity_{0.f, -9.81f, 0.f};
    std::uint64_t serial_ = 0;
    bool dirty_ = false;
};

} // namespace rw::physics_detail
