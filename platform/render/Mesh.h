#pragma once
// Geometry made in code. A mesh is immutable once built and shared between renderers, so a hundred
// traffic cars cost one copy on the graphics side; a back end keys its buffers on the mesh's id.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace rw {

struct Vertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec4 colour{1.f};
    glm::vec2 uv{0.f};
};

struct Bounds {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};

    glm::vec3 centre() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool empty() const { return max.x < min.x || max.y < min.y || max.z < min.z; }
    void include(const glm::vec3& p);
    void include(const Bounds& b);
    // The box that holds this one after the affine transform m.
    Bounds transformed(const glm::mat4& m) const;
    static Bounds none(); // empty until something is included
};

// A range of indices drawn with one material of the renderer.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, std::vector<SubMesh> subMeshes = {});

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // At least one: the whole index list when none were given.
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
    const Bounds& bounds() const { return bounds_; }
    // Unique for the process, never reused: back ends cache their buffers under it.
    std::uint64_t id() const { return id_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    std::uint64_t id_;
};

using MeshRef = std::shared_ptr<const Mesh>;

// Collects triangles before they become a Mesh; shape makers and the composer write into one.
class MeshData {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t addVertex(const Vertex& v);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // Appends another piece moved by m (normals follow), tinted by colour.
    void append(const MeshData& piece, const glm::mat4& m = glm::mat4(1.f), const glm::vec4& tint = glm::vec4(1.f));
    void setColour(const glm::vec4& colour);
    bool empty() const { return indices.empty(); }

    MeshRef build() const;
};

} // namespace rw
