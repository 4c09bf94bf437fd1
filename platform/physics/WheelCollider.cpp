/*
 * Holds a wheel's settings and asks the physics world for its simulated state. Torques are only
 * stored, with no notice sent, since the world reads them from the component; pose, ground contact
 * and spin come back by id, with plain fallbacks outside the world.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace rw {

PhysicsId WheelCollider::join(PhysicsBackend& world) { return world.add(*this); }

void WheelCollider::setMotorTorque(float nm) { motorTorque_ = nm; }
void WheelCollider::setBrakeTorque(float nm) { brakeTorque_ = nm; }

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
    if (physicsId() && backend().wheelPose(physicsId(), position, rotation)) return;
    // Not part of a vehicle: hanging unloaded below its centre.
    const Transform& t = transform();
    // The centre takes the object's scale, the drop does not. An unrotated wheel centred at height
    // 1 with a distance of 0.3 sits at 0.7.
    position = t.transformPoint(center_) - t.up() * suspensionDistance_;
    rotation = t.rotation();
}

bool WheelCollider::isGrounded() const { return physicsId() && backend().wheelGrounded(physicsId()); }

float WheelCollider::rpm() const {
    if (!physicsId()) return 0.f;
    // Radians per step become radians per second, then turns per minute. If the step were 0.02 s,
    // 0.2 radians would be 10 per second, about 95.5 rpm.
    return backend().wheelSpin(physicsId()) / Time::kFixedStep * 60.f / glm::two_pi<float>();
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    for (const GameObject* g = &gameObject(); g; g = g->parentObject()) {
        for (Rigidbody* rb : g->getComponents<Rigidbody>()) {
            if (rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

} // namespace rw
