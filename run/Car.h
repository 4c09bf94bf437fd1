#pragma once
// A vehicle that rolls on four wheel colliders: the front pair steers from the device's tilt with a
// speed-dependent angle, all four are driven below a speed limit, the tyre meshes follow the
// simulated wheels, and the first touch of the world bounds freezes it.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/AnimationCurve.h"

#include <vector>

namespace rw {
class Rigidbody;
class WheelCollider;
struct Collision;
} // namespace rw

// Car has a scene setting named `start`, which would hide the start hook, so the hook lives here.
class CarStartHook : public rw::Behaviour {
public:
    void start() final { onStart(); }

protected:
    virtual void onStart() = 0;
};

class Car : public CarStartHook {
public:
    RW_COMPONENT(Car)

    float maxTorque = 50.f;
    rw::Ref<rw::GameObject> centerOfMass;
    std::vector<rw::Ref<rw::WheelCollider>> wheelColliders = std::vector<rw::Ref<rw::WheelCollider>>(4);
    std::vector<rw::Ref<rw::GameObject>> tireMeshes = std::vector<rw::Ref<rw::GameObject>>(4);
    static inline rw::Ref<Car> Static;
    rw::Ref<rw::Rigidbody> m_rigidBody;
    float steer = 0.f;
    int boostervalue = 0;
    float speedLimit = 0.f;
    float carDotProduct = 0.f;
    float start = 0.f;
    float End = 0.f;
    float Lerpvalue = 0.f;
    float turnAngle = 0.f;
    float finalAngle = 0.f;
    rw::AnimationCurve steerCurve;
    bool isonce = true;

    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const rw::Collision& collision) override;
    const rw::CallTable& calls() const override;

    void UpdateMeshesPositions();

protected:
    void onStart() override;

private:
    float forwardSpeed() const;
};
