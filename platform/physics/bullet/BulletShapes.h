#pragma once
// Private to platform/physics/bullet: colliders described in Bullet's terms.
#include "platform/physics/bullet/BulletTypes.h"

namespace rw::bullet {

// Extents below this are raised to it, so that no shape is flat.
constexpr float kMinExtent = 1e-3f;

// The pose of `object` in the unscaled frame of `frame`, or in the world when frame is null. Built
// from local values only, so a child that does not move against its body gives the same bits
// wherever the body goes.
struct RelativePose {
    glm::mat4 matrix{1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};
RelativePose relativePose(const GameObject& object, const GameObject* frame);

ShapeKey keyOf(const Collider& c, const ShapeDesc& d, const GameObject* frame);
float volumeOf(const ShapeKey& k);
std::unique_ptr<btCollisionShape> makeShape(const ShapeKey& k);

} // namespace rw::bullet
