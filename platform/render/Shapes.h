#pragma once
// Basic shapes, centred on the origin, with flat-shaded boxes and smooth round shapes. Every shape
// is white so a tint or the composer's colour gives it its look.
#include "platform/render/Mesh.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rw::shapes {

MeshData box(const glm::vec3& size);
// A box whose top face is shrunk toward the centre by `taper` (0..1) along x and z: cabins, roofs.
MeshData taperedBox(const glm::vec3& size, glm::vec2 topScale);
// Axis along y.
MeshData cylinder(float radius, float height, int segments = 16);
MeshData cone(float radius, float height, int segments = 16);
MeshData sphere(float radius, int rings = 8, int segments = 12);
// Axis along y; height includes the two half-sphere caps.
MeshData capsule(float radius, float height, int segments = 12);
// In the x-z plane facing +y, with uv over the whole plane times uvRepeat.
MeshData plane(const glm::vec2& size, glm::vec2 uvRepeat = glm::vec2(1.f));
// A quad in the x-y plane facing -z (toward a camera behind it), uv 0..1.
MeshData quad(const glm::vec2& size);

} // namespace rw::shapes

namespace rw {

// Builds one mesh from parts placed in its own space: a car from a body, a cabin, four wheels.
// One mesh means one draw and one set of bounds for the whole prop.
class MeshComposer {
public:
    MeshComposer& add(const MeshData& part, const glm::vec3& position, const glm::vec4& colour,
                      const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f), const glm::vec3& scale = glm::vec3(1.f));
    MeshComposer& add(const MeshData& part, const glm::mat4& m, const glm::vec4& colour);
    const MeshData& data() const { return data_; }
    bool empty() const { return data_.empty(); }
    MeshRef build() const { return data_.build(); }

private:
    MeshData data_;
};

// Degrees about x, y, z, in the engine's Z-X-Y order.
glm::quat euler(float x, float y, float z);

} // namespace rw
