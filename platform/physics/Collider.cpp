/*
 * Stores the settings of box, sphere and capsule colliders and tells the physics when they change.
 * A setter keeps its value and calls shapeChanged(), which passes the collider's id to the back
 * end; shape() hands over the current numbers when asked. Outside the world there is no id, so a
 * change is just stored.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/PhysicsBackend.h"

namespace rw {

// The serial is taken at construction, so disabling and enabling a collider does not change its
// place in the order.
Collider::Collider() : serial_(backend().nextSerial()) {}

PhysicsId Collider::join(PhysicsBackend& world) { return world.add(*this); }

void Collider::setIsTrigger(bool on) {
    if (on == trigger_) return;
    trigger_ = on;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (physicsId()) backend().shapeChanged(physicsId());
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object and passes over inactive bodies, so a
    // collider under one belongs to the next active body above.
    for (const GameObject* g = &gameObject(); g; g = g->parentObject()) {
        for (Rigidbody* rb : g->getComponents<Rigidbody>()) {
            if (rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

void BoxCollider::setCenter(const glm::vec3& c) {
    center_ = c;
    shapeChanged();
}

void BoxCollider::setSize(const glm::vec3& s) {
    size_ = s;
    shapeChanged();
}

ShapeDesc BoxCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.center = center_;
    d.size = size_;
    return d;
}

void SphereCollider::setCenter(const glm::vec3& c) {
    center_ = c;
    shapeChanged();
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

ShapeDesc SphereCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.center = center_;
    d.radius = radius_;
    return d;
}

void CapsuleCollider::setCenter(const glm::vec3& c) {
    center_ = c;
    shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(Direction d) {
    direction_ = d;
    shapeChanged();
}

ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center_;
    d.radius = radius_;
    d.height = height_;
    // Direction's values match the axis numbers of ShapeDesc: Z passes as 2.
    d.axis = static_cast<int>(direction_);
    return d;
}

} // namespace rw
