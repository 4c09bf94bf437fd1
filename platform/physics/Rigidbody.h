#pragma once
// A rigid body. Dynamic: the physics moves its object. Kinematic: its object moves it, and it pushes
// dynamic bodies out of the way without being pushed back. Its colliders are those on its object and
// on descendants that have no body of their own.
#include "platform/physics/PhysicsComponent.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rw {

enum class ForceMode {
    Force,          // newtons, over the next step
    Acceleration,   // metres per second squared, over the next step, whatever the mass
    Impulse,        // newton seconds, at once
    VelocityChange, // metres per second, at once, whatever the mass
};

// Bit flags; positions along world axes, rotations about world axes.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flags)) == static_cast<unsigned>(flags);
}

class Rigidbody : public PhysicsComponent {
public:
    RW_COMPONENT(Rigidbody)
    Rigidbody() = default;

    float mass() const { return mass_; }
    void setMass(float kg);
    // Each step divides the velocity by 1 + drag * dt: each second it loses about `drag` times itself.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    void setIsKinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);

    // Velocities of the centre of mass, world space; angular in radians per second. A kinematic
    // body reports the velocity of its last move and ignores writes.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // The object's world pose. Setting it teleports the body: a kinematic body pushes nothing on the
    // way, a dynamic one keeps its velocity.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& r);
    // A kinematic body travels to the pose during the next step and pushes what is in the way.
    void movePosition(const glm::vec3& p);
    void moveRotation(const glm::quat& r);

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `centre` that falls off linearly to nothing at `radius` (no fall-off when the
    // radius is 0); the upwards modifier lowers the centre by that much, lifting what it throws.
    void addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    // In the object's rotated, unscaled frame. Until set, it is the volume-weighted centre of the
    // body's solid colliders.
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(const glm::vec3& local);
    void resetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    void sleep();
    void wakeUp();
    bool isSleeping() const;

private:
    friend class PhysicsBackend;
    PhysicsId join(PhysicsBackend& world) override;
    void applySettings(); // mass, damping, gravity and constraints reach the world's body
    void centerOfMassMoved();

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool explicitCenterOfMass_ = false;
    glm::vec3 centerOfMass_{0.f}; // explicit, or what the world last computed
};

} // namespace rw
