/*
 * Runs the vehicle from two hooks: fixedUpdate turns tilt and forward speed into a steering angle
 * and motor torque for the wheel colliders, and update copies the wheel poses to the tyre meshes.
 * onStart caches the body both depend on for speed and freezing; without it forward speed reads 0.
 * List order matters: entries 0 and 1 steer, and tyre i follows wheel i.
 */
#include "run/Car.h"

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>

namespace {
constexpr std::size_t kWheels = 4;
constexpr std::size_t kSteeredWheels = 2;

// A short list or an empty reference gives null, so callers skip that wheel.
template <class T>
T* entry(const std::vector<rw::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
} // namespace

void Car::onStart() {
    m_rigidBody = gameObject().getComponent<rw::Rigidbody>();
    if (rw::Rigidbody* body = m_rigidBody.get(); body && centerOfMass)
        body->setCenterOfMass(centerOfMass->transform().localPosition());
    Static = this;
}

const rw::CallTable& Car::calls() const {
    static const rw::CallTable table = rw::CallTable().on("UpdateMeshesPositions", &Car::UpdateMeshesPositions);
    return table;
}

void Car::update() { UpdateMeshesPositions(); }

void Car::UpdateMeshesPositions() {
    for (std::size_t i = 0; i < kWheels; ++i) {
        rw::WheelCollider* wheel = entry(wheelColliders, i);
        rw::GameObject* tyre = entry(tireMeshes, i);
        if (!wheel || !tyre) continue;
        glm::vec3 position;
        glm::quat rotation;
        wheel->getWorldPose(position, rotation);
        tyre->transform().setPosition(position);
        tyre->transform().setRotation(rotation);
    }
}

float Car::forwardSpeed() const {
    const rw::Rigidbody* body = m_rigidBody.get();
    return body ? glm::dot(body->velocity(), transform().forward()) : 0.f;
}

void Car::fixedUpdate() {
    steer = rw::Input::acceleration().x;
    const float s = forwardSpeed();
    carDotProduct = s;
    Lerpvalue = s;
    const float c = std::clamp(steerCurve.evaluate(s), 0.f, 1.f);
    // Blends from start to End by the curve: with start 30, End 10 and c 0.25 the angle is 25;
    // tilt 0.5 and boostervalue 1 then give 12.5. A boostervalue of 0 holds the wheels straight.
    turnAngle = start + (End - start) * c;
    finalAngle = turnAngle * steer * static_cast<float>(boostervalue);
    for (std::size_t i = 0; i < kSteeredWheels; ++i) {
        if (rw::WheelCollider* wheel = entry(wheelColliders, i)) wheel->setSteerAngle(finalAngle);
    }
    for (std::size_t i = 0; i < kWheels; ++i) {
        const float now = forwardSpeed();
        carDotProduct = now;
        // Torque is cut at the limit, not reversed, so the vehicle coasts there.
        if (rw::WheelCollider* wheel = entry(wheelColliders, i))
            wheel->setMotorTorque(now < speedLimit ? maxTorque * static_cast<float>(boostervalue) : 0.f);
    }
}

void Car::onCollisionEnter(const rw::Collision& collision) {
    const rw::Collider* other = collision.collider.get();
    // isonce lets only the first contact with the bounds through.
    if (!other || other->gameObject().tag() != "WorldBounds" || !isonce) return;
    isonce = false;
    if (rw::Rigidbody* body = m_rigidBody.get()) body->setIsKinematic(true);
}
