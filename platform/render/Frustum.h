#pragma once
// A camera's view volume as six planes, for culling boxes on the CPU.
#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <array>

namespace rw {

class Frustum {
public:
    Frustum() = default;
    // From a projection times view matrix (OpenGL clip conventions).
    explicit Frustum(const glm::mat4& viewProjection);

    // Conservative: a box that may touch the volume counts as inside. Per plane only the box's
    // corner furthest along its normal is tested; inline, since the visibility pass asks this of
    // every drawable every frame.
    bool intersects(const Bounds& box) const {
        if (box.empty()) return false;
        for (const auto& p : planes_) {
            const float x = p.x >= 0.f ? box.max.x : box.min.x;
            const float y = p.y >= 0.f ? box.max.y : box.min.y;
            const float z = p.z >= 0.f ? box.max.z : box.min.z;
            if (p.x * x + p.y * y + p.z * z + p.w < 0.f) return false;
        }
        return true;
    }
    bool contains(const glm::vec3& point) const;

private:
    std::array<glm::vec4, 6> planes_{}; // inside where dot(plane.xyz, p) + plane.w >= 0
};

} // namespace rw
