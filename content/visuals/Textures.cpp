/*
 * Computes the surface textures pixel by pixel from noise, stripes and fixed bands. Road and wood
 * live in function statics, while ground and windows are cached by location and by day or night,
 * so later calls return the same texture. Stripes are built anew on every call. The caches have no
 * lock of their own and are never emptied here.
 */
#include "content/visuals/Textures.h"

#include "content/visuals/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace content::visuals {

namespace {
using glm::vec2;
using glm::vec3;
using glm::vec4;
} // namespace

rw::TextureRef roadTexture() {
    static rw::TextureRef t = rw::Texture::generate(256, 128, [](vec2 uv) {
        // Across: 10 units of road; lane lines at -2.5, 0, +2.5, edge lines near ±4.8.
        const float x = (uv.x - 0.5f) * 10.f;
        const float z = uv.y * kRoadTextureLength;
        const float grain = rw::noise::tiled(vec2(uv.x * 32.f, uv.y * 16.f), 32, 3);
        vec3 c = vec3(0.19f, 0.19f, 0.2f) + vec3((grain - 0.5f) * 0.08f);
        // Worn darker tracks where tyres run.
        for (float lane : {-3.75f, -1.25f, 1.25f, 3.75f}) {
            // Each lane gets two tracks 0.7 either side of its middle, darkened by up to 12% and
            // fading out smoothly over about half a unit. The markings are drawn later, so they
            // are not darkened.
            for (float side : {-0.7f, 0.7f}) c *= 1.f - 0.12f * std::exp(-std::pow((x - lane - side) / 0.25f, 2.f));
        }
        // The first 6 of every 12 units are painted and the rest left bare, so the dashes stay
        // even when the texture repeats along the road.
        const bool dash = std::fmod(z, kRoadTextureLength) < kRoadTextureLength * 0.5f;
        auto line = [&](float at, float half) { return std::abs(x - at) < half; };
        if ((line(-2.5f, 0.07f) || line(2.5f, 0.07f)) && dash) c = vec3(0.85f);
        if (line(-0.12f, 0.05f) || line(0.12f, 0.05f)) c = vec3(0.9f, 0.72f, 0.15f);
        if (line(-4.75f, 0.09f) || line(4.75f, 0.09f)) c = vec3(0.88f);
        return vec4(c, 1.f);
    });
    return t;
}

rw::TextureRef groundTexture(int location) {
    static std::map<int, rw::TextureRef> cache;
    // Clamping before the lookup makes an out-of-range index share the nearest location's cache
    // entry.
    location = std::clamp(location, 0, kLocationCount - 1);
    auto it = cache.find(location);
    if (it != cache.end()) return it->second;
    const LocationLook& l = locationLook(location);
    const vec3 a = l.groundColour, b = l.groundAccent;
    rw::TextureRef t = rw::Texture::generate(128, 128, [=](vec2 uv) {
        // The period passed to the noise equals the coordinate scale, 8 here and 32 below, which
        // is what makes opposite edges meet. Change both together.
        const float n = rw::noise::tiled(uv * 8.f, 8, location * 7 + 1);
        const float fine = rw::noise::tiled(uv * 32.f, 32, location * 7 + 2);
        // Noise below 0.1875 gives pure a and above 0.8125 pure b, with a blend between.
        const vec3 c = glm::mix(a, b, std::clamp(n * 1.6f - 0.3f, 0.f, 1.f)) * (0.92f + 0.16f * fine);
        return vec4(c, 1.f);
    });
    cache[location] = t;
    return t;
}

rw::TextureRef windowTexture(bool night) {
    static std::array<rw::TextureRef, 2> cache;
    // A reference into the cache, so the assignment below also fills the slot.
    rw::TextureRef& t = cache[night ? 1 : 0];
    if (t) return t;
    t = rw::Texture::generate(64, 128, [night](vec2 uv) {
        // Eight columns by sixteen floors; one pixel cell per window with a frame around it.
        const int col = static_cast<int>(uv.x * 8.f), row = static_cast<int>(uv.y * 16.f);
        const vec2 f(std::fmod(uv.x * 8.f, 1.f), std::fmod(uv.y * 16.f, 1.f));
        const bool pane = f.x > 0.18f && f.x < 0.82f && f.y > 0.25f && f.y < 0.85f;
        if (!pane) return vec4(night ? vec3(0.08f, 0.08f, 0.1f) : vec3(0.62f, 0.6f, 0.58f), 1.f);
        const float h = rw::noise::hash(col, row, 11);
        // Lit panes vary in brightness with the same hash, from about 0.865 just above the
        // threshold to 1.
        if (night) return vec4(h > 0.55f ? vec3(1.f, 0.85f, 0.5f) * (0.7f + 0.3f * h) : vec3(0.05f, 0.06f, 0.1f), 1.f);
        return vec4(vec3(0.35f, 0.48f, 0.6f) + vec3(h * 0.15f), 1.f);
    });
    return t;
}

// Eight colour pairs across 64 pixels, so each stripe is 4 pixels wide. Hold on to the result when
// it is needed repeatedly.
rw::TextureRef stripeTexture(vec3 a, vec3 b) {
    return rw::Texture::generate(64, 8, [=](vec2 uv) { return vec4(std::fmod(uv.x * 8.f, 1.f) < 0.5f ? a : b, 1.f); });
}

rw::TextureRef woodTexture() {
    static rw::TextureRef t = rw::Texture::generate(64, 64, [](vec2 uv) {
        // The noise varies eight times faster along v than along u, which draws it out into
        // streaks along u.
        const float grain = rw::noise::tiled(vec2(uv.x * 4.f, uv.y * 32.f), 4, 5);
        // Four boards of 16 pixels, each with a single dark row at its start.
        const bool seam = std::fmod(uv.y * 4.f, 1.f) < 0.06f;
        const vec3 c = vec3(0.55f, 0.38f, 0.2f) * (0.8f + 0.35f * grain) * (seam ? 0.6f : 1.f);
        return vec4(c, 1.f);
    });
    return t;
}

} // namespace content::visuals
