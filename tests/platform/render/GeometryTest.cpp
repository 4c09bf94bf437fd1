// Meshes made in code, the composer, the static batch and the interface's fill shapes.
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/UiBatch.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>

namespace rw::test {
namespace {

// Every triangle of a closed shape centred on the origin faces away from it: a wrong winding would
// be culled and the shape drawn inside out.
void expectOutwardFacing(const MeshData& m, const char* what) {
    SCOPED_TRACE(what);
    // Without this an empty mesh would pass, as the loop would find no triangle to count. A
    // failure returns from this helper only, not from the calling test.
    ASSERT_FALSE(m.empty());
    int inward = 0;
    // Written as i + 2 < size because size is unsigned: size - 2 would wrap round for fewer than
    // two indices.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                        c = m.vertices[m.indices[i + 2]].position;
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-7f) continue; // the poles of a sphere
        // The normal is held against the direction from the origin to the triangle's centre. That
        // tells inside from outside only for shapes whose whole surface can be seen from the
        // origin.
        if (glm::dot(n, (a + b + c) / 3.f) < 0.f) ++inward;
    }
    EXPECT_EQ(inward, 0);
}

// Sums absolute areas, so winding does not matter and overlapping triangles count twice. For
// (0,0), (200,0), (200,100) the cross product is 20000 and the area 10000.
float area(const std::vector<glm::vec2>& tris) {
    float a = 0.f;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

// Each triangle's centre is weighted by its area, so the result does not depend on how the shape
// was cut up. With no area at all it returns (0, 0) and avoids dividing by zero.
glm::vec2 centroid(const std::vector<glm::vec2>& tris) {
    glm::vec2 sum(0.f);
    float total = 0.f;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
        const float a = std::abs(u.x * v.y - u.y * v.x) * 0.5f;
        sum += (tris[i] + tris[i + 1] + tris[i + 2]) / 3.f * a;
        total += a;
    }
    return total > 0.f ? sum / total : sum;
}

TEST(Shapes, ClosedShapesFaceOutward) {
    expectOutwardFacing(shapes::box({1.f, 2.f, 3.f}), "box");
    expectOutwardFacing(shapes::taperedBox({2.f, 1.f, 3.f}, {0.5f, 0.3f}), "tapered box");
    expectOutwardFacing(shapes::cylinder(0.5f, 2.f), "cylinder");
    expectOutwardFacing(shapes::cone(1.f, 2.f), "cone");
    expectOutwardFacing(shapes::sphere(1.f), "sphere");
    expectOutwardFacing(shapes::capsule(0.3f, 2.f), "capsule");
}

TEST(Shapes, ComposedPartsKeepTheirFacingEvenWhenMirrored) {
    MeshComposer c;
    // Both parts are the same unit box about the origin. Mirroring maps the box onto itself, so
    // only the winding can give the second one away.
    c.add(shapes::box(glm::vec3(1.f)), glm::mat4(1.f), glm::vec4(1.f));
    // A mirrored part: scale -1 in x turns the winding over, which the composer must undo.
    c.add(shapes::box(glm::vec3(1.f)), glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)), glm::vec4(1.f, 0.f, 0.f, 1.f));
    expectOutwardFacing(c.data(), "mirrored");
    const MeshRef m = c.build();
    // Two boxes of six faces with two triangles each make 24.
    EXPECT_EQ(m->triangleCount(), 24u);
    // Parts are appended in the order added, so the last vertex belongs to the red one.
    EXPECT_EQ(m->vertices().back().colour, glm::vec4(1.f, 0.f, 0.f, 1.f));
}

TEST(Shapes, AMeshDropsTrianglesThatPointPastItsVertices) {
    // Three vertices allow indices 0 to 2, so the triangle (0, 1, 7) has to go. The submesh must
    // shrink with it, from six indices to three, or it would still cover the dropped ones.
    const Mesh m({Vertex{}, Vertex{}, Vertex{}}, {0, 1, 2, 0, 1, 7});
    EXPECT_EQ(m.triangleCount(), 1u);
    ASSERT_EQ(m.subMeshes().size(), 1u);
    EXPECT_EQ(m.subMeshes()[0].indexCount, 3u);
}

TEST(Shapes, BoundsFollowTheTransform) {
    const Bounds b{glm::vec3(-1.f), glm::vec3(1.f)};
    // The matrix on the right applies first: the box turns about its own centre and is then moved.
    // The other way round the centre would land near (7.07, 0, -7.07).
    const glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(10.f, 0.f, 0.f)) *
                        glm::rotate(glm::mat4(1.f), glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f));
    const Bounds t = b.transformed(m);
    // A corner one unit out in x and z reaches cos 45 + sin 45 = 1.414 after the turn, so the box
    // spans 8.586 to 11.414 in x. Height is unchanged by a turn about y.
    EXPECT_NEAR(t.min.x, 10.f - std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(t.max.z, std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(t.max.y, 1.f, 1e-4f);
}

class Batching : public EngineTest {};

TEST_F(Batching, OpaquePartsMergeByLookInWorldSpace) {
    World::get().setActiveScene(World::get().createScene("Test", 0));
    GameObject* street = GameObject::create("Street");
    // All the renderers share one mesh, so only their materials can split them into groups.
    const MeshRef cube = shapes::box(glm::vec3(1.f)).build();
    for (int i = 0; i < 4; ++i) {
        GameObject* house = GameObject::create("House" + std::to_string(i), street);
        house->transform().setPosition({static_cast<float>(i) * 10.f, 0.f, 0.f});
        house->addComponent<MeshRenderer>(cube, Material::opaque(i < 3 ? glm::vec4(1.f) : glm::vec4(1.f, 0.f, 0.f, 1.f)));
    }
    GameObject* glass = GameObject::create("Glass", street);
    glass->addComponent<MeshRenderer>(cube, Material::transparentColour(glm::vec4(1.f, 1.f, 1.f, 0.5f)));

    // The return value counts the renderers merged by this call: four houses, without the
    // see-through glass.
    EXPECT_EQ(StaticBatching::combine(*street), 4);
    const StaticBatch* batch = street->getComponent<StaticBatch>();
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->groups().size(), 2u); // white and red
    EXPECT_EQ(batch->groups()[0].sources.size(), 3u);
    EXPECT_FALSE(glass->getComponent<MeshRenderer>()->batched());
    // World space: the third house's triangles sit 20 units along.
    EXPECT_NEAR(batch->groups()[0].mesh->bounds().max.x, 20.5f, 1e-4f);
    // Again: nothing new to merge.
    EXPECT_EQ(StaticBatching::combine(*street), 0);
    // The second call must neither add the same sources again nor drop them.
    EXPECT_EQ(batch->sourceCount(), 4u);
}

TEST(FillShapes, CoverTheirShareOfTheRectangleFromTheirOrigin) {
    const glm::vec2 lo(0.f), hi(200.f, 100.f);
    struct Case {
        const char* what;
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        // Area alone cannot tell a left quarter from a right one, so each case also says where the
        // centre of the filled part must lie.
        std::function<bool(glm::vec2)> where; // of the filled part's centre
    };
    // The limits leave a little room around the exact centres: the left quarter spans x 0 to 50
    // with its centre at 25, the top half has its centre at y = 75. The radial amounts are whole
    // quarter turns, each filling one 100 by 50 corner, so 0.25 gives an area of 5000 and 0.5
    // gives 10000.
    const Case cases[] = {
        {"left quarter", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, [](glm::vec2 c) { return c.x < 30.f; }},
        {"right quarter", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, [](glm::vec2 c) { return c.x > 170.f; }},
        {"bottom half", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, [](glm::vec2 c) { return c.y < 30.f; }},
        {"top half", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, [](glm::vec2 c) { return c.y > 70.f; }},
        // From the bottom, clockwise on a y-up screen sweeps through the left side first.
        {"radial quarter", FillMethod::Radial, FillOrigin::Bottom, true, 0.25f, [](glm::vec2 c) { return c.x < 100.f && c.y < 50.f; }},
        {"radial quarter anticlockwise", FillMethod::Radial, FillOrigin::Bottom, false, 0.25f,
         [](glm::vec2 c) { return c.x > 100.f && c.y < 50.f; }},
        {"radial half from the top", FillMethod::Radial, FillOrigin::Top, true, 0.5f, [](glm::vec2 c) { return c.x > 100.f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FillShape s = fillShape(lo, hi, c.method, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(area(s.triangles), 20000.f * c.amount, 1.f);
        EXPECT_TRUE(c.where(centroid(s.triangles)));
        for (const glm::vec2& p : s.triangles) {
            // The small margin allows for rounding; beyond it a point would be drawn outside the
            // rectangle.
            EXPECT_TRUE(p.x >= -1e-3f && p.x <= 200.001f && p.y >= -1e-3f && p.y <= 100.001f);
        }
    }
    // The two ends of the range: nothing filled gives no triangles at all, and a full turn covers
    // the whole rectangle without gap or overlap.
    EXPECT_TRUE(fillShape(lo, hi, FillMethod::Radial, FillOrigin::Left, true, 0.f).triangles.empty());
    EXPECT_NEAR(area(fillShape(lo, hi, FillMethod::Radial, FillOrigin::Left, true, 1.f).triangles), 20000.f, 1.f);
}

} // namespace
} // namespace rw::test
