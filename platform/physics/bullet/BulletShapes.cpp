/*
 * Reduces a collider and its transforms to a ShapeKey, and builds Bullet shapes and volumes from
 * that key alone. keyOf takes the pose from relativePose and works the scale into the dimensions,
 * so equal keys give equal shapes and the sync can compare keys to decide whether to rebuild.
 * Position and rotation stay in the key; whoever places the shape applies them.
 */
#include "platform/physics/bullet/BulletShapes.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace rw::bullet {

namespace {

glm::mat4 localMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.f), t.localScale());
}

} // namespace

// Climbs from the object toward the frame, putting each parent's matrix on the left. Rotation is
// accumulated separately because the matrix also carries scale.
RelativePose relativePose(const GameObject& object, const GameObject* frame) {
    RelativePose r;
    for (const GameObject* g = &object; g && g != frame; g = g->parentObject()) {
        r.matrix = localMatrix(g->transform()) * r.matrix;
        r.rotation = g->transform().localRotation() * r.rotation;
    }
    // A Bullet body has no scale, so the frame's own goes into the offsets: a child at (1, 0, 0)
    // under a frame scaled by 2 lands at (2, 0, 0).
    if (frame) r.matrix = glm::scale(glm::mat4(1.f), frame->transform().lossyScale()) * r.matrix;
    r.rotation = glm::normalize(r.rotation);
    return r;
}

ShapeKey keyOf(const Collider& c, const ShapeDesc& d, const GameObject* frame) {
    const GameObject& g = c.gameObject();
    const RelativePose pose = relativePose(g, frame);
    // Mirrored objects have negative scale; sizes need its magnitude.
    const glm::vec3 s = glm::abs(g.transform().lossyScale());
    ShapeKey k;
    k.kind = d.kind;
    k.position = glm::vec3(pose.matrix * glm::vec4(d.center, 1.f));
    k.rotation = pose.rotation;
    k.trigger = c.isTrigger();
    k.axis = std::clamp(d.axis, 0, 2);
    switch (d.kind) {
    case ShapeDesc::Kind::Box:
        k.dims = glm::max(glm::abs(d.size) * s, glm::vec3(kMinExtent));
        break;
    case ShapeDesc::Kind::Sphere:
        // A sphere cannot stretch, so the largest scale wins.
        k.dims = {std::max(std::fabs(d.radius) * std::max({s.x, s.y, s.z}), kMinExtent), 0.f, 0.f};
        break;
    case ShapeDesc::Kind::Capsule: {
        const int a = k.axis;
        // Radius 0.5 and height 2 along axis 1, scaled by (2, 3, 1), give radius 1 and height 6.
        const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
        k.dims = {std::max(std::fabs(d.radius) * across, kMinExtent), std::fabs(d.height) * s[a], 0.f};
        break;
    }
    }
    return k;
}

float volumeOf(const ShapeKey& k) {
    constexpr float pi = glm::pi<float>();
    switch (k.kind) {
    case ShapeDesc::Kind::Box:
        return k.dims.x * k.dims.y * k.dims.z;
    case ShapeDesc::Kind::Sphere:
        return 4.f / 3.f * pi * k.dims.x * k.dims.x * k.dims.x;
    case ShapeDesc::Kind::Capsule: {
        const float r = k.dims.x;
        // The height includes both caps: height 6 and radius 1 leave a cylinder of 4. A height
        // under two radii leaves a plain sphere.
        const float cylinder = std::max(0.f, k.dims.y - 2.f * r);
        return pi * r * r * cylinder + 4.f / 3.f * pi * r * r * r;
    }
    }
    return 0.f;
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeKey& k) {
    switch (k.kind) {
    case ShapeDesc::Kind::Box: {
        // Bullet takes half extents. A smallest half of 0.01 gives a margin of 0.005, while 0.5
        // gives 0.04.
        const btVector3 half = toBt(k.dims * 0.5f);
        auto box = std::make_unique<btBoxShape>(half);
        // Bullet keeps the margin inside the box; a thin box needs a thinner margin to keep its size.
        box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.5)));
        return box;
    }
    case ShapeDesc::Kind::Sphere:
        return std::make_unique<btSphereShape>(k.dims.x);
    case ShapeDesc::Kind::Capsule: {
        const float r = k.dims.x;
        // Bullet's capsule height excludes the caps, so they are taken off as in volumeOf.
        const float cylinder = std::max(0.f, k.dims.y - 2.f * r);
        if (k.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (k.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    }
    return nullptr;
}

} // namespace rw::bullet
