#pragma once
// A wheel on a child object of a dynamic body, simulated as a ray-cast suspension under the body
// (every body with wheels below it drives as one vehicle). The wheel hangs along its object's down
// axis, rolls along its forward axis and steers about its up axis. Radius and distances are in world
// units.
#include "platform/physics/PhysicsComponent.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rw {

class Rigidbody;

class WheelCollider : public PhysicsComponent {
public:
    RW_COMPONENT(WheelCollider)
    WheelCollider() = default;

    // Wheel centre at full compression, in the object's local units.
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c) { center_ = c; }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    // How far the wheel drops below its centre when unloaded.
    float suspensionDistance() const { return suspensionDistance_; }
    void setSuspensionDistance(float d) { suspensionDistance_ = d; }
    // Newtons per metre of compression, and newton seconds per metre.
    float spring() const { return spring_; }
    void setSpring(float s) { spring_ = s; }
    float damper() const { return damper_; }
    void setDamper(float d) { damper_ = d; }
    // Grip of the tyre: the largest road force as a multiple of the load on the wheel.
    float friction() const { return friction_; }
    void setFriction(float f) { friction_ = f; }

    // Degrees about the wheel's up axis; positive turns toward its right.
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees) { steerAngle_ = degrees; }
    // Newton metres; positive drives forward.
    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float nm);
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float nm);

    // Where the wheel is and how it is turned: suspension travel, steering and spin included.
    void getWorldPose(glm::vec3& position, glm::quat& rotation) const;
    bool isGrounded() const;
    // Revolutions per minute; positive when rolling forward.
    float rpm() const;
    Rigidbody* attachedRigidbody() const;

private:
    PhysicsId join(PhysicsBackend& world) override;

    glm::vec3 center_{0.f};
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    float spring_ = 35000.f;
    float damper_ = 4500.f;
    float friction_ = 1.f;
    float steerAngle_ = 0.f;
    float motorTorque_ = 0.f;
    float brakeTorque_ = 0.f;
};

} // namespace rw
