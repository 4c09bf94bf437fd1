/*
 * Gathers vertices and triangles in MeshData, then freezes a copy into a Mesh with checked
 * indices, clamped ranges, a bounding box and an id. Bounds supplies the box arithmetic, with an
 * inverted box standing for "nothing yet". The constructor's order matters: indices are checked
 * first, since the sub-mesh ranges are then fitted to what is left.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace rw {

namespace {
// Atomic, so meshes built on several threads still get distinct ids; counting starts at 1.
std::uint64_t nextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

void Bounds::include(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::include(const Bounds& b) {
    // The inverted corners of an empty box would otherwise stretch this one to the limits of
    // float.
    if (b.empty()) return;
    include(b.min);
    include(b.max);
}

Bounds Bounds::none() {
    constexpr float big = std::numeric_limits<float>::max();
    return Bounds{glm::vec3(big), glm::vec3(-big)};
}

Bounds Bounds::transformed(const glm::mat4& m) const {
    // The inverted box from none() has extents that overflow to minus infinity, and a zero in the
    // matrix would turn those into NaN.
    if (empty()) return *this;
    // Centre and extents (Arvo): cheaper than eight corners and just as tight.
    const glm::vec3 c = glm::vec3(m * glm::vec4(centre(), 1.f));
    const glm::vec3 e = extents();
    glm::vec3 out(0.f);
    for (int i = 0; i < 3; ++i) {
        // glm indexes the column first, so this sums row i. A quarter turn about z takes half
        // sizes (1, 2, 3) to (2, 1, 3).
        for (int j = 0; j < 3; ++j) out[i] += std::abs(m[j][i]) * e[j];
    }
    return Bounds{c - out, c + out};
}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, std::vector<SubMesh> subMeshes)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), subMeshes_(std::move(subMeshes)),
      bounds_(Bounds::none()), id_(nextMeshId()) {
    // An index past the vertices would read outside the buffer on the graphics side: drop such
    // triangles here, where a content mistake is cheap.
    std::vector<std::uint32_t> checked;
    checked.reserve(indices_.size());
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const auto n = static_cast<std::uint32_t>(vertices_.size());
        if (indices_[i] < n && indices_[i + 1] < n && indices_[i + 2] < n) {
            checked.insert(checked.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
        }
    }
    // Also true when a leftover index or two made no full triangle. Removal shifts the later
    // indices, so the given ranges no longer fit and one range over everything replaces them.
    if (checked.size() != indices_.size()) {
        indices_ = std::move(checked);
        subMeshes_.clear();
    }
    const auto total = static_cast<std::uint32_t>(indices_.size());
    for (auto& s : subMeshes_) {
        // The start is clamped first so that the subtraction cannot wrap. With 12 indices, a range
        // of 6 from 9 becomes 3 from 9.
        s.firstIndex = std::min(s.firstIndex, total);
        s.indexCount = std::min(s.indexCount, total - s.firstIndex);
    }
    if (subMeshes_.empty()) subMeshes_.push_back(SubMesh{0, total});
    for (const auto& v : vertices_) bounds_.include(v.position);
    // Gives a zero-sized box at the origin, for which empty() is false, unlike none().
    if (vertices_.empty()) bounds_ = Bounds{};
}

std::uint32_t MeshData::addVertex(const Vertex& v) {
    vertices.push_back(v);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshData::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

// Corners go round the edge in order; both triangles share the a-c diagonal and the same winding.
void MeshData::addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

void MeshData::append(const MeshData& piece, const glm::mat4& m, const glm::vec4& tint) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling; they
    // are normalised below because it changes their length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // A mirroring transform turns the winding inside out; flip it back so faces stay front-facing.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.f;
    vertices.reserve(vertices.size() + piece.vertices.size());
    for (Vertex v : piece.vertices) {
        v.position = glm::vec3(m * glm::vec4(v.position, 1.f));
        const glm::vec3 n = normalMatrix * v.normal;
        v.normal = glm::length(n) > 0.f ? glm::normalize(n) : v.normal;
        v.colour *= tint;
        vertices.push_back(v);
    }
    indices.reserve(indices.size() + piece.indices.size());
    for (std::size_t i = 0; i + 2 < piece.indices.size(); i += 3) {
        if (mirrored) {
            addTriangle(base + piece.indices[i], base + piece.indices[i + 2], base + piece.indices[i + 1]);
        } else {
            addTriangle(base + piece.indices[i], base + piece.indices[i + 1], base + piece.indices[i + 2]);
        }
    }
}

void MeshData::setColour(const glm::vec4& colour) {
    for (auto& v : vertices) v.colour = colour;
}

// Copies the lists, so this data can be changed and built again; each call makes a new mesh with
// its own id.
MeshRef MeshData::build() const { return std::make_shared<const Mesh>(vertices, indices); }

} // namespace rw
