#pragma once
// What the physics components ask of a physics engine, in glm types and ids. A component joins
// the world when it is enabled and leaves it when it is disabled or destroyed (PhysicsComponent
// does both); its settings, shape and pose are read from it and its transform when the world next
// looks. Bullet is the engine behind it (platform/physics/bullet); no engine type passes here.
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponent.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace rw {

class WheelCollider;

class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;

    // ---- membership
    virtual PhysicsId add(Rigidbody& body) = 0;
    virtual PhysicsId add(Collider& collider) = 0;
    virtual PhysicsId add(WheelCollider& wheel) = 0;
    virtual void remove(PhysicsId id) = 0;
    // Orders colliders' contact reports and a vehicle's wheels: the order things were made in.
    virtual std::uint64_t nextSerial() = 0;

    // ---- bodies
    // Mass, damping, gravity or constraints changed.
    virtual void settingsChanged(PhysicsId body) = 0;
    // Dynamic and kinematic bodies meet others differently.
    virtual void kindChanged(PhysicsId body) = 0;
    // A collider's shape or trigger flag, or a body's centre of mass, changed.
    virtual void shapeChanged(PhysicsId id) = 0;
    // The next step places the body at its transform without sweeping there.
    virtual void teleport(PhysicsId body) = 0;
    virtual glm::vec3 velocity(PhysicsId body) const = 0;
    virtual void setVelocity(PhysicsId body, const glm::vec3& v) = 0;
    virtual glm::vec3 angularVelocity(PhysicsId body) const = 0;
    virtual void setAngularVelocity(PhysicsId body, const glm::vec3& w) = 0;
    virtual void addForce(PhysicsId body, const glm::vec3& force, ForceMode mode) = 0;
    virtual void addForceAtPosition(PhysicsId body, const glm::vec3& force, const glm::vec3& worldPoint,
                                    ForceMode mode) = 0;
    virtual void addTorque(PhysicsId body, const glm::vec3& torque, ForceMode mode) = 0;
    // Brings the body's centre of mass up to date with its colliders (Rigidbody reads the result).
    virtual void refreshCenterOfMass(PhysicsId body) = 0;
    virtual void sleep(PhysicsId body) = 0;
    virtual void wakeUp(PhysicsId body) = 0;
    virtual bool isSleeping(PhysicsId body) const = 0;

    // ---- wheels
    // False while the wheel is not part of a vehicle.
    virtual bool wheelPose(PhysicsId wheel, glm::vec3& position, glm::quat& rotation) = 0;
    virtual bool wheelGrounded(PhysicsId wheel) const = 0;
    // Radians the wheel turned during the last step.
    virtual float wheelSpin(PhysicsId wheel) const = 0;

    // ---- the world
    virtual glm::vec3 gravity() const = 0;
    virtual void setGravity(const glm::vec3& g) = 0;
    // Transforms in, one step of dt, poses out, then the enter hooks of pairs that started touching.
    virtual void step(float dt) = 0;
    // A fresh, empty world; members still registered are let go without their hooks.
    virtual void reset() = 0;
    // Nearest first; every hit when `all`, else the nearest only.
    virtual std::vector<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            bool hitTriggers, bool all) = 0;

protected:
    // For back ends: what they may change on a component beyond its public setters.
    static void forget(PhysicsComponent& member);
    static void noteCenterOfMass(Rigidbody& body, const glm::vec3& local);
    static bool hasExplicitCenterOfMass(const Rigidbody& body);
    static glm::vec3 centerOfMassOf(const Rigidbody& body);
};

} // namespace rw
