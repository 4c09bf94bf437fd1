#pragma once
// Private to platform/physics/bullet: the Bullet world behind the physics contract.
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/bullet/BulletDynamics.h"
#include "platform/physics/bullet/BulletTypes.h"

#include <tuple>
#include <unordered_map>

namespace rw::bullet {

class BulletWorld final : public PhysicsBackend {
public:
    BulletWorld();
    ~BulletWorld() override;
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    PhysicsId add(Rigidbody& rb) override;
    PhysicsId add(Collider& c) override;
    PhysicsId add(WheelCollider& w) override;
    void remove(PhysicsId id) override;
    std::uint64_t nextSerial() override { return ++serial_; }

    void settingsChanged(PhysicsId body) override;
    void kindChanged(PhysicsId body) override;
    void shapeChanged(PhysicsId id) override;
    void teleport(PhysicsId body) override;
    glm::vec3 velocity(PhysicsId body) const override;
    void setVelocity(PhysicsId body, const glm::vec3& v) override;
    glm::vec3 angularVelocity(PhysicsId body) const override;
    void setAngularVelocity(PhysicsId body, const glm::vec3& w) override;
    void addForce(PhysicsId body, const glm::vec3& force, ForceMode mode) override;
    void addForceAtPosition(PhysicsId body, const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode) override;
    void addTorque(PhysicsId body, const glm::vec3& torque, ForceMode mode) override;
    void refreshCenterOfMass(PhysicsId body) override;
    void sleep(PhysicsId body) override;
    void wakeUp(PhysicsId body) override;
    bool isSleeping(PhysicsId body) const override;

    bool wheelPose(PhysicsId wheel, glm::vec3& position, glm::quat& rotation) override;
    bool wheelGrounded(PhysicsId wheel) const override;
    float wheelSpin(PhysicsId wheel) const override;

    glm::vec3 gravity() const override { return gravity_; }
    void setGravity(const glm::vec3& g) override;
    void step(float dt) override;
    void reset() override;
    std::vector<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    bool hitTriggers, bool all) override;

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
    // A touching point of a step, in the order gather found it.
    struct Point {
        PairKey key;
        std::size_t order = 0;
        ColliderState* a = nullptr;
        ColliderState* b = nullptr;
        bool solid = false;
        ContactPoint contact; // as a sees it
    };
    struct Event {
        bool trigger = false;
        Side sides[2];
    };
    // What an id stands for; one of the three is set while the member belongs to the world.
    struct Slot {
        BodyState* body = nullptr;
        ColliderState* collider = nullptr;
        WheelState* wheel = nullptr;
    };

    void create();
    void destroy();
    PhysicsId newId(const Slot& slot);
    BodyState* bodyOf(PhysicsId id) const;
    btRigidBody* dynamicBody(PhysicsId id) const; // null for a kinematic body or none
    void removeBody(BodyState* s);
    void removeCollider(ColliderState* s);
    void removeWheel(WheelState* s);

    void configure(BodyState& s);
    void changeKind(BodyState& s);
    btTransform centerOfMassTransform(const BodyState& s) const;

    void syncIfDirty();
    void sync();
    void attachAll();
    void syncBody(BodyState& s);
    void syncStatic(ColliderState& c);
    void rebuildShape(BodyState& s);
    void placeTriggers(BodyState& s);
    void attach(ColliderState& c, BodyState* body);
    void detach(ColliderState& c);
    void unplace(ColliderState& c);
    void writeBack();

    void rebuildVehicle(BodyState& s);
    void syncVehicle(BodyState& s);
    const btWheelInfo* wheelInfo(PhysicsId wheel) const;

    bool wantsLookup(const BodyState& s) const;
    void join(BodyState& s);
    void join(ColliderState& trigger);
    void leave(btCollisionObject& o);
    // A looked-for trigger's bounds this step, widened to what may touch it.
    struct LookupBounds {
        ColliderState* trigger = nullptr;
        btVector3 lo, hi;
        btScalar sweepLo = 0.f, sweepHi = 0.f; // along x, for the sweep over one another
    };
    void lookUpTriggers(float dt);
    static LookupBounds boundsOf(ColliderState& trigger);
    void lookUpOneAnother();
    static void settleVelocity(BodyState& s);
    void lookUp(ColliderState& trigger, btCollisionObject& other, int otherUid);
    void forgetTouches(const ColliderState* c);

    std::vector<Event> gather();
    static void dispatch(std::vector<Event>& events);
    BodyState* bodyAt(const GameObject& g) const;
    ColliderState* colliderOf(const ObjectTag& tag, int childIndex) const;
    // Each point of a manifold close enough to count as touching, with the two colliders it joins
    // (points inside one collider, or on something no longer known, are left out).
    template <class F>
    void forEachTouch(const btPersistentManifold& m, F&& f) const {
        const ObjectTag& t0 = tagOf(m.getBody0());
        const ObjectTag& t1 = tagOf(m.getBody1());
        for (int j = 0; j < m.getNumContacts(); ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            if (p.getDistance() > kContactOffset) continue;
            ColliderState* c0 = colliderOf(t0, p.m_index0);
            ColliderState* c1 = colliderOf(t1, p.m_index1);
            if (c0 && c1 && c0 != c1) f(c0, c1, p);
        }
    }

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btCollisionDispatcher> lookups_; // its own manifolds, so the world's keep their order
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<Slot> slots_; // by id - 1
    std::vector<std::unique_ptr<BodyState>> bodies_;       // in the order they joined
    std::vector<std::unique_ptr<ColliderState>> colliders_; // in the order they joined
    std::vector<std::unique_ptr<WheelState>> wheels_;
    std::unordered_map<const GameObject*, BodyState*> bodyByObject_;
    std::vector<PairKey> touching_; // pairs touching after the last step, sorted
    std::vector<PairKey> touchingNext_; // the next step's, kept only for its room
    std::vector<Point> points_;         // likewise
    std::vector<std::pair<int, BodyState*>> writeOrder_; // likewise: dynamic bodies by depth
    // What looked-for triggers touched this step, as (body 0, body 1) of the pair Bullet would have made.
    std::vector<std::pair<ColliderState*, ColliderState*>> triggerTouches_;
    std::vector<LookupBounds> lookupBounds_; // kept from step to step, so a step allocates nothing
    std::vector<btCollisionObject*> nearby_; // likewise
    glm::vec3 gravity_{0.f, -9.81f, 0.f};
    std::uint64_t serial_ = 0;
    std::uint64_t membership_ = 1; // counts bodies joining and leaving
    bool dirty_ = false;
};

} // namespace rw::bullet
