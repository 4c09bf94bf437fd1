// Pictures drawn by the GL back end on an offscreen context. Each test skips itself on a machine
// without OpenGL.
#include "RenderTestSupport.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/AntiAliasing.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shapes.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiBuild.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace rw::test {
namespace {

class GlPicture : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        World::get().setActiveScene(World::get().createScene("Test", 0));
        Screen::setSize(320, 180); // small pictures keep the software rasteriser quick
    }
    GameObject* camera(glm::vec3 at, float pitch) {
        GameObject* g = GameObject::create("Camera");
        g->transform().setPosition(at);
        g->transform().setRotation(eulerToQuat(glm::vec3(pitch, 0.f, 0.f)));
        auto* c = g->addComponent<Camera>();
        c->backgroundColour = glm::vec4(0.f, 0.f, 1.f, 1.f);
        return g;
    }
    static GameObject* box(const std::string& name, glm::vec3 at, glm::vec4 colour, GameObject* parent = nullptr) {
        GameObject* g = GameObject::create(name, parent);
        g->transform().setPosition(at);
        Material m = Material::opaque(colour);
        m.lit = false;
        g->addComponent<MeshRenderer>(shapes::box(glm::vec3(2.f)).build(), m);
        return g;
    }
};

TEST_F(GlPicture, AFlatPlaneInFrontOfTheCameraIsDrawnRightWayUp) {
    RenderSettings::setSkyEnabled(false);
    camera({0.f, 4.f, -10.f}, 15.f);
    GameObject* road = GameObject::create("Road");
    road->addComponent<MeshRenderer>(shapes::plane({10.f, 200.f}).build(), Material::opaque({1.f, 0.f, 0.f, 1.f}));
    road->transform().setPosition({0.f, 0.f, 100.f});
    frames(1);
    Picture p;
    RW_NEED_PICTURE(p);
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 180);
    const glm::ivec4 onRoad = pixel(p, p.width / 2, p.height / 2 + 4);
    EXPECT_GT(onRoad.r, 60);
    EXPECT_LT(onRoad.b, 40);
    // Above the horizon: the camera's background.
    const glm::ivec4 sky = pixel(p, p.width / 2, 5);
    EXPECT_GT(sky.b, 200);
    EXPECT_EQ(sky.a, 255);
}

TEST_F(GlPicture, PlusXIsOnTheRightOfTheScreenAsTheGameExpects) {
    RenderSettings::setSkyEnabled(false);
    camera({0.f, 0.f, -10.f}, 0.f);
    box("Right", {3.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f});
    box("Left", {-3.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 1.f});
    frames(1);
    Picture p;
    RW_NEED_PICTURE(p);
    // The player's left (-x) is on the left of the screen.
    EXPECT_GT(pixel(p, p.width / 2 + 40, p.height / 2).r, 200);
    EXPECT_GT(pixel(p, p.width / 2 - 40, p.height / 2).g, 200);
}

TEST_F(GlPicture, TheSkyRunsFromItsTopColourToTheHorizon) {
    SkyMaterial sky;
    sky.top = {0.f, 0.f, 1.f};
    sky.horizon = {1.f, 1.f, 1.f};
    sky.sunSize = 0.f;
    RenderSettings::setSkybox(sky);
    camera({0.f, 1.f, 0.f}, -30.f); // looking up
    frames(1);
    Picture p;
    RW_NEED_PICTURE(p);
    const glm::ivec4 top = pixel(p, p.width / 2, 2), low = pixel(p, p.width / 2, p.height - 2);
    EXPECT_LT(top.r, low.r);
    EXPECT_GT(top.b, 200);
}

// The ground goes in after the solid things: it must still lose to what stands on it and to a road
// lying on it (at its very height, closer than the locations lay theirs), near and far, and show
// wherever nothing covers it.
TEST_F(GlPicture, TheGroundShowsOnlyWhereNothingStandsOnIt) {
    RenderSettings::setSkyEnabled(false);
    GroundSettings& ground = RenderSettings::ground();
    ground.enabled = true;
    ground.height = 0.f;
    ground.material = Material::opaque({0.f, 1.f, 0.f, 1.f});
    ground.material.lit = false;
    ground.material.fogged = false;
    camera({0.f, 4.f, -10.f}, 15.f);
    GameObject* road = GameObject::create("Road");
    Material red = Material::opaque({1.f, 0.f, 0.f, 1.f});
    red.lit = false;
    red.fogged = false;
    road->addComponent<MeshRenderer>(shapes::plane({4.f, 200.f}).build(), red);
    road->transform().setPosition({0.f, 0.f, 100.f});
    box("Crate", {-6.f, 1.f, 6.f}, {0.f, 0.f, 1.f, 1.f});
    frames(1);
    Picture p;
    RW_NEED_PICTURE(p);
    for (int y : {p.height / 2 + 10, p.height / 2 - 30}) { // about 10 and 150 units ahead
        const glm::ivec4 onRoad = pixel(p, p.width / 2, y);
        EXPECT_GT(onRoad.r, 200) << y;
        EXPECT_LT(onRoad.g, 40) << y;
    }
    const glm::ivec4 beside = pixel(p, p.width - 20, p.height - 20);
    EXPECT_GT(beside.g, 200);
    EXPECT_LT(beside.r, 40);
    bool crateSeen = false;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) crateSeen |= p.rgba[i + 2] > 200 && p.rgba[i + 1] < 40;
    EXPECT_TRUE(crateSeen);
}

// Clouds come from a noise baked once: a sky with full cover in a loud colour shows it above the
// horizon, and the same sky without clouds does not.
TEST_F(GlPicture, CloudsCoverTheSkyAboveTheHorizonOnlyWhenTheSkyHasThem) {
    SkyMaterial sky;
    sky.top = sky.horizon = sky.bottom = {0.f, 0.f, 1.f};
    sky.sunSize = 0.f;
    sky.clouds = 1.f;
    sky.cloudColour = {1.f, 0.f, 0.f};
    RenderSettings::setSkybox(sky);
    camera({0.f, 1.f, 0.f}, -45.f); // looking up
    // Cloud over the blue sky: red with some of the blue still through it.
    auto reddish = [](const Picture& pic) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < pic.rgba.size(); i += 4) n += pic.rgba[i] > 100 && pic.rgba[i + 2] > 20;
        return n;
    };
    // The first picture with clouds is the one that bakes them: it must come out whole.
    Picture cloudy;
    RW_NEED_PICTURE(cloudy);
    EXPECT_GT(reddish(cloudy), cloudy.rgba.size() / 4 / 4);
    RenderSettings::skybox().clouds = 0.f;
    frames(1);
    Picture clear;
    ASSERT_TRUE(picture(clear));
    EXPECT_EQ(reddish(clear), 0u);
}

// Stars come from a map baked once: small bright points over a black sky, above the horizon only,
// and none once the sky has no stars.
TEST_F(GlPicture, StarsDotTheSkyAboveTheHorizonOnlyWhenTheSkyHasThem) {
    SkyMaterial sky;
    sky.top = sky.horizon = sky.bottom = {0.f, 0.f, 0.f};
    sky.sunSize = 0.f;
    sky.stars = 1.f;
    RenderSettings::setSkybox(sky);
    camera({0.f, 1.f, 0.f}, -10.f); // the horizon a little below the middle
    auto bright = [](const Picture& pic, int fromRow, int toRow) {
        std::size_t n = 0;
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < pic.width; ++x) n += pixel(pic, x, y).r > 60;
        return n;
    };
    Picture starry;
    RW_NEED_PICTURE(starry);
    const std::size_t above = bright(starry, 0, starry.height / 3);
    EXPECT_GT(above, 0u);
    EXPECT_LT(above, static_cast<std::size_t>(starry.width * starry.height / 3 / 50)); // points, not a glow
    EXPECT_EQ(bright(starry, starry.height * 3 / 4, starry.height), 0u);
    RenderSettings::skybox().stars = 0.f;
    frames(1);
    Picture clear;
    ASSERT_TRUE(picture(clear));
    EXPECT_EQ(bright(clear, 0, clear.height), 0u);
}

// Fog thickens from its start to its end (past which nothing is drawn): a thing before the start
// keeps its colour, one further in is a mix by its distance; a glow fades into black instead (it adds
// less and less to the background), and a thing that is not fogged keeps its colour.
TEST_F(GlPicture, FogTakesThingsTowardItsColourByDistanceAndGlowsTowardBlack) {
    RenderSettings::setSkyEnabled(false);
    FogSettings& fog = RenderSettings::fog();
    fog.enabled = true;
    fog.colour = {0.f, 1.f, 0.f};
    fog.start = 10.f;
    fog.end = 20.f;
    camera({0.f, 0.f, 0.f}, 0.f);
    struct Case {
        const char* what;
        float faceAt; // the distance to the box's near face
        bool glow, fogged;
        glm::ivec3 seen;
    };
    const Case cases[] = {
        {"before the start", 6.f, false, true, {255, 0, 0}},
        {"four tenths in", 14.f, false, true, {153, 102, 0}},
        {"nineteen twentieths in", 19.5f, false, true, {13, 242, 0}},
        {"not fogged, as far", 19.5f, false, false, {255, 0, 0}},
        {"a glow four tenths in", 14.f, true, true, {153, 0, 255}},
        {"a glow nineteen twentieths in", 19.5f, true, true, {13, 0, 255}},
    };
    for (const Case& c : cases) {
        GameObject* g = GameObject::create(c.what);
        g->transform().setPosition({0.f, 0.f, c.faceAt + 1.f});
        Material m = c.glow ? Material::glow({1.f, 0.f, 0.f, 1.f}) : Material::opaque({1.f, 0.f, 0.f, 1.f});
        m.lit = false;
        m.fogged = c.fogged;
        g->addComponent<MeshRenderer>(shapes::box(glm::vec3(2.f)).build(), m);
        frames(1);
        Picture p;
        RW_NEED_PICTURE(p);
        const glm::ivec4 centre = pixel(p, p.width / 2, p.height / 2);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(centre[k], c.seen[k], 6) << c.what << ", channel " << k;
        destroy(g);
    }
}

// Textured and plain materials are drawn by programs of their own: both must get the camera and
// their own colours when they share a frame, in either order.
TEST_F(GlPicture, TexturedAndPlainThingsShareAFrame) {
    RenderSettings::setSkyEnabled(false);
    camera({0.f, 0.f, -10.f}, 0.f);
    const TextureRef yellow = Texture::generate(4, 4, [](glm::vec2) { return glm::vec4(1.f, 1.f, 0.f, 1.f); });
    for (auto [x, textured] : {std::pair{-5.f, false}, {0.f, true}, {5.f, false}}) {
        GameObject* g = GameObject::create(textured ? "Textured" : "Plain");
        g->transform().setPosition({x, 0.f, 0.f});
        Material m = textured ? Material::opaque({1.f, 1.f, 1.f, 1.f}, yellow) : Material::opaque({1.f, 0.f, 0.f, 1.f});
        m.lit = false;
        m.fogged = false;
        g->addComponent<MeshRenderer>(shapes::box(glm::vec3(2.f)).build(), m);
    }
    frames(1);
    Picture p;
    RW_NEED_PICTURE(p);
    int redLeft = 0, redRight = 0;
    for (int x = 0; x < p.width; ++x) {
        const glm::ivec4 c = pixel(p, x, p.height / 2);
        const bool red = c.r > 200 && c.g < 40 && c.b < 40;
        (x < p.width / 2 ? redLeft : redRight) += red;
    }
    EXPECT_GT(redLeft, 10);
    EXPECT_GT(redRight, 10);
    const glm::ivec4 middle = pixel(p, p.width / 2, p.height / 2);
    EXPECT_GT(middle.r, 200);
    EXPECT_GT(middle.g, 200);
    EXPECT_LT(middle.b, 40);
}

TEST_F(GlPicture, ABatchedPartThatIsSwitchedOffStopsDrawing) {
    RenderSettings::setSkyEnabled(false);
    camera({0.f, 0.f, -10.f}, 0.f);
    GameObject* street = GameObject::create("Street");
    box("Right", {3.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f}, street);
    GameObject* left = box("Left", {-3.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f}, street);
    ASSERT_EQ(StaticBatching::combine(*street), 2);
    frames(1);
    Picture p;
    RW_NEED_PICTURE(p);
    EXPECT_GT(pixel(p, p.width / 2 - 40, p.height / 2).r, 200);
    left->setActive(false);
    frames(1);
    ASSERT_TRUE(picture(p));
    EXPECT_LT(pixel(p, p.width / 2 - 40, p.height / 2).r, 40);
    EXPECT_GT(pixel(p, p.width / 2 + 40, p.height / 2).r, 200);
}

TEST_F(GlPicture, SmoothingSoftensEdgesAndCanBeSwitchedOff) {
    RenderSettings::setSkyEnabled(false);
    GameObject* cam = camera({0.f, 0.f, -10.f}, 0.f);
    GameObject* b = box("Box", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f, 1.f});
    b->transform().setRotation(eulerToQuat(glm::vec3(0.f, 0.f, 20.f))); // slanted edges
    auto shades = [&](const Picture& p) {
        std::set<int> s;
        for (std::size_t i = 0; i < p.rgba.size(); i += 4) s.insert(p.rgba[i]);
        return s.size();
    };
    frames(1);
    Picture hard;
    RW_NEED_PICTURE(hard);
    auto* aa = cam->addComponent<AntiAliasing>();
    frames(1);
    Picture soft;
    ASSERT_TRUE(picture(soft));
    EXPECT_GT(shades(soft), shades(hard));
    EXPECT_GT(pixel(soft, soft.width / 2, soft.height / 2).r, 200);
    aa->setEnabled(false);
    frames(1);
    Picture off;
    ASSERT_TRUE(picture(off));
    EXPECT_EQ(off.rgba, hard.rgba);
}

// The filter may only change pixels at an edge, and there it must leave shades between the two sides.
TEST_F(GlPicture, SmoothingBlendsAHardDiagonalEdgeAndLeavesFlatAreasAsTheyAre) {
    RenderSettings::setSkyEnabled(false);
    GameObject* cam = camera({0.f, 0.f, -8.f}, 0.f);
    GameObject* b = box("Box", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f, 1.f});
    b->transform().setRotation(eulerToQuat(glm::vec3(0.f, 0.f, 35.f)));
    frames(1);
    Picture hard;
    RW_NEED_PICTURE(hard);
    cam->addComponent<AntiAliasing>();
    frames(1);
    Picture soft;
    ASSERT_TRUE(picture(soft));
    ASSERT_EQ(soft.rgba.size(), hard.rgba.size());
    auto flatAround = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = std::clamp(x + dx, 0, hard.width - 1), ny = std::clamp(y + dy, 0, hard.height - 1);
                if (pixel(hard, nx, ny) != pixel(hard, x, y)) return false;
            }
        return true;
    };
    int flat = 0, flatChanged = 0, hardBetween = 0, softBetween = 0;
    for (int y = 0; y < hard.height; ++y) {
        for (int x = 0; x < hard.width; ++x) {
            // White box on blue: a shade between the two has some red, but not all of it.
            const int hr = pixel(hard, x, y).r, sr = pixel(soft, x, y).r;
            hardBetween += hr > 20 && hr < 235;
            softBetween += sr > 20 && sr < 235;
            if (!flatAround(x, y)) continue;
            ++flat;
            flatChanged += pixel(soft, x, y) != pixel(hard, x, y);
        }
    }
    EXPECT_GT(flat, hard.width * hard.height / 2);
    EXPECT_EQ(flatChanged, 0);
    EXPECT_EQ(hardBetween, 0);
    // The box's four slanted sides run well over a hundred pixels in all.
    EXPECT_GT(softBetween, 60);
}

TEST_F(GlPicture, TheInterfaceDrawsOverTheSceneWithTextAndRoundedCorners) {
    GameObject* canvas = ui::makeCanvas("Canvas");
    Image* panel = ui::makeImage(canvas, "Panel", RectLayout::fill(), glm::vec4(1.f, 0.f, 0.f, 1.f));
    panel->cornerRadius = 60.f;
    ui::makeText(canvas, "Title", "ROADWRATH", RectLayout::centred({1000.f, 200.f}), 120.f)->colour = glm::vec4(1.f);
    frames(1);
    Picture p;
    RW_NEED_PICTURE(p);
    EXPECT_GT(pixel(p, 60, p.height / 2).r, 200);
    EXPECT_LT(pixel(p, 60, p.height / 2).g, 30);
    // The very corner lies outside the rounding: no camera, so the cleared black shows.
    EXPECT_LT(pixel(p, 0, 0).r, 30);
    int white = 0;
    for (int x = 40; x < p.width - 40; ++x) white += pixel(p, x, p.height / 2).g > 200;
    EXPECT_GT(white, 10);
}

// The scene is not drawn under an opaque panel: the picture must come out as if it were, smoothed
// edges next to the panel included. A panel a hair short of opaque is drawn over the whole scene.
TEST_F(GlPicture, AnOpaquePanelCoversTheSceneAsIfItWereDrawnBehindIt) {
    RenderSettings::setSkyEnabled(false);
    GameObject* cam = camera({0.f, 0.f, -10.f}, 0.f);
    cam->addComponent<AntiAliasing>();
    for (float x : {-4.f, 0.f, 4.f}) {
        GameObject* b = box("Box", {x, 0.f, 0.f}, {1.f, 1.f, 1.f, 1.f});
        b->transform().setRotation(eulerToQuat(glm::vec3(0.f, 0.f, 20.f))); // slanted edges at the panel's sides
    }
    GameObject* canvas = ui::makeCanvas("Canvas");
    Image* panel = ui::makeImage(canvas, "Panel", RectLayout::centred({500.f, 300.f}), glm::vec4(0.2f, 0.6f, 0.2f, 1.f));
    panel->cornerRadius = 40.f;
    auto drawn = [&](float alpha) {
        panel->colour.a = alpha;
        frames(1);
        Picture p;
        EXPECT_TRUE(picture(p));
        return p;
    };
    Picture probe;
    RW_NEED_PICTURE(probe);
    const Picture opaque = drawn(1.f), seeThrough = drawn(0.9999f);
    ASSERT_EQ(opaque.rgba.size(), seeThrough.rgba.size());
    int worst = 0;
    for (std::size_t i = 0; i < opaque.rgba.size(); ++i) worst = std::max(worst, std::abs(opaque.rgba[i] - seeThrough.rgba[i]));
    EXPECT_LE(worst, 1);
    // The panel is there, and so are the boxes beside it.
    EXPECT_GT(pixel(opaque, opaque.width / 2, opaque.height / 2).g, 140);
    EXPECT_GT(pixel(opaque, opaque.width / 2 - 75, opaque.height / 2).r, 200);
}

TEST_F(GlPicture, ThreeDimensionalTextReadsFromACameraLookingAtIt) {
    RenderSettings::setSkyEnabled(false);
    camera({0.f, 0.f, -6.f}, 0.f);
    GameObject* sign = GameObject::create("Price");
    auto* t = sign->addComponent<TextMesh>();
    t->setText("2500");
    t->characterSize = 1.5f;
    t->colour = glm::vec4(1.f, 1.f, 0.f, 1.f);
    frames(1);
    Picture p;
    RW_NEED_PICTURE(p);
    int yellow = 0, leftHalf = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const glm::ivec4 c = pixel(p, x, y);
            if (c.r > 200 && c.g > 200 && c.b < 80) {
                ++yellow;
                leftHalf += x < p.width / 2;
            }
        }
    }
    EXPECT_GT(yellow, 200);
    // Centred on its object: about as much of it left of the middle as right.
    EXPECT_NEAR(static_cast<double>(leftHalf) / yellow, 0.5, 0.15);
    sign->setActive(false);
    frames(1);
    ASSERT_TRUE(picture(p));
    EXPECT_LT(pixel(p, p.width / 2, p.height / 2).r, 60);
}

} // namespace
} // namespace rw::test
