// Roadside props: each kind in a few variants, built once and shared by every clone.
#include "content/visuals/Dress.h"

#include "content/visuals/Textures.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"
#include "platform/settings/Settings.h"
#include "runui/scene/LightsONOff.h"
#include "state/Keys.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace content::visuals {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using rw::MeshComposer;
namespace shapes = rw::shapes;

vec4 rgb(float r, float g, float b) { return vec4(r, g, b, 1.f); }
// Chooses a value by variant, wrapping round the list: with three values, variant 3 gets the first
// again. The list must not be empty, as its size is the divisor.
float pick(int variant, std::initializer_list<float> values) {
    return *(values.begin() + static_cast<std::ptrdiff_t>(std::abs(variant) % static_cast<int>(values.size())));
}

// One variant's geometry, split by the material it needs, since window texture, unlit lamps and
// plain lit surfaces cannot share one. dressProp turns each mesh that is present into a renderer.
struct Prop {
    rw::MeshRef mesh;            // lit, plain colours
    rw::MeshRef glass;           // window façades (textured), may be null
    rw::MeshRef glow;            // lamps: unlit, bright, may be null
    vec3 lampAt{0.f};            // where a night light goes, when glow is set
};

// Parts are sorted into three composers, one per material, and each becomes a mesh only if
// something was added to it. Shapes are placed by their centre, so a part of height h standing on
// the ground sits at h * 0.5. `v` arrives from prop() already reduced to 0 to 3. Only the tower,
// streetlamp, house and billboard look at `night`.
Prop build(PropKind kind, int v, bool night) {
    Prop p;
    MeshComposer c, glass, glow;
    switch (kind) {
    case PropKind::Cactus: {
        const vec4 green = rgb(0.25f, 0.5f, 0.22f) * pick(v, {1.f, 0.9f, 1.1f});
        // The arms are placed as shares of this height, so they move with it: at 4.2 the first
        // arm's centre is 2.31 up.
        const float h = pick(v, {3.2f, 4.2f, 2.4f});
        c.add(shapes::capsule(0.32f, h, 8), {0.f, h * 0.5f, 0.f}, green);
        c.add(shapes::capsule(0.2f, 1.2f, 6), {0.55f, h * 0.55f, 0.f}, green);
        c.add(shapes::capsule(0.2f, 0.7f, 6), {0.35f, h * 0.4f, 0.f}, green, rw::euler(0.f, 0.f, 90.f));
        // Variants 0 and 2 get a second arm on the other side, set higher than the first.
        if (v % 2 == 0) {
            c.add(shapes::capsule(0.18f, 1.f, 6), {-0.5f, h * 0.68f, 0.f}, green);
            c.add(shapes::capsule(0.18f, 0.6f, 6), {-0.32f, h * 0.55f, 0.f}, green, rw::euler(0.f, 0.f, 90.f));
        }
        break;
    }
    case PropKind::Rock: {
        const vec4 col = rgb(0.55f, 0.48f, 0.42f) * pick(v, {1.f, 0.8f, 1.15f});
        // Turn and stretch both come from the same variant, so one sphere gives three different
        // stones: variant 2 is turned 75 degrees and stretched to 2 by 1.1 by 1.4.
        c.add(shapes::sphere(1.f, 4, 7), {0.f, 0.35f, 0.f}, col, rw::euler(0.f, pick(v, {0.f, 40.f, 75.f}), 0.f),
              {pick(v, {1.4f, 1.0f, 2.0f}), pick(v, {0.8f, 0.6f, 1.1f}), pick(v, {1.1f, 0.9f, 1.4f})});
        c.add(shapes::sphere(0.6f, 4, 6), {0.9f, 0.2f, 0.4f}, col * 0.9f);
        break;
    }
    case PropKind::Palm: {
        const float h = pick(v, {6.5f, 7.5f, 5.5f});
        const vec4 trunk = rgb(0.5f, 0.38f, 0.25f), leaf = rgb(0.2f, 0.55f, 0.2f) * pick(v, {1.f, 0.85f, 1.1f});
        const int segs = 6;
        // The trunk bends because x grows with the square of `t` while the tilt grows evenly. Each
        // segment is 5 percent longer than its share of the height, so the tilted pieces overlap
        // and leave no gaps.
        for (int i = 0; i < segs; ++i) {
            const float t = static_cast<float>(i) / segs;
            c.add(shapes::cylinder(0.2f - 0.05f * t, h / segs * 1.05f, 6), {t * t * 1.2f, h * (t + 0.5f / segs), 0.f}, trunk * (i % 2 ? 1.f : 0.85f),
                  rw::euler(0.f, 0.f, -t * 18.f));
        }
        // The crown sits at x 1.2, where the trunk's curve arrives when `t` reaches 1. Each leaf
        // is centred there and sticks out on both sides, so seven make fourteen tips; with an odd
        // count no leaf lies along another.
        for (int i = 0; i < 7; ++i) {
            const float a = static_cast<float>(i) * 360.f / 7.f;
            c.add(shapes::taperedBox({0.5f, 0.06f, 2.8f}, {0.2f, 0.9f}), {1.2f, h, 0.f}, leaf, rw::euler(25.f, a, 0.f) * rw::euler(0.f, 0.f, 0.f));
        }
        break;
    }
    case PropKind::Hut: {
        // Two values make the roof colour alternate: red for even variants, blue for odd ones.
        const vec4 wall = rgb(0.85f, 0.75f, 0.55f), roof = pick(v, {0.f, 1.f}) > 0.5f ? rgb(0.2f, 0.5f, 0.7f) : rgb(0.75f, 0.3f, 0.2f);
        c.add(shapes::box({3.f, 2.4f, 3.f}), {0.f, 1.2f, 0.f}, wall);
        // A four-sided cone is a pyramid, and the 45 degree turn lines its edges up with the
        // square walls. At 1.6 high and centred on 3.2, its base rests on the wall top at 2.4.
        c.add(shapes::cone(2.6f, 1.6f, 4), {0.f, 3.2f, 0.f}, roof, rw::euler(0.f, 45.f, 0.f));
        // The door is on the -z side, the one seen by a vehicle driving toward +z, and stands
        // slightly out from the wall at -1.5 so the two faces do not flicker.
        c.add(shapes::box({0.8f, 1.6f, 0.05f}), {0.f, 0.8f, -1.52f}, rgb(0.35f, 0.22f, 0.12f));
        break;
    }
    case PropKind::Mesa: {
        const vec4 rock = rgb(0.68f, 0.36f, 0.22f) * pick(v, {1.f, 0.88f, 1.08f});
        const float h = pick(v, {14.f, 22.f, 10.f});
        // The three slabs take 0.5, 0.3 and 0.2 of the height, and their centres stack them
        // without gaps. At h 14 they span 0 to 7, 7 to 11.2 and 11.2 to 14; changing one share
        // means moving the slabs above it.
        c.add(shapes::taperedBox({16.f, h * 0.5f, 12.f}, {0.9f, 0.85f}), {0.f, h * 0.25f, 0.f}, rock);
        c.add(shapes::taperedBox({13.f, h * 0.3f, 9.f}, {0.85f, 0.8f}), {0.8f, h * 0.65f, -0.5f}, rock * 0.92f);
        c.add(shapes::taperedBox({10.f, h * 0.2f, 7.f}, {0.95f, 0.9f}), {0.4f, h * 0.9f, 0.f}, rock * 1.05f);
        break;
    }
    case PropKind::Stall:
    case PropKind::Awning: {
        static const vec4 cloth[] = {rgb(0.85f, 0.2f, 0.2f), rgb(0.2f, 0.45f, 0.8f), rgb(0.95f, 0.7f, 0.15f), rgb(0.3f, 0.65f, 0.3f)};
        const vec4 canopy = cloth[static_cast<std::size_t>(std::abs(v)) % 4];
        c.add(shapes::box({3.f, 0.9f, 1.6f}), {0.f, 0.45f, 0.f}, rgb(0.55f, 0.38f, 0.22f));
        for (float sx : {-1.4f, 1.4f}) {
            for (float sz : {-0.7f, 0.7f}) c.add(shapes::cylinder(0.05f, 2.4f, 6), {sx, 1.2f, sz}, rgb(0.4f, 0.3f, 0.2f));
        }
        c.add(shapes::taperedBox({3.4f, 0.35f, 2.2f}, {0.85f, 0.7f}), {0.f, 2.55f, 0.f}, canopy);
        for (int i = 0; i < 4; ++i) {
            // The goods start one colour past the canopy's, so the first three differ from it and
            // the fourth comes round to the same cloth.
            c.add(shapes::sphere(0.2f, 4, 6), {-1.1f + 0.7f * static_cast<float>(i), 1.05f, 0.2f},
                  cloth[static_cast<std::size_t>(i + v + 1) % 4] * 0.9f);
        }
        break;
    }
    case PropKind::Crate: {
        const int n = 1 + std::abs(v) % 3;
        for (int i = 0; i < n; ++i) {
            // The first two crates stand side by side and the third goes on top of the first: i =
            // 2 gives x 0 and y 1.8. Variants 0 and 3 have a single crate.
            c.add(shapes::box({1.2f, 1.2f, 1.2f}), {static_cast<float>(i % 2) * 1.3f, 0.6f + static_cast<float>(i / 2) * 1.2f, 0.f},
                  rgb(0.6f, 0.44f, 0.25f) * (0.85f + 0.1f * static_cast<float>(i)));
        }
        break;
    }
    case PropKind::Tree: {
        const float h = pick(v, {5.f, 6.5f, 4.f});
        const vec4 leaf = rgb(0.22f, 0.45f, 0.18f) * pick(v, {1.f, 0.8f, 1.15f});
        c.add(shapes::cylinder(0.22f, h * 0.5f, 8), {0.f, h * 0.25f, 0.f}, rgb(0.42f, 0.3f, 0.2f));
        // Even variants are conifers of two overlapping cones, odd ones have a round crown of two
        // spheres.
        if (v % 2 == 0) {
            c.add(shapes::cone(1.7f, h * 0.55f, 8), {0.f, h * 0.55f, 0.f}, leaf);
            c.add(shapes::cone(1.3f, h * 0.45f, 8), {0.f, h * 0.8f, 0.f}, leaf * 1.08f);
        } else {
            c.add(shapes::sphere(1.6f, 5, 8), {0.f, h * 0.7f, 0.f}, leaf);
            c.add(shapes::sphere(1.1f, 4, 7), {0.7f, h * 0.85f, 0.3f}, leaf * 1.1f);
        }
        break;
    }
    case PropKind::Barn: {
        c.add(shapes::box({6.f, 4.f, 8.f}), {0.f, 2.f, 0.f}, rgb(0.62f, 0.16f, 0.12f));
        // The roof is 2.2 high, so a centre at 5.1 puts its base on the 4 high walls, and it
        // overhangs them by 0.2 on each side.
        c.add(shapes::taperedBox({6.4f, 2.2f, 8.4f}, {0.05f, 1.f}), {0.f, 5.1f, 0.f}, rgb(0.3f, 0.28f, 0.26f));
        c.add(shapes::box({2.4f, 3.f, 0.06f}), {0.f, 1.5f, -4.03f}, rgb(0.9f, 0.88f, 0.82f));
        break;
    }
    case PropKind::Fence: {
        const vec4 wood = rgb(0.55f, 0.42f, 0.28f);
        // Posts stand at z -3, -1, 1 and 3, so the fence runs along the road's direction; the 6.4
        // long rails reach 0.2 past the end posts.
        for (int i = 0; i < 4; ++i) c.add(shapes::box({0.12f, 1.2f, 0.12f}), {0.f, 0.6f, static_cast<float>(i) * 2.f - 3.f}, wood);
        for (float y : {0.5f, 0.95f}) c.add(shapes::box({0.06f, 0.12f, 6.4f}), {0.f, y, 0.f}, wood * 1.1f);
        break;
    }
    case PropKind::Hay: {
        // The bale lies on its side, so its radius of 0.8 is also the height of its centre; a
        // different radius needs a different y.
        c.add(shapes::cylinder(0.8f, 1.3f, 12), {0.f, 0.8f, 0.f}, rgb(0.85f, 0.72f, 0.35f), rw::euler(0.f, 0.f, 90.f));
        if (v % 2) c.add(shapes::cylinder(0.8f, 1.3f, 12), {1.4f, 0.8f, 0.3f}, rgb(0.8f, 0.68f, 0.32f), rw::euler(0.f, 20.f, 90.f));
        break;
    }
    case PropKind::Crane: {
        const vec4 yellow = rgb(0.95f, 0.7f, 0.1f);
        for (float sx : {-2.f, 2.f}) {
            for (float sz : {-2.f, 2.f}) c.add(shapes::box({0.5f, 16.f, 0.5f}), {sx, 8.f, sz}, yellow);
        }
        c.add(shapes::box({5.f, 1.f, 5.f}), {0.f, 16.5f, 0.f}, yellow);
        // The boom reaches from z -4 to 14, far past the legs on one side. The cable below hangs
        // at z 12, its top end inside the boom.
        c.add(shapes::box({1.f, 1.f, 18.f}), {0.f, 17.5f, 5.f}, yellow * 0.95f);
        c.add(shapes::box({1.6f, 2.f, 2.f}), {0.f, 18.5f, -1.f}, rgb(0.3f, 0.3f, 0.32f));
        c.add(shapes::cylinder(0.04f, 8.f, 4), {0.f, 13.5f, 12.f}, rgb(0.1f, 0.1f, 0.1f));
        break;
    }
    case PropKind::Container: {
        static const vec4 paint[] = {rgb(0.7f, 0.2f, 0.15f), rgb(0.15f, 0.35f, 0.65f), rgb(0.2f, 0.55f, 0.35f), rgb(0.85f, 0.55f, 0.1f),
                                     rgb(0.55f, 0.55f, 0.58f)};
        // One to three containers, with the middle one of a full stack shifted by 0.4. Colours
        // step on with each layer, so a stack never repeats one.
        const int stacks = 1 + std::abs(v) % 3;
        for (int i = 0; i < stacks; ++i) {
            c.add(shapes::box({2.4f, 2.6f, 6.f}), {0.f, 1.3f + 2.6f * static_cast<float>(i), static_cast<float>(i % 2) * 0.4f},
                  paint[static_cast<std::size_t>(std::abs(v) + i) % 5]);
        }
        break;
    }
    case PropKind::Tower: {
        // Heights come from four values and widths from three, so variant 3 is 28 high but goes
        // back to the first width, 9.
        const float h = pick(v, {22.f, 34.f, 16.f, 28.f});
        const float w = pick(v, {9.f, 11.f, 8.f});
        const vec4 wall = night ? rgb(0.18f, 0.18f, 0.22f) : rgb(0.6f, 0.6f, 0.62f) * pick(v, {1.f, 0.85f, 1.1f});
        c.add(shapes::box({w, h, w}), {0.f, h * 0.5f, 0.f}, wall);
        c.add(shapes::box({w * 0.6f, 1.5f, w * 0.6f}), {0.f, h + 0.75f, 0.f}, wall * 0.8f);
        // Window façades just outside the walls, their texture repeated per floor block.
        const float floors = h / 3.f;
        rw::MeshData face = shapes::quad({w * 0.9f, h * 0.92f});
        for (auto& vert : face.vertices) vert.uv *= vec2(std::max(1.f, w / 8.f), floors / 16.f);
        for (int side = 0; side < 4; ++side) {
            const float a = static_cast<float>(side) * 90.f;
            const glm::quat q = rw::euler(0.f, a, 0.f);
            // Rotating the outward offset by the same turn as the quad puts it on the matching
            // side. The extra 0.03 keeps the façade in front of the wall, as faces at equal depth
            // would flicker.
            glass.add(face, glm::vec3(0.f, h * 0.5f, 0.f) + q * vec3(0.f, 0.f, -w * 0.5f - 0.03f), vec4(1.f), q);
        }
        break;
    }
    case PropKind::Streetlamp: {
        const vec4 metal = rgb(0.3f, 0.32f, 0.34f);
        c.add(shapes::cylinder(0.1f, 6.f, 8), {0.f, 3.f, 0.f}, metal);
        c.add(shapes::box({1.6f, 0.12f, 0.12f}), {0.75f, 6.f, 0.f}, metal);
        glow.add(shapes::box({0.5f, 0.14f, 0.3f}), {1.45f, 5.88f, 0.f}, night ? rgb(1.f, 0.85f, 0.55f) : rgb(0.8f, 0.8f, 0.75f));
        // The light sits a little below the lamp box, whose underside is at 5.81, so it shines
        // from outside the box.
        p.lampAt = vec3(1.45f, 5.6f, 0.f);
        break;
    }
    case PropKind::House: {
        static const vec4 walls[] = {rgb(0.9f, 0.85f, 0.72f), rgb(0.75f, 0.82f, 0.88f), rgb(0.88f, 0.7f, 0.6f), rgb(0.8f, 0.85f, 0.7f)};
        const vec4 wall = walls[static_cast<std::size_t>(std::abs(v)) % 4] * (night ? 0.6f : 1.f);
        const float h = pick(v, {3.5f, 5.5f, 4.f});
        c.add(shapes::box({6.f, h, 6.f}), {0.f, h * 0.5f, 0.f}, wall);
        c.add(shapes::taperedBox({6.6f, 2.2f, 6.6f}, {1.f, 0.05f}), {0.f, h + 1.1f, 0.f}, rgb(0.55f, 0.2f, 0.15f) * pick(v, {1.f, 0.7f}));
        for (float sx : {-1.6f, 1.6f}) {
            // By night the odd variants have warm windows and the even ones dark blue. Both kinds
            // then go into the glow mesh, which is drawn unlit, while by day they are ordinary lit
            // parts of the house.
            const vec4 win = night && (v + static_cast<int>(sx)) % 2 == 0 ? rgb(1.f, 0.8f, 0.45f) : rgb(0.25f, 0.35f, 0.45f);
            (night ? glow : c).add(shapes::box({1.1f, 1.1f, 0.05f}), {sx, h * 0.55f, 3.03f}, win);
            (night ? glow : c).add(shapes::box({1.1f, 1.1f, 0.05f}), {sx, h * 0.55f, -3.03f}, win);
        }
        c.add(shapes::box({1.f, 2.f, 0.05f}), {0.f, 1.f, -3.03f}, rgb(0.35f, 0.22f, 0.14f));
        break;
    }
    case PropKind::Umbrella: {
        static const vec4 cloth[] = {rgb(0.9f, 0.25f, 0.25f), rgb(0.2f, 0.6f, 0.85f), rgb(0.95f, 0.85f, 0.25f)};
        c.add(shapes::cylinder(0.05f, 2.4f, 6), {0.f, 1.2f, 0.f}, rgb(0.9f, 0.9f, 0.9f));
        c.add(shapes::cone(1.4f, 0.6f, 10), {0.f, 2.5f, 0.f}, cloth[static_cast<std::size_t>(std::abs(v)) % 3]);
        c.add(shapes::box({0.7f, 0.12f, 1.8f}), {1.1f, 0.25f, 0.f}, rgb(0.95f, 0.95f, 0.92f));
        break;
    }
    case PropKind::Shrub: {
        const vec4 leaf = rgb(0.45f, 0.48f, 0.25f) * pick(v, {1.f, 0.85f, 1.1f});
        c.add(shapes::sphere(0.6f, 4, 7), {0.f, 0.35f, 0.f}, leaf, glm::quat(1.f, 0.f, 0.f, 0.f), {1.f, 0.7f, 1.f});
        c.add(shapes::sphere(0.45f, 4, 7), {0.5f, 0.3f, 0.2f}, leaf * 0.9f, glm::quat(1.f, 0.f, 0.f, 0.f), {1.f, 0.7f, 1.f});
        break;
    }
    case PropKind::Billboard: {
        static const vec4 boards[] = {rgb(0.9f, 0.3f, 0.2f), rgb(0.2f, 0.6f, 0.9f), rgb(0.95f, 0.8f, 0.2f)};
        for (float sx : {-2.5f, 2.5f}) c.add(shapes::box({0.25f, 6.f, 0.25f}), {sx, 3.f, 0.f}, rgb(0.3f, 0.3f, 0.3f));
        (night ? glow : c).add(shapes::box({8.f, 3.5f, 0.3f}), {0.f, 7.5f, 0.f}, boards[static_cast<std::size_t>(std::abs(v)) % 3]);
        // The strip is deeper than the board, 0.35 against 0.3, so it shows on both faces. It
        // stays in the lit mesh at night, when the board itself moves to the glow mesh.
        c.add(shapes::box({7.f, 0.8f, 0.35f}), {0.f, 7.9f, 0.f}, rgb(0.95f, 0.95f, 0.95f));
        break;
    }
    case PropKind::Pole: {
        // dressGenericProp divides by this height of 8 to stretch the pole to a wanted size, so
        // the two numbers must change together.
        c.add(shapes::cylinder(0.12f, 8.f, 6), {0.f, 4.f, 0.f}, rgb(0.4f, 0.3f, 0.2f));
        c.add(shapes::box({2.f, 0.12f, 0.12f}), {0.f, 7.4f, 0.f}, rgb(0.4f, 0.3f, 0.2f));
        break;
    }
    }
    // An unused composer leaves a null mesh, and dressProp takes that to mean the prop has no such
    // part.
    p.mesh = c.empty() ? nullptr : c.build();
    p.glass = glass.empty() ? nullptr : glass.build();
    p.glow = glow.empty() ? nullptr : glow.build();
    return p;
}

// Builds each look once and shares its meshes between props. The variant is folded to 0 to 3
// before it goes into the key, so 5 and -1 both use variant 1 and the cache stays small. `night`
// is part of the key because it changes colours and which mesh a part lands in. Adding to a
// std::map does not move its entries, so references returned earlier stay valid.
const Prop& prop(PropKind kind, int variant, bool night) {
    static std::map<std::tuple<int, int, bool>, Prop> cache;
    const auto key = std::make_tuple(static_cast<int>(kind), std::abs(variant) % 4, night);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, build(kind, std::abs(variant) % 4, night)).first;
    return it->second;
}

// Puts a mesh on a child of its own, so it can have a different material from the prop's main
// mesh. A null mesh creates no child.
void addPart(rw::GameObject& parent, const char* name, const rw::MeshRef& mesh, rw::Material m) {
    if (!mesh) return;
    rw::GameObject* g = rw::GameObject::create(name, &parent);
    auto* r = g->addComponent<rw::MeshRenderer>();
    r->mesh = mesh;
    r->materials = {std::move(m)};
}

} // namespace

// The main mesh is drawn by the object itself, while windows and lamps go on child objects with
// their own materials. A renderer is added without looking for an existing one, so call this once
// per object.
void dressProp(rw::GameObject& object, PropKind kind, int variant, bool night) {
    const Prop& p = prop(kind, variant, night);
    if (p.mesh) {
        auto* r = object.addComponent<rw::MeshRenderer>();
        r->mesh = p.mesh;
    }
    if (p.glass) {
        rw::Material m = rw::Material::opaque(vec4(1.f), windowTexture(night));
        // By night the windows ignore the scene's light and show their texture at full brightness;
        // by day they are shaded like the walls.
        m.lit = !night;
        addPart(object, "Windows", p.glass, m);
    }
    if (p.glow) {
        rw::Material m = rw::Material::opaque(vec4(1.f));
        m.lit = false;
        addPart(object, "Lamp", p.glow, m);
        // Only streetlamps get a real light, and only by night. Glowing house windows and
        // billboards are just drawn unlit and do not light up what is near them.
        if (night && kind == PropKind::Streetlamp) {
            rw::GameObject* l = rw::GameObject::create("LampLight", &object);
            l->transform().setLocalPosition(p.lampAt);
            auto* light = l->addComponent<rw::Light>();
            light->type = rw::LightType::Point;
            light->colour = vec3(1.f, 0.8f, 0.5f);
            light->intensity = 1.6f;
            light->range = 14.f;
            // The settings panel's light switch turns the lamps off on slow devices.
            object.addComponent<LightsONOff>()->lightObj = l;
        }
    }
}

void dressGenericProp(rw::GameObject& root, glm::vec3 size) {
    // What each location's tall, low and thin props look like.
    static constexpr PropKind kTall[kLocationCount] = {PropKind::Cactus, PropKind::Palm,   PropKind::Cactus, PropKind::Stall,
                                                      PropKind::Tree,   PropKind::Container, PropKind::Billboard,
                                                      PropKind::Billboard, PropKind::Tree, PropKind::Tree};
    // Rows follow the location index, as in the palette, so a new location needs an entry here and
    // in the table above.
    static constexpr PropKind kLow[kLocationCount] = {PropKind::Rock,  PropKind::Umbrella, PropKind::Rock,  PropKind::Crate,
                                                     PropKind::Hay,   PropKind::Crate,    PropKind::Crate, PropKind::Crate,
                                                     PropKind::Shrub, PropKind::Shrub};
    // The stored value is clamped before it indexes the tables; with nothing stored it is 0, the
    // desert.
    const int location = std::clamp(rw::Settings::getInt(Keys::location, 0), 0, kLocationCount - 1);
    const bool night = locationLook(location).night;
    // The later tests override the earlier ones, so thin wins over tall: a size of 0.3 by 6
    // becomes a pole. A height of exactly 3 still counts as low.
    PropKind kind = kLow[location];
    if (size.y > 3.f) kind = kTall[location];
    if (size.x < 0.5f) kind = PropKind::Pole;
    // The look goes on a child so that stretching a pole does not scale the root and whatever else
    // the recipe put on it.
    rw::GameObject* model = rw::GameObject::create("Look", &root);
    // A pole for a 6 high prop is scaled by 0.75, in height only, so its thickness stays the same.
    if (kind == PropKind::Pole) model->transform().setLocalScale(vec3(1.f, size.y / 8.f, 1.f));
    // The width also picks the variant: 2.5 gives 25, which prop() folds to 1. Props of the same
    // kind and width therefore look alike.
    dressProp(*model, kind, static_cast<int>(size.x * 10.f), night);
}

} // namespace content::visuals
