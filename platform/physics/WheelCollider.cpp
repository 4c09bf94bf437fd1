#include "platform/physics/WheelCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/time/Time.h"

namespace rw {

using physics_detail::BulletWorld;

WheelCollider::~WheelCollider() { leave(); }

void WheelCollider::onEnable() {
    if (!state_) state_ = BulletWorld::get().add(*this);
}

void WheelCollider::onDisable() { leave(); }
void WheelCollider::onDestroy() { leave(); }

void WheelCollider::leave() {
    if (!state_) return;
    BulletWorld::get().remove(state_);
    state_ = nullptr;
}

void WheelCollider::setMotorTorque(float nm) { motorTorque_ = nm; }
void WheelCollider::setBrakeTorque(float nm) { brakeTorque_ = nm; }

namespace {
const btWheelInfo* infoOf(const physics_detail::WheelState* s) {
    if (!s || !s->body || !s->body->vehicle || s->index < 0) return nullptr;
    return &s->body->vehicle->getWheelInfo(s->index);
}
} // namespace

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
    if (state_) BulletWorld::get().syncIfDirty();
    if (infoOf(state_)) {
        BulletWorld::get().wheelPose(*state_, position, rotation);
        return;
    }
    // Not part of a vehicle: hanging unloaded below its centre.
    const Transform& t = transform();
    position = t.transformPoint(center_) - t.up() * suspensionDistance_;
    rotation = t.rotation();
}

bool WheelCollider::isGrounded() const {
    const btWheelInfo* info = infoOf(state_);
    return info && info->m_raycastInfo.m_isInContact;
}

float WheelCollider::rpm() const {
    const btWheelInfo* info = infoOf(state_);
    if (!info) return 0.f;
    // Bullet stores the last step's spin already decayed by its 1 % free-wheel damping; a wheel on
    // the ground turned the full amount.
    const float spin = info->m_raycastInfo.m_isInContact ? info->m_deltaRotation / 0.99f : info->m_deltaRotation;
    return spin / Time::kFixedStep * 60.f / glm::two_pi<float>();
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
