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

    // Conservative: a box that may touch the volume counts as inside.
    bool intersects(const Bounds& box) const;
    bool contains(const glm::vec3& point) const;

private:
    std::array<glm::vec4, 6> planes_{}; // inside where dot(plane.xyz, p) + plane.w >= 0
};

} // namespace rw
