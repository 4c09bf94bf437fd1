// The CPU rasteriser that draws the interface's model pictures, and gathering what a subtree draws.
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/SoftwareRaster.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rw::test {
namespace {

constexpr int kSize = 64;

// A camera five units in front of the origin, looking at it along +z; transparent background.
RasterSettings facingOrigin() {
    RasterSettings s;
    s.width = kSize;
    s.height = kSize;
    s.camera.eye = {0.f, 0.f, -5.f};
    s.camera.target = {0.f, 0.f, 0.f};
    s.camera.fieldOfView = 40.f;
    s.background.kind = RasterBackground::Kind::Transparent;
    s.light = {glm::vec3(0.f, 0.f, 1.f), glm::vec3(0.8f), glm::vec3(0.2f)};
    return s;
}

RasterDrawable solid(const MeshData& shape, glm::vec4 colour, const glm::mat4& world = glm::mat4(1.f)) {
    RasterDrawable d;
    d.mesh = shape.build();
    d.world = world;
    d.materials = {Material::opaque(colour)};
    return d;
}

glm::ivec4 at(const Texture& t, int x, int y) { return glm::ivec4(t.pixel(x, y) * 255.f + 0.5f); }

TEST(SoftwareRaster, CubeCoversTheMiddleAndNotTheCorners) {
    SoftwareRaster raster;
    const TextureRef t = raster.draw({solid(shapes::box(glm::vec3(1.f)), glm::vec4(1.f))}, facingOrigin());
    ASSERT_EQ(t->width(), kSize);
    ASSERT_EQ(t->height(), kSize);
    for (glm::ivec2 p : {glm::ivec2(32, 32), glm::ivec2(28, 36), glm::ivec2(36, 28)}) EXPECT_EQ(at(*t, p.x, p.y).a, 255) << p.x << "," << p.y;
    for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(63, 0), glm::ivec2(0, 63), glm::ivec2(63, 63), glm::ivec2(32, 2)})
        EXPECT_EQ(at(*t, p.x, p.y).a, 0) << p.x << "," << p.y;
    // A unit cube five units off, at 40 degrees: about 64 / (2 * 4.5 * tan 20°) ≈ 19.5 pixels across.
    int covered = 0;
    for (int x = 0; x < kSize; ++x) covered += at(*t, x, 32).a > 127 ? 1 : 0;
    EXPECT_NEAR(covered, 19, 2);
}

TEST(SoftwareRaster, SmoothEdgesComeFromTheSamples) {
    SoftwareRaster raster;
    RasterSettings s = facingOrigin();
    // Turned, so its edges cross pixels at odd places.
    const RasterDrawable cube = solid(shapes::box(glm::vec3(1.f)), glm::vec4(1.f), glm::rotate(glm::mat4(1.f), 0.4f, glm::vec3(0, 0, 1)));
    auto partial = [&](const Texture& t) {
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) n += (at(t, x, y).a > 0 && at(t, x, y).a < 255) ? 1 : 0;
        return n;
    };
    EXPECT_GT(partial(*raster.draw({cube}, s)), 20);
    s.supersample = false;
    EXPECT_EQ(partial(*raster.draw({cube}, s)), 0);
}

TEST(SoftwareRaster, NearerSurfacesWinWhateverTheOrder) {
    SoftwareRaster raster;
    const glm::vec4 red(1.f, 0.f, 0.f, 1.f), green(0.f, 1.f, 0.f, 1.f);
    const RasterDrawable nearQuad = solid(shapes::quad({1.f, 1.f}), red, glm::translate(glm::mat4(1.f), {0.f, 0.f, -1.f}));
    const RasterDrawable farQuad = solid(shapes::quad({3.f, 3.f}), green, glm::translate(glm::mat4(1.f), {0.f, 0.f, 1.f}));
    RasterSettings s = facingOrigin();
    s.light = {glm::vec3(0.f, -1.f, 0.f), glm::vec3(0.f), glm::vec3(1.f / 1.25f)}; // flat light: colours as given
    for (const auto& list : {std::vector<RasterDrawable>{nearQuad, farQuad}, std::vector<RasterDrawable>{farQuad, nearQuad}}) {
        const TextureRef t = raster.draw(list, s);
        EXPECT_GT(at(*t, 32, 32).r, 200);
        EXPECT_LT(at(*t, 32, 32).g, 20);
        EXPECT_GT(at(*t, 32, 12).g, 200); // the far quad shows around the near one
    }
    // Within one mesh too, where no sorting helps: the far triangle comes first.
    MeshData both;
    both.append(shapes::quad({3.f, 3.f}), glm::translate(glm::mat4(1.f), {0.f, 0.f, 1.f}), green);
    both.append(shapes::quad({1.f, 1.f}), glm::translate(glm::mat4(1.f), {0.f, 0.f, -1.f}), red);
    const TextureRef t = raster.draw({solid(both, glm::vec4(1.f))}, s);
    EXPECT_GT(at(*t, 32, 32).r, 200);
    EXPECT_LT(at(*t, 32, 32).g, 20);
}

TEST(SoftwareRaster, FacesTurnedFromTheLightAreDarker) {
    SoftwareRaster raster;
    RasterSettings s = facingOrigin();
    const std::vector<RasterDrawable> cube{solid(shapes::box(glm::vec3(1.f)), glm::vec4(1.f))};
    s.light.direction = {0.f, 0.f, 1.f}; // travelling away from the camera: onto the face we see
    const int lit = at(*raster.draw(cube, s), 32, 32).r;
    s.light.direction = {0.f, 0.f, -1.f}; // onto the far face only
    const int shaded = at(*raster.draw(cube, s), 32, 32).r;
    EXPECT_GT(lit, shaded + 100);
    EXPECT_GT(shaded, 0); // the ambient still shows it
    Material unlit = Material::opaque();
    unlit.lit = false;
    RasterDrawable flat = cube.front();
    flat.materials = {unlit};
    EXPECT_EQ(at(*raster.draw({flat}, s), 32, 32).r, 255);
}

TEST(SoftwareRaster, EmptyListGivesTheBackground) {
    SoftwareRaster raster;
    RasterSettings s = facingOrigin();
    s.background.kind = RasterBackground::Kind::Gradient;
    s.background.top = {1.f, 0.f, 0.f, 1.f};
    s.background.bottom = {0.f, 0.f, 1.f, 1.f};
    const TextureRef t = raster.draw({}, s);
    // Rows run bottom-up: row 0 is the bottom colour.
    EXPECT_GT(at(*t, 10, kSize - 1).r, 245);
    EXPECT_GT(at(*t, 10, 0).b, 245);
    EXPECT_NEAR(at(*t, 10, kSize / 2).r, 128, 4);
    s.background.kind = RasterBackground::Kind::Transparent;
    const TextureRef clear = raster.draw({}, s);
    for (std::size_t i = 3; i < clear->pixels().size(); i += 4) ASSERT_EQ(clear->pixels()[i], 0);
    s.background.kind = RasterBackground::Kind::Sky;
    s.background.sky.sunSize = 0.f;
    s.background.sky.top = {0.f, 0.f, 1.f};
    s.background.sky.horizon = {1.f, 1.f, 1.f};
    const TextureRef sky = raster.draw({}, s);
    // Looking level: white at the horizon in the middle, bluer toward the top.
    EXPECT_GT(at(*sky, 32, 32).r, 230);
    EXPECT_LT(at(*sky, 32, kSize - 1).r, at(*sky, 32, 32).r - 30);
}

TEST(SoftwareRaster, GroundRunningBehindTheCameraIsCutNotLost) {
    SoftwareRaster raster;
    RasterSettings s = facingOrigin();
    s.camera.eye = {0.f, 1.f, 0.f};
    s.camera.target = {0.f, 1.f, 10.f};
    // A huge floor under and behind the eye: it fills the lower half, the upper half stays clear.
    const TextureRef t = raster.draw({solid(shapes::plane({2000.f, 2000.f}), glm::vec4(1.f))}, s);
    EXPECT_EQ(at(*t, 32, 2).a, 255);
    EXPECT_EQ(at(*t, 2, 20).a, 255);
    EXPECT_EQ(at(*t, 32, 60).a, 0);
}

TEST(SoftwareRaster, FogAndTexturesShadeEachPixel) {
    SoftwareRaster raster;
    RasterSettings s = facingOrigin();
    s.fog = FogSettings{true, glm::vec3(0.f, 1.f, 0.f), 1.f, 4.f};
    Material unlit = Material::opaque(glm::vec4(1.f, 0.f, 0.f, 1.f));
    unlit.lit = false;
    RasterDrawable quad = solid(shapes::quad({1.f, 1.f}), glm::vec4(1.f));
    quad.materials = {unlit};
    EXPECT_GT(at(*raster.draw({quad}, s), 32, 32).g, 250); // five units off: past the fog's end
    s.fog.enabled = false;
    // Left half black, right half white; the camera sees the quad's +x on its right.
    unlit.colour = glm::vec4(1.f);
    unlit.texture = Texture::generate(8, 8, [](glm::vec2 uv) { return uv.x < 0.5f ? glm::vec4(0, 0, 0, 1) : glm::vec4(1.f); }, false, false);
    quad.materials = {unlit};
    const TextureRef t = raster.draw({quad}, s);
    EXPECT_NE(at(*t, 28, 32).r, at(*t, 36, 32).r);
    const TextureRef again = raster.draw({quad}, s);
    EXPECT_EQ(t->pixels(), again->pixels());
}

class GatherDrawables : public EngineTest {};

TEST_F(GatherDrawables, TakesInactivePartsWithTheirWorldMatricesAndChangesNothing) {
    GameObject* root = GameObject::create("Root");
    root->transform().setPosition({10.f, 0.f, 0.f});
    root->transform().setRotation(euler(0.f, 90.f, 0.f));
    GameObject* hidden = GameObject::create("Hidden", root);
    hidden->setActive(false);
    hidden->transform().setLocalPosition({0.f, 0.f, 2.f});
    GameObject* part = GameObject::create("Part", hidden);
    part->transform().setLocalScale(glm::vec3(3.f));
    const MeshRef cube = shapes::box(glm::vec3(1.f)).build();
    auto* shown = root->addComponent<MeshRenderer>(cube, Material::opaque());
    auto* inner = part->addComponent<MeshRenderer>(cube, Material::opaque(glm::vec4(0.5f)));
    GameObject::create("Off", root)->addComponent<MeshRenderer>(cube, Material::opaque())->setEnabled(false);

    const std::vector<RasterDrawable> list = gatherDrawables(*root);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].world, shown->gameObject().transform().localToWorld());
    // Turned a quarter about y: the hidden child's +z lands on world +x.
    const glm::vec3 centre = glm::vec3(list[1].world * glm::vec4(0.f, 0.f, 0.f, 1.f));
    EXPECT_NEAR(glm::distance(centre, glm::vec3(12.f, 0.f, 0.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(list[1].world[0])), 3.f, 1e-4f);
    EXPECT_EQ(list[1].materials.front().colour, glm::vec4(0.5f));
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(inner->isActiveAndEnabled());
    const Bounds b = boundsOf(list);
    EXPECT_NEAR(b.max.x, 13.5f, 1e-3f);
}

} // namespace
} // namespace rw::test
