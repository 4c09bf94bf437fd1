#pragma once
// Collider shapes. A collider belongs to the nearest rigid body on its object or above it; without
// one it is static and follows its transform wherever scripts move it. Sizes are in the object's
// local units, so the object's scale applies.
#include "platform/physics/PhysicsComponent.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace rw {

class Rigidbody;

// What the back end needs to build a shape, in the collider object's local units.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 center{0.f};
    glm::vec3 size{1.f}; // box
    float radius = 0.5f; // sphere, capsule
    float height = 2.f;  // capsule, end to end
    int axis = 1;        // capsule: 0 x, 1 y, 2 z
};

class Collider : public PhysicsComponent {
public:
    // A trigger reports what enters it and never pushes.
    bool isTrigger() const { return trigger_; }
    void setIsTrigger(bool on);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // The shape as the physics builds it.
    virtual ShapeDesc shape() const = 0;
    // Creation order, which orders contact reports.
    std::uint64_t serial() const { return serial_; }

protected:
    Collider();
    // Shape parameters changed; the physics rebuilds the shape before it next looks.
    void shapeChanged();

private:
    PhysicsId join(PhysicsBackend& world) override;

    bool trigger_ = false;
    std::uint64_t serial_ = 0;
};

class BoxCollider : public Collider {
public:
    RW_COMPONENT(BoxCollider)
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c);
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& s);

    ShapeDesc shape() const override;

private:
    glm::vec3 center_{0.f};
    glm::vec3 size_{1.f};
};

class SphereCollider : public Collider {
public:
    RW_COMPONENT(SphereCollider)
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c);
    // Scaled by the largest axis of the object's scale.
    float radius() const { return radius_; }
    void setRadius(float r);

    ShapeDesc shape() const override;

private:
    glm::vec3 center_{0.f};
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    RW_COMPONENT(CapsuleCollider)
    enum class Direction { X = 0, Y = 1, Z = 2 };
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    // End to end, caps included; a height below twice the radius gives a sphere.
    float height() const { return height_; }
    void setHeight(float h);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    ShapeDesc shape() const override;

private:
    glm::vec3 center_{0.f};
    float radius_ = 0.5f;
    float height_ = 2.f;
    Direction direction_ = Direction::Y;
};

} // namespace rw
