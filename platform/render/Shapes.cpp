/*
 * Generates basic meshes by computing positions, normals and uv directly and listing their corners
 * so that the cross product of the first two edges points outward. That order must agree with the
 * stored normals: lighting reads the normal, while the software raster decides from the corner
 * order whether a face is turned away. Vertices are shared only where shading should run smoothly,
 * and repeated at hard edges and texture seams. Each shape function fills a fresh mesh and keeps
 * no state; the composer is what accumulates, appending placed copies of such meshes to its own
 * data.
 */
#include "platform/render/Shapes.h"

#include "platform/core/Transform.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace rw::shapes {

namespace {
// Four corners in order around the face, counter-clockwise seen from outside.
void face(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // Only three corners set the normal, so the fourth must lie in their plane for the face to be
    // truly flat. The four vertices belong to this face alone; sharing them with a neighbour would
    // force one normal on both sides of an edge.
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto i0 = m.addVertex({a, n, glm::vec4(1.f), {0.f, 0.f}});
    const auto i1 = m.addVertex({b, n, glm::vec4(1.f), {1.f, 0.f}});
    const auto i2 = m.addVertex({c, n, glm::vec4(1.f), {1.f, 1.f}});
    const auto i3 = m.addVertex({d, n, glm::vec4(1.f), {0.f, 1.f}});
    m.addQuad(i0, i1, i2, i3);
}

// Raises a count that is too small instead of failing. Three segments are the fewest that enclose
// any area, and a count of zero would divide by zero in the angle steps.
int atLeast(int n, int min) { return std::max(n, min); }
} // namespace

MeshData taperedBox(const glm::vec3& size, glm::vec2 topScale) {
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    // The second component of topScale acts on z. With size (2, 1, 4) and topScale (0.5, 0.75), t
    // is (0.5, 1.5), so the top measures 1 by 3; a scale of 1 leaves it as wide as the bottom.
    const glm::vec2 t(h.x * topScale.x, h.z * topScale.y);
    // Bottom corners b0..b3 and top corners t0..t3, going round counter-clockwise seen from above.
    const glm::vec3 b0(-h.x, -h.y, -h.z), b1(h.x, -h.y, -h.z), b2(h.x, -h.y, h.z), b3(-h.x, -h.y, h.z);
    const glm::vec3 t0(-t.x, h.y, -t.y), t1(t.x, h.y, -t.y), t2(t.x, h.y, t.y), t3(-t.x, h.y, t.y);
    face(m, t0, t3, t2, t1); // top
    face(m, b0, b1, b2, b3); // bottom
    // Each side starts with a bottom-to-top edge, so on the sides u rises with height and v runs
    // across.
    face(m, b0, t0, t1, b1); // back (-z)
    face(m, b2, t2, t3, b3); // front (+z)
    face(m, b1, t1, t2, b2); // right (+x)
    face(m, b3, t3, t0, b0); // left (-x)
    return m;
}

MeshData box(const glm::vec3& size) { return taperedBox(size, glm::vec2(1.f)); }

MeshData cylinder(float radius, float height, int segments) {
    segments = atLeast(segments, 3);
    MeshData m;
    const float h = height * 0.5f;
    // One column more than there are segments: the last repeats the first position with u = 1.
    // Without it the final quad would run u from nearly 1 back to 0 and squeeze the whole texture
    // in backwards.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 n(std::cos(a), 0.f, std::sin(a));
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        m.addVertex({n * radius + glm::vec3(0.f, -h, 0.f), n, glm::vec4(1.f), {u, 0.f}});
        m.addVertex({n * radius + glm::vec3(0.f, h, 0.f), n, glm::vec4(1.f), {u, 1.f}});
    }
    for (int i = 0; i < segments; ++i) {
        // Columns are bottom and top pairs, so segment 1 starts at vertex 2 and joins 2, 3, 5 and
        // 4.
        const auto b = static_cast<std::uint32_t>(i * 2);
        m.addQuad(b, b + 1, b + 3, b + 2);
    }
    // The caps get their own rims, because the side's vertices have normals pointing outward
    // rather than along y.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? h : -h;
        const glm::vec3 n(0.f, cap ? 1.f : -1.f, 0.f);
        const auto centre = m.addVertex({{0.f, y, 0.f}, n, glm::vec4(1.f), {0.5f, 0.5f}});
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec2 c(std::cos(a), std::sin(a));
            m.addVertex({{c.x * radius, y, c.y * radius}, n, glm::vec4(1.f), c * 0.5f + 0.5f});
        }
        for (int i = 0; i < segments; ++i) {
            const auto a = first + static_cast<std::uint32_t>(i);
            // Seen from one fixed side both rims run the same way round, so the top has to swap
            // two corners to face up while the bottom faces down.
            if (cap) {
                m.addTriangle(centre, a + 1, a);
            } else {
                m.addTriangle(centre, a, a + 1);
            }
        }
    }
    return m;
}

MeshData cone(float radius, float height, int segments) {
    segments = atLeast(segments, 3);
    MeshData m;
    const float h = height * 0.5f;
    // The normal's rise for each unit outward. For radius 1 and height 2 it is 0.5, and (1, 0.5)
    // is perpendicular to the side's line (-1, 2). The lower limit keeps a zero height from
    // dividing by zero.
    const float slope = radius / std::max(height, 1e-4f);
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        const float am = (a0 + a1) * 0.5f;
        const glm::vec3 p0(std::cos(a0) * radius, -h, std::sin(a0) * radius);
        const glm::vec3 p1(std::cos(a1) * radius, -h, std::sin(a1) * radius);
        const glm::vec3 n0 = glm::normalize(glm::vec3(std::cos(a0), slope, std::sin(a0)));
        const glm::vec3 n1 = glm::normalize(glm::vec3(std::cos(a1), slope, std::sin(a1)));
        // The tip has no single normal, so each segment gets its own tip vertex, lit for the
        // direction midway between its two base corners. The base normals match those of the
        // neighbouring segments, which keeps the side smooth although no vertices are shared.
        const glm::vec3 nm = glm::normalize(glm::vec3(std::cos(am), slope, std::sin(am)));
        const auto v0 = m.addVertex({p0, n0, glm::vec4(1.f), {0.f, 0.f}});
        const auto v1 = m.addVertex({p1, n1, glm::vec4(1.f), {1.f, 0.f}});
        const auto tip = m.addVertex({{0.f, h, 0.f}, nm, glm::vec4(1.f), {0.5f, 1.f}});
        m.addTriangle(v0, tip, v1);
        const glm::vec3 down(0.f, -1.f, 0.f);
        const auto c = m.addVertex({{0.f, -h, 0.f}, down, glm::vec4(1.f), {0.5f, 0.5f}});
        const auto b0 = m.addVertex({p0, down, glm::vec4(1.f), {0.f, 0.f}});
        const auto b1 = m.addVertex({p1, down, glm::vec4(1.f), {1.f, 0.f}});
        m.addTriangle(c, b0, b1);
    }
    return m;
}

namespace {
// A latitude-longitude grid; the band between the two hemispheres is stretched by `middle`.
MeshData roundShape(float radius, float middle, int rings, int segments) {
    rings = atLeast(rings, 2);
    segments = atLeast(segments, 3);
    MeshData m;
    // Rings of the capsule repeat the equator so the straight part has its own vertices.
    std::vector<std::pair<float, float>> lat; // (polar angle, y offset)
    // Runs from the top pole to the bottom one. With 4 rings and middle 1 the polar angles are 0,
    // 45, 90, 90, 135 and 180 degrees, the first three raised by 0.5 and the rest lowered by 0.5.
    // An odd count has no ring on the equator, so the straight part would then join two narrower
    // rings.
    for (int r = 0; r <= rings; ++r) {
        const float t = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        if (2 * r < rings) {
            lat.emplace_back(t, middle * 0.5f);
        } else if (2 * r > rings) {
            lat.emplace_back(t, -middle * 0.5f);
        } else {
            lat.emplace_back(t, middle * 0.5f);
            // A sphere skips the second equator, which would only add a band of zero height.
            if (middle > 0.f) lat.emplace_back(t, -middle * 0.5f);
        }
    }
    const int cols = segments + 1;
    for (std::size_t r = 0; r < lat.size(); ++r) {
        const float polar = lat[r].first;
        for (int s = 0; s <= segments; ++s) {
            const float az = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az));
            // v follows the row number rather than the height, so a capsule's straight part takes
            // the same share of the texture as any other band. At least two rings give at least
            // three rows, so the divisor is never zero.
            const glm::vec2 uv(static_cast<float>(s) / static_cast<float>(segments),
                               1.f - static_cast<float>(r) / static_cast<float>(lat.size() - 1));
            m.addVertex({n * radius + glm::vec3(0.f, lat[r].second, 0.f), n, glm::vec4(1.f), uv});
        }
    }
    for (std::size_t r = 0; r + 1 < lat.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r * cols + s);
            const auto b = static_cast<std::uint32_t>((r + 1) * cols + s);
            // At a pole one row shrinks to a point, leaving one triangle of each quad there
            // without area.
            m.addQuad(a, a + 1, b + 1, b);
        }
    }
    return m;
}
} // namespace

MeshData sphere(float radius, int rings, int segments) { return roundShape(radius, 0.f, rings, segments); }

MeshData capsule(float radius, float height, int segments) {
    // A height below twice the radius leaves no straight part, and the result is a sphere taller
    // than asked. Radius 0.5 and height 2 give a middle of 1.
    const float middle = std::max(0.f, height - 2.f * radius);
    // Rounding down to an even number guarantees a ring on the equator, which the straight part
    // needs to reach the full radius: 13 segments give 12 rings, and 3 give the minimum of 4.
    return roundShape(radius, middle, std::max(4, segments / 2 * 2), segments);
}

MeshData plane(const glm::vec2& size, glm::vec2 uvRepeat) {
    MeshData m;
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 up(0.f, 1.f, 0.f);
    const auto a = m.addVertex({{-h.x, 0.f, -h.y}, up, glm::vec4(1.f), {0.f, 0.f}});
    const auto b = m.addVertex({{h.x, 0.f, -h.y}, up, glm::vec4(1.f), {uvRepeat.x, 0.f}});
    const auto c = m.addVertex({{h.x, 0.f, h.y}, up, glm::vec4(1.f), {uvRepeat.x, uvRepeat.y}});
    const auto d = m.addVertex({{-h.x, 0.f, h.y}, up, glm::vec4(1.f), {0.f, uvRepeat.y}});
    // Going a, d, c, b turns the face toward +y; a, b, c, d would face down against its own
    // normal.
    m.addQuad(a, d, c, b);
    return m;
}

MeshData quad(const glm::vec2& size) {
    MeshData m;
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 n(0.f, 0.f, -1.f);
    const auto a = m.addVertex({{-h.x, -h.y, 0.f}, n, glm::vec4(1.f), {0.f, 0.f}});
    const auto b = m.addVertex({{h.x, -h.y, 0.f}, n, glm::vec4(1.f), {1.f, 0.f}});
    const auto c = m.addVertex({{h.x, h.y, 0.f}, n, glm::vec4(1.f), {1.f, 1.f}});
    const auto d = m.addVertex({{-h.x, h.y, 0.f}, n, glm::vec4(1.f), {0.f, 1.f}});
    m.addQuad(a, d, c, b);
    return m;
}

} // namespace rw::shapes

namespace rw {

MeshComposer& MeshComposer::add(const MeshData& part, const glm::vec3& position, const glm::vec4& colour,
                                const glm::quat& rotation, const glm::vec3& scale) {
    // Applied right to left: scale along the part's own axes, then rotate, then move. The point
    // (1, 0, 0) scaled by 2, turned 90 degrees about y and moved by (0, 1, 0) lands at (0, 1, -2).
    // Another order would scale or swing the offset too.
    const glm::mat4 m = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation) *
                        glm::scale(glm::mat4(1.f), scale);
    return add(part, m, colour);
}

MeshComposer& MeshComposer::add(const MeshData& part, const glm::mat4& m, const glm::vec4& colour) {
    data_.append(part, m, colour);
    return *this;
}

glm::quat euler(float x, float y, float z) { return eulerToQuat(glm::vec3(x, y, z)); }

} // namespace rw
