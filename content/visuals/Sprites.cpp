/*
 * Turns distance formulas and per-pixel colour rules into textures and registers a recipe for each
 * under a sprite name. When a recipe runs, it either lists coloured shapes for paint to blend from
 * back to front, or computes each pixel directly, as the backdrops and location postcards do.
 * Coordinates run from 0 to 1 with y growing upward in all the drawing code. The vehicle, gun and
 * location names are also the ones the thumbnail painter fills, so these recipes must be
 * registered before it adds its pictures.
 */
#include "content/visuals/Sprites.h"

#include "content/visuals/Palette.h"
#include "content/visuals/Thumbnails.h"
#include "platform/render/Sprites.h"
#include "platform/render/Texture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace content::visuals {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Signed distances in the sprite's 0..1 square; negative inside.
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// The half extents include the rounding, so raising round softens the corners without growing the
// box. With half.x 0.17 and round 0.14, a point 0.17 to the right of the centre has q.x 0.14 and
// distance 0.14 - 0.14 = 0, exactly on the edge.
float box(vec2 p, vec2 c, vec2 half, float round = 0.f) {
    const vec2 q = glm::abs(p - c) - half + vec2(round);
    return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - round;
}
// A triangle from three corners (any winding).
float triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    // Gives the vector to p from the nearest point of the segment; the clamp stops that point at
    // the corners. The two ends must differ, because their squared distance is the divisor.
    auto edge = [&](vec2 e0, vec2 e1) {
        const vec2 e = e1 - e0, w = p - e0;
        const vec2 d = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        return d;
    };
    const vec2 d0 = edge(a, b), d1 = edge(b, c), d2 = edge(c, a);
    const float d = std::sqrt(std::min({glm::dot(d0, d0), glm::dot(d1, d1), glm::dot(d2, d2)}));
    // Twice the signed area, used only for its sign: multiplying each side test by it makes the
    // inside positive for either winding. The heart's triangle gives -0.24 and the large flame's
    // +0.2544. Three corners in a line would give 0, and then every point would count as inside.
    const float s = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    auto side = [&](vec2 e0, vec2 e1) { return ((e1.x - e0.x) * (p.y - e0.y) - (e1.y - e0.y) * (p.x - e0.x)) * s; };
    const bool inside = side(a, b) >= 0.f && side(b, c) >= 0.f && side(c, a) >= 0.f;
    return inside ? -d : d;
}

// Paints layers in order; each is a distance field and a colour. Edges are smoothed over about a
// pixel of the 128-pixel picture.
struct Layer {
    std::function<float(vec2)> shape;
    // Alpha scales the layer's coverage; the colour is not premultiplied.
    vec4 colour;
};

// Wider than tall, the layers keep their square 0..1 space across the middle of the picture.
rw::TextureRef paint(const std::vector<Layer>& layers, int size = 128, int width = 0) {
    // The soft edge is 1.2 pixels of the picture's height, measured in shape units. Coverage is
    // 0.5 on the outline itself and reaches 0 or 1 at 0.6 pixels to either side.
    const float aa = 1.2f / static_cast<float>(size);
    const float aspect = width > 0 ? static_cast<float>(width) / static_cast<float>(size) : 1.f;
    return rw::Texture::generate(width > 0 ? width : size, size, [&](vec2 picture) {
        // Only x is stretched, so circles stay round. In a picture twice as wide as tall, x runs
        // from -0.5 to 1.5, and shapes may extend past the square into those side areas.
        const vec2 uv(0.5f + (picture.x - 0.5f) * aspect, picture.y);
        vec4 out(1.f, 1.f, 1.f, 0.f);
        for (const Layer& l : layers) {
            const float a = std::clamp(0.5f - l.shape(uv) / aa, 0.f, 1.f) * l.colour.a;
            // Where nothing has been painted yet, the layer's colour is taken whole. Mixing with
            // the white starting value instead would leave a pale fringe along soft edges.
            const vec3 rgb = glm::mix(vec3(out), vec3(l.colour), out.a > 0.f ? a : 1.f);
            out = vec4(rgb, a + out.a * (1.f - a));
        }
        return out;
    }, false, true);
}

// Takes a function, not a finished picture, so whatever the function captures must still be valid
// when it is called. The callers below capture by value for this reason.
void add(const std::string& name, std::function<rw::TextureRef()> paint) { rw::Sprites::addLazy(name, std::move(paint)); }

// The stand-ins for the thumbnails drawn from the models share their shape, so a picture keeps its
// proportions when the thumbnail takes its place.
constexpr int kStandInWidth = kThumbnailWidth / 2, kStandInHeight = kThumbnailHeight / 2;

// The length is the body's full width in the square, and roof is the cabin's share of it. With
// length 0.5, l is 0.25 and the wheels sit at x 0.345 and 0.655. The window is inset by 0.04 at
// each end, so l * roof must stay above 0.04.
rw::TextureRef vehicleSide(const vec4& paintColour, float length, float roof) {
    // A side view: body, cabin with a window, two wheels.
    const float l = length * 0.5f;
    // Order matters: the window covers the cabin, the wheels cover the body's lower edge and the
    // hubs cover the wheels. Note that paint takes the height before the width.
    return paint({
        {[=](vec2 p) { return box(p, {0.5f, 0.42f}, {l, 0.11f}, 0.05f); }, paintColour},
        {[=](vec2 p) { return box(p, {0.48f, 0.56f}, {l * roof, 0.09f}, 0.06f); }, paintColour},
        {[=](vec2 p) { return box(p, {0.48f, 0.57f}, {l * roof - 0.04f, 0.055f}, 0.03f); }, vec4(0.55f, 0.75f, 0.9f, 1.f)},
        {[=](vec2 p) { return circle(p, {0.5f - l * 0.62f, 0.3f}, 0.085f); }, vec4(0.08f, 0.08f, 0.09f, 1.f)},
        {[=](vec2 p) { return circle(p, {0.5f + l * 0.62f, 0.3f}, 0.085f); }, vec4(0.08f, 0.08f, 0.09f, 1.f)},
        {[=](vec2 p) { return circle(p, {0.5f - l * 0.62f, 0.3f}, 0.035f); }, vec4(0.7f, 0.7f, 0.72f, 1.f)},
        {[=](vec2 p) { return circle(p, {0.5f + l * 0.62f, 0.3f}, 0.035f); }, vec4(0.7f, 0.7f, 0.72f, 1.f)},
    }, kStandInHeight, kStandInWidth);
}

// A higher kind lengthens the barrel and deepens the stock. The barrel value is a half length:
// kind 0 spans x 0.375 to 0.875, while kind 2 reaches 1.085, beyond the square and visible only in
// a picture wider than tall.
rw::TextureRef gun(int kind) {
    const vec4 metal(0.22f, 0.23f, 0.25f, 1.f), dark(0.1f, 0.1f, 0.11f, 1.f), wood(0.45f, 0.28f, 0.14f, 1.f);
    const float barrel = 0.25f + 0.07f * static_cast<float>(kind);
    // The last layer exists only for kind 2. For other kinds it returns 1, a distance far outside
    // any shape, so it paints nothing.
    return paint({
        {[=](vec2 p) { return box(p, {0.5f + barrel * 0.5f, 0.58f}, {barrel, 0.035f}, 0.01f); }, dark},
        {[=](vec2 p) { return box(p, {0.42f, 0.56f}, {0.16f, 0.075f}, 0.02f); }, metal},
        {[=](vec2 p) { return box(p, {0.36f, 0.44f}, {0.04f, 0.09f}, 0.015f); }, dark},
        {[=](vec2 p) { return box(p, {0.17f, 0.52f}, {0.09f, 0.06f + 0.01f * static_cast<float>(kind)}, 0.02f); }, wood},
        {[=](vec2 p) { return kind == 2 ? box(p, {0.55f, 0.45f}, {0.05f, 0.06f}, 0.01f) : 1.f; }, metal},
    }, kStandInHeight, kStandInWidth);
}

// A dusky road running off to the horizon under a blood-red sky, darkened toward the edges so
// the interface stays readable over it.
rw::TextureRef backdrop(bool bright) {
    return rw::Texture::generate(320, 180, [bright](vec2 uv) {
        const float horizon = 0.42f;
        vec3 c;
        if (uv.y > horizon) {
            const float t = (uv.y - horizon) / (1.f - horizon);
            // The power below 1 makes the red fade quickly above the horizon: halfway up the sky
            // the mix is already about 0.66 of the way to the dark colour.
            c = glm::mix(vec3(0.55f, 0.16f, 0.08f), vec3(0.08f, 0.04f, 0.07f), std::pow(t, 0.6f));
            // A low sun sits on the road's end.
            const float d = glm::length((uv - vec2(0.5f, horizon)) * vec2(1.78f, 1.f));
            // Scaling x by 1.78, the picture's 320 to 180 ratio, keeps the glow round. It falls to
            // about 55% at a distance of 0.1 and 9% at 0.2. The ridge is applied afterwards and so
            // hides the sun's lower part.
            c += vec3(1.f, 0.55f, 0.2f) * std::exp(-d * d * 60.f) * 0.9f;
            const float ridge = horizon + 0.05f * rw::noise::fractal(vec2(uv.x * 7.f, 3.f), 3, 9);
            if (uv.y < ridge) c = vec3(0.12f, 0.05f, 0.05f);
        } else {
            const float t = (horizon - uv.y) / horizon;
            c = glm::mix(vec3(0.16f, 0.07f, 0.05f), vec3(0.05f, 0.03f, 0.03f), t);
            // Here t is 0 at the horizon and 1 at the bottom, where the half width reaches 0.56
            // and the road fills the whole width.
            const float halfWidth = 0.01f + t * 0.55f;
            const float dx = std::abs(uv.x - 0.5f);
            if (dx < halfWidth) {
                c = vec3(0.09f, 0.08f, 0.09f) * (1.f - 0.4f * t);
                // The power crowds the 14 stripe cycles toward the horizon to suggest distance;
                // the nearest cycle alone covers t from about 0.81 to 1.
                const float stripe = std::fmod(std::pow(t, 0.35f) * 14.f, 1.f);
                if (dx < 0.004f + t * 0.018f && stripe < 0.5f) c = vec3(0.85f, 0.7f, 0.3f) * (0.4f + 0.6f * (1.f - t));
            }
        }
        // Falls with the square of the distance from the centre, to about 0.49 in the corners.
        const float vignette = 1.f - 0.55f * std::pow(glm::length((uv - vec2(0.5f)) * vec2(1.2f, 1.5f)), 2.f);
        return vec4(c * std::max(0.2f, vignette) * (bright ? 1.15f : 0.8f), 1.f);
    }, false, true);
}

} // namespace

// Replaces the Image's colour with white as well as its sprite. A panel without an Image component
// is left unchanged.
void dressBackdrop(rw::GameObject& panel, const std::string& picture) {
    if (auto* image = panel.getComponent<rw::Image>()) {
        image->sprite = picture;
        image->colour = glm::vec4(1.f);
    }
}

void registerSprites() {
    static bool done = false;
    if (done) return;
    done = true;

    add("backdropSplash", [=] { return backdrop(true); });
    add("backdropMenu", [=] { return backdrop(false); });
    add("circle", [=] { return paint({{[](vec2 p) { return circle(p, {0.5f, 0.5f}, 0.46f); }, vec4(1.f)}}); });
    add("coin", [=] { return paint({
                    {[](vec2 p) { return circle(p, {0.5f, 0.5f}, 0.46f); }, vec4(0.85f, 0.6f, 0.1f, 1.f)},
                    {[](vec2 p) { return circle(p, {0.5f, 0.5f}, 0.36f); }, vec4(1.f, 0.82f, 0.25f, 1.f)},
                    {[](vec2 p) { return box(p, {0.5f, 0.5f}, {0.07f, 0.2f}, 0.03f); }, vec4(0.85f, 0.6f, 0.1f, 1.f)},
                }); });
    add("heart", [=] { return paint({{[](vec2 p) {
                             const float a = circle(p, {0.36f, 0.6f}, 0.18f), b = circle(p, {0.64f, 0.6f}, 0.18f);
                             const float c = triangle(p, {0.2f, 0.55f}, {0.8f, 0.55f}, {0.5f, 0.15f});
                             // The minimum of several distances is the union of the shapes, so the
                             // two lobes and the point share one soft outline in a single layer.
                             return std::min({a, b, c});
                         },
                         vec4(0.9f, 0.15f, 0.2f, 1.f)}}); });
    add("zombie", [=] { return paint({
                      {[](vec2 p) { return circle(p, {0.5f, 0.55f}, 0.36f); }, vec4(0.45f, 0.62f, 0.3f, 1.f)},
                      {[](vec2 p) { return circle(p, {0.37f, 0.6f}, 0.08f); }, vec4(0.95f, 0.9f, 0.4f, 1.f)},
                      {[](vec2 p) { return circle(p, {0.63f, 0.6f}, 0.08f); }, vec4(0.95f, 0.9f, 0.4f, 1.f)},
                      {[](vec2 p) { return circle(p, {0.37f, 0.6f}, 0.035f); }, vec4(0.6f, 0.f, 0.f, 1.f)},
                      {[](vec2 p) { return circle(p, {0.63f, 0.6f}, 0.035f); }, vec4(0.6f, 0.f, 0.f, 1.f)},
                      {[](vec2 p) { return box(p, {0.5f, 0.36f}, {0.16f, 0.04f}, 0.02f); }, vec4(0.2f, 0.1f, 0.1f, 1.f)},
                  }); });
    add("nitro", [=] { return paint({
                     {[](vec2 p) { return box(p, {0.5f, 0.45f}, {0.17f, 0.33f}, 0.14f); }, vec4(0.2f, 0.5f, 0.95f, 1.f)},
                     {[](vec2 p) { return box(p, {0.5f, 0.84f}, {0.07f, 0.07f}, 0.02f); }, vec4(0.75f, 0.78f, 0.82f, 1.f)},
                     {[](vec2 p) { return box(p, {0.5f, 0.45f}, {0.1f, 0.05f}, 0.01f); }, vec4(1.f)},
                 }); });
    add("fire", [=] { return paint({
                    {[](vec2 p) {
                         return std::min(circle(p, {0.5f, 0.38f}, 0.26f), triangle(p, {0.26f, 0.42f}, {0.74f, 0.42f}, {0.5f, 0.95f}));
                     },
                     vec4(1.f, 0.45f, 0.1f, 1.f)},
                    {[](vec2 p) {
                         return std::min(circle(p, {0.5f, 0.33f}, 0.14f), triangle(p, {0.37f, 0.36f}, {0.63f, 0.36f}, {0.5f, 0.7f}));
                     },
                     vec4(1.f, 0.88f, 0.3f, 1.f)},
                }); });
    add("pause", [=] { return paint({
                     {[](vec2 p) { return box(p, {0.36f, 0.5f}, {0.09f, 0.3f}, 0.03f); }, vec4(1.f)},
                     {[](vec2 p) { return box(p, {0.64f, 0.5f}, {0.09f, 0.3f}, 0.03f); }, vec4(1.f)},
                 }); });
    // Subtracting 0.03 moves the outline outward by that much and rounds the corners, so the tip
    // lies at x 0.17 instead of 0.2.
    add("arrowLeft", [=] { return paint({{[](vec2 p) { return triangle(p, {0.2f, 0.5f}, {0.75f, 0.85f}, {0.75f, 0.15f}) - 0.03f; }, vec4(1.f)}}); });
    add("arrowRight", [=] { return paint({{[](vec2 p) { return triangle(p, {0.8f, 0.5f}, {0.25f, 0.15f}, {0.25f, 0.85f}) - 0.03f; }, vec4(1.f)}}); });
    add("star", [=] { return paint({{[](vec2 p) {
                            float d = 1.f;
                            // Each triangle joins the centre to one tip and to the tip two places
                            // on, 144 degrees further round. Neighbouring triangles share a
                            // centre-to-tip edge, so together they fill all five arms. The first
                            // tip points straight up.
                            for (int i = 0; i < 5; ++i) {
                                const float a = glm::half_pi<float>() + static_cast<float>(i) * glm::two_pi<float>() / 5.f;
                                const float b = a + glm::two_pi<float>() * 2.f / 5.f;
                                const vec2 c(0.5f, 0.48f);
                                d = std::min(d, triangle(p, c, c + vec2(std::cos(a), std::sin(a)) * 0.45f,
                                                         c + vec2(std::cos(b), std::sin(b)) * 0.45f));
                            }
                            return d;
                        },
                        vec4(1.f, 0.85f, 0.2f, 1.f)}}); });
    // The absolute value turns the circle into a ring between radii 0.12 and 0.22. The body is
    // painted later, up to y 0.57, and hides the lower half so that a shackle remains.
    add("lock", [=] { return paint({
                    {[](vec2 p) { return std::abs(circle(p, {0.5f, 0.58f}, 0.17f)) - 0.05f; }, vec4(0.85f, 0.85f, 0.88f, 1.f)},
                    {[](vec2 p) { return box(p, {0.5f, 0.38f}, {0.25f, 0.19f}, 0.04f); }, vec4(0.95f, 0.75f, 0.2f, 1.f)},
                    {[](vec2 p) { return circle(p, {0.5f, 0.4f}, 0.05f); }, vec4(0.3f, 0.2f, 0.05f, 1.f)},
                }); });
    for (int i = 0; i < 3; ++i) add("gun" + std::to_string(i), [=] { return gun(i); });
    for (int i = 0; i < kVehicleCount; ++i) {
        const VehicleLook& v = vehicleLook(i);
        // Capturing v by value copies the whole VehicleLook, not the reference. A length of 4
        // gives a body 0.5 wide.
        add("vehicle" + std::to_string(i), [=] { return vehicleSide(v.paint, 0.34f + 0.04f * v.length, v.roof); });
    }
    for (int i = 0; i < kLocationCount; ++i) {
        const LocationLook& l = locationLook(i);
        const glm::vec3 sky = l.skyTop, horizon = l.skyHorizon, ground = l.groundColour, prop = l.propColour;
        const bool night = l.night;
        add("location" + std::to_string(i), [=] { return rw::Texture::generate(kStandInWidth, kStandInHeight, [=](vec2 uv) {
            // A postcard: sky gradient, a row of the location's props, the road running off.
            glm::vec3 c = glm::mix(horizon, sky, std::clamp((uv.y - 0.45f) / 0.55f, 0.f, 1.f));
            // Hashing whole pixel coordinates makes each star one pixel in size. Stars come before
            // the ridge, which paints over any that fall behind it.
            if (night && rw::noise::hash(static_cast<int>(uv.x * kStandInWidth), static_cast<int>(uv.y * kStandInHeight), i) > 0.985f &&
                uv.y > 0.55f)
                c = glm::vec3(1.f);
            const float ridge = 0.45f + 0.12f * rw::noise::value(vec2(uv.x * 6.f, static_cast<float>(i)), i);
            if (uv.y < ridge) c = prop * (night ? 0.6f : 0.9f);
            // The ground must follow the props, whose colour has just filled everything below the
            // ridge.
            if (uv.y < 0.4f) c = ground;
            // Grows from 0.05 at the ground line to 0.49 at the bottom. Above y 0.4 the formula
            // has no meaning and soon turns negative, hence the height test beside each use.
            const float roadHalf = 0.05f + (0.4f - uv.y) * 1.1f;
            if (uv.y < 0.4f && std::abs(uv.x - 0.5f) < roadHalf) {
                c = glm::vec3(0.18f);
                if (std::abs(uv.x - 0.5f) < 0.008f + (0.4f - uv.y) * 0.03f && std::fmod(uv.y * 20.f, 1.f) < 0.5f)
                    c = glm::vec3(0.95f, 0.9f, 0.6f);
            }
            return vec4(c, 1.f);
        }, false, true); });
    }
}

} // namespace content::visuals
