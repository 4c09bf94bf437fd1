#include "platform/render/SoftwareRaster.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace rw {

namespace {

// Triangles are cut this far outside the picture, so the edge sums stay well inside float range.
constexpr float kGuardBand = 2.f;
constexpr int kMaxClipped = 12;
// In samples: how far a sample on a shared edge is nudged to fall in exactly one of the two triangles.
constexpr float kEdgeBias = 1e-5f;
// Pixels between the points where the sky's smooth part is worked out.
constexpr int kSkyStep = 4;
// The largest picture side: an interface picture, not a screen capture.
constexpr int kMaxSide = 4096;

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// A bilinear or nearest read of an RGBA texture, wrapping or clamping as the texture asks.
glm::vec4 sample(const Texture& t, glm::vec2 uv) {
    const int w = t.width(), h = t.height();
    const std::uint8_t* px = t.pixels().data();
    const float fx = uv.x * static_cast<float>(w) - 0.5f, fy = uv.y * static_cast<float>(h) - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    auto wrap = [&](int v, int size) {
        if (!t.repeat()) return std::clamp(v, 0, size - 1);
        return (size & (size - 1)) == 0 ? v & (size - 1) : ((v % size) + size) % size;
    };
    auto texel = [&](int x, int y) {
        const std::uint8_t* p = px + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return glm::vec4(p[0], p[1], p[2], p[3]);
    };
    if (!t.smooth()) return texel(wrap(static_cast<int>(std::floor(fx + 0.5f)), w), wrap(static_cast<int>(std::floor(fy + 0.5f)), h)) / 255.f;
    const int xa = wrap(static_cast<int>(x0f), w), ya = wrap(static_cast<int>(y0f), h);
    const int xb = t.repeat() ? (xa + 1 == w ? 0 : xa + 1) : std::min(xa + 1, w - 1);
    const int yb = t.repeat() ? (ya + 1 == h ? 0 : ya + 1) : std::min(ya + 1, h - 1);
    const float ax = fx - x0f, ay = fy - y0f;
    const glm::vec4 low = glm::mix(texel(xa, ya), texel(xb, ya), ax);
    const glm::vec4 top = glm::mix(texel(xa, yb), texel(xb, yb), ax);
    return glm::mix(low, top, ay) * (1.f / 255.f);
}

float hash3(glm::vec3 p) {
    const float s = std::sin(glm::dot(p, glm::vec3(12.9898f, 78.233f, 37.719f))) * 43758.5453f;
    return s - std::floor(s);
}

} // namespace

// What every triangle of one picture shares.
struct SoftwareRaster::Frame {
    int width = 1, height = 1; // the picture
    int scale = 1;             // samples per pixel along each axis
    int w = 1, h = 1;          // the sample grid
    glm::mat4 viewProjection{1.f};
    glm::vec3 eye{0.f}, forward{0.f, 0.f, 1.f}, right{1.f, 0.f, 0.f}, up{0.f, 1.f, 0.f};
    float slopeX = 1.f, slopeY = 1.f; // half the view's width and height at distance 1
    float nearPlane = 0.1f, farPlane = 1000.f;
    RasterLight light;
    FogSettings fog;
    RasterBackground background;
    glm::vec3 sun{0.f, 1.f, 0.f}; // toward the sky's sun
};

SoftwareRaster::Frame SoftwareRaster::frameFor(const RasterSettings& s) {
    Frame f;
    f.width = std::clamp(s.width, 1, kMaxSide);
    f.height = std::clamp(s.height, 1, kMaxSide);
    f.scale = s.supersample ? 2 : 1;
    f.w = f.width * f.scale;
    f.h = f.height * f.scale;
    const RasterCamera& cam = s.camera;
    f.eye = cam.eye;
    const glm::vec3 look = cam.target - cam.eye;
    f.forward = glm::length(look) > 1e-6f ? glm::normalize(look) : glm::vec3(0.f, 0.f, 1.f);
    glm::vec3 side = glm::cross(cam.up, f.forward);
    if (glm::length(side) < 1e-6f) side = glm::cross(glm::vec3(0.f, 0.f, 1.f), f.forward);
    if (glm::length(side) < 1e-6f) side = glm::vec3(1.f, 0.f, 0.f);
    // The game's cameras have +x on the right when looking along +z.
    f.right = glm::normalize(side);
    f.up = glm::cross(f.forward, f.right);
    f.nearPlane = std::max(cam.nearPlane, 1e-3f);
    f.farPlane = std::max(cam.farPlane, f.nearPlane * 2.f);
    const float aspect = static_cast<float>(f.width) / static_cast<float>(f.height);
    const float fov = glm::radians(std::clamp(cam.fieldOfView, 1.f, 170.f));
    f.slopeY = std::tan(fov * 0.5f);
    f.slopeX = f.slopeY * aspect;
    glm::mat4 view(1.f);
    for (int i = 0; i < 3; ++i) {
        view[i][0] = f.right[i];
        view[i][1] = f.up[i];
        view[i][2] = -f.forward[i];
    }
    view[3] = glm::vec4(-glm::dot(f.right, f.eye), -glm::dot(f.up, f.eye), glm::dot(f.forward, f.eye), 1.f);
    f.viewProjection = glm::perspective(fov, aspect, f.nearPlane, f.farPlane) * view;
    f.light = s.light;
    f.light.direction = glm::length(s.light.direction) > 1e-6f ? glm::normalize(s.light.direction) : glm::vec3(0.f, -1.f, 0.f);
    f.fog = s.fog;
    f.background = s.background;
    const glm::vec3 sun = s.background.sky.sunDirection;
    f.sun = glm::length(sun) > 0.f ? glm::normalize(sun) : glm::vec3(0.f, 1.f, 0.f);
    return f;
}

TextureRef SoftwareRaster::draw(const std::vector<RasterDrawable>& drawables, const RasterSettings& s) {
    const Frame f = frameFor(s);
    clear(f);
    // Near things first, so hidden surfaces behind them fail the depth test before any shading.
    std::vector<std::pair<float, std::size_t>> order;
    for (std::size_t i = 0; i < drawables.size(); ++i) {
        const RasterDrawable& d = drawables[i];
        if (!d.mesh) continue;
        const Bounds b = d.mesh->bounds().transformed(d.world);
        // A ground under everything goes last, filling only what the rest left showing.
        order.emplace_back(d.drawnLast ? std::numeric_limits<float>::max() : glm::distance(b.centre(), f.eye), i);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [dist, i] : order) drawOne(drawables[i], f, false);
    if (f.background.kind == RasterBackground::Kind::Sky) fillSky(f);
    // Glass, shadows and glows over the finished solid picture, far to near.
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        const int sa = drawables[a.second].sortingOrder, sb = drawables[b.second].sortingOrder;
        return sa != sb ? sa < sb : a.first > b.first;
    });
    for (const auto& [dist, i] : order) drawOne(drawables[i], f, true);
    return resolve(f);
}

// Every sample starts bare (depth 0) on the background: the gradient row by row, or nothing yet.
void SoftwareRaster::clear(const Frame& f) {
    samples_.resize(static_cast<std::size_t>(f.w) * static_cast<std::size_t>(f.h));
    const RasterBackground& bg = f.background;
    for (int y = 0; y < f.h; ++y) {
        const float t = (static_cast<float>(y / f.scale) + 0.5f) / static_cast<float>(f.height);
        const glm::vec4 c = bg.kind == RasterBackground::Kind::Gradient ? glm::mix(bg.bottom, bg.top, t) : glm::vec4(0.f);
        Sample* row = &samples_[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.w)];
        std::fill(row, row + f.w, Sample{c, 0.f});
    }
}

void SoftwareRaster::drawOne(const RasterDrawable& d, const Frame& f, bool blended) {
    const Mesh& mesh = *d.mesh;
    const auto& subs = mesh.subMeshes();
    const auto& indices = mesh.indices();
    static const Material plain;
    for (std::size_t s = 0; s < subs.size(); ++s) {
        const Material& m = d.materials.empty() ? plain : d.materials[std::min(s, d.materials.size() - 1)];
        if (m.transparent() != blended) continue;
        shadeVertices(d, m, f);
        const std::size_t end = std::min<std::size_t>(indices.size(), std::size_t{subs[s].firstIndex} + subs[s].indexCount);
        for (std::size_t i = subs[s].firstIndex; i + 3 <= end; i += 3) {
            const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a >= shaded_.size() || b >= shaded_.size() || c >= shaded_.size()) continue;
            if (!m.doubleSided) {
                // Counter-clockwise seen from outside: a face turned away from the eye is skipped.
                const glm::vec3 pa = worldPositions_[a];
                const glm::vec3 n = glm::cross(worldPositions_[b] - pa, worldPositions_[c] - pa);
                if (glm::dot(n, f.eye - pa) <= 0.f) continue;
            }
            const Vertex tri[3] = {shaded_[a], shaded_[b], shaded_[c]};
            drawTriangle(tri, m, f);
        }
    }
}

// Light per vertex, like the window's renderer: ambient with a little sky-and-ground bias, plus the sun.
void SoftwareRaster::shadeVertices(const RasterDrawable& d, const Material& m, const Frame& f) {
    const auto& verts = d.mesh->vertices();
    shaded_.resize(verts.size());
    worldPositions_.resize(verts.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.world)));
    const glm::vec3 tint(m.colour);
    const float alpha = m.transparent() ? m.colour.a : 1.f;
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const rw::Vertex& v = verts[i];
        const glm::vec4 world = d.world * glm::vec4(v.position, 1.f);
        worldPositions_[i] = glm::vec3(world);
        glm::vec3 light(1.f);
        if (m.lit) {
            // A zero normal, or a squashed matrix, lights the vertex from straight above.
            const glm::vec3 raw = normalMatrix * v.normal;
            const float length = glm::length(raw);
            const glm::vec3 n = length > 1e-12f ? raw / length : glm::vec3(0.f, 1.f, 0.f);
            const float hemi = 0.5f + 0.5f * n.y;
            light = f.light.ambient * (0.75f + 0.5f * hemi) + f.light.colour * std::max(glm::dot(n, -f.light.direction), 0.f);
        }
        Vertex& out = shaded_[i];
        out.clip = f.viewProjection * world;
        out.colour = glm::vec4(glm::vec3(v.colour) * tint * light + m.emission, (m.transparent() ? v.colour.a : 1.f) * alpha);
        out.uv = d.worldUv > 0.f ? glm::vec2(world.x, world.z) / d.worldUv : v.uv * m.textureScale + m.textureOffset;
    }
}

// Cuts the triangle to the near plane and the guard band, then fills the pieces.
void SoftwareRaster::drawTriangle(const Vertex* v, const Material& m, const Frame& f) {
    const auto outside = [&](const Vertex& p, int plane) {
        const glm::vec4& c = p.clip;
        switch (plane) {
        case 0: return c.w < f.nearPlane;
        case 1: return c.x > kGuardBand * c.w;
        case 2: return -c.x > kGuardBand * c.w;
        case 3: return c.y > kGuardBand * c.w;
        case 4: return -c.y > kGuardBand * c.w;
        default: return c.w > f.farPlane;
        }
    };
    bool anyOut = false;
    for (int plane = 0; plane < 6; ++plane) {
        const bool a = outside(v[0], plane), b = outside(v[1], plane), c = outside(v[2], plane);
        if (a && b && c) return;
        anyOut = anyOut || a || b || c;
    }
    if (!anyOut) {
        fillTriangle(v[0], v[1], v[2], m, f);
        return;
    }
    const auto distance = [&](const Vertex& p, int plane) {
        const glm::vec4& c = p.clip;
        switch (plane) {
        case 0: return c.w - f.nearPlane;
        case 1: return kGuardBand * c.w - c.x;
        case 2: return kGuardBand * c.w + c.x;
        case 3: return kGuardBand * c.w - c.y;
        case 4: return kGuardBand * c.w + c.y;
        default: return f.farPlane - c.w;
        }
    };
    std::array<Vertex, kMaxClipped> poly{}, next{};
    int count = 3;
    std::copy(v, v + 3, poly.begin());
    for (int plane = 0; plane < 6 && count >= 3; ++plane) {
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const Vertex& p = poly[static_cast<std::size_t>(i)];
            const Vertex& q = poly[static_cast<std::size_t>((i + 1) % count)];
            const float dp = distance(p, plane), dq = distance(q, plane);
            if (dp >= 0.f && n < kMaxClipped) next[static_cast<std::size_t>(n++)] = p;
            if ((dp >= 0.f) != (dq >= 0.f) && n < kMaxClipped) {
                const float t = dp / (dp - dq);
                next[static_cast<std::size_t>(n++)] = Vertex{glm::mix(p.clip, q.clip, t), glm::mix(p.colour, q.colour, t), glm::mix(p.uv, q.uv, t)};
            }
        }
        poly = next;
        count = n;
    }
    for (int i = 1; i + 1 < count; ++i)
        fillTriangle(poly[0], poly[static_cast<std::size_t>(i)], poly[static_cast<std::size_t>(i + 1)], m, f);
}

namespace {

// One attribute of a triangle over the sample grid: value at (x, y) = x * dx + y * dy + c.
struct Plane {
    float dx = 0.f, dy = 0.f, c = 0.f;
    float at(float x, float y) const { return x * dx + y * dy + c; }
};

Plane planeThrough(const glm::vec2* p, const float* v, float invArea) {
    const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
    const float d1 = v[1] - v[0], d2 = v[2] - v[0];
    Plane out;
    out.dx = (d1 * e2y - d2 * e1y) * invArea;
    out.dy = (d2 * e1x - d1 * e2x) * invArea;
    out.c = v[0] - out.dx * p[0].x - out.dy * p[0].y;
    return out;
}

// Narrows [from, to] to the samples of row py that can lie inside all three edges, give or take one
// (the exact test stays per sample); false when none can.
bool rowSpan(const Plane* edge, float py, int& from, int& to) {
    float lo = -1e30f, hi = 1e30f;
    for (int i = 0; i < 3; ++i) {
        const float rest = edge[i].dy * py + edge[i].c;
        if (edge[i].dx > 0.f) {
            lo = std::max(lo, -rest / edge[i].dx);
        } else if (edge[i].dx < 0.f) {
            hi = std::min(hi, -rest / edge[i].dx);
        } else if (rest < 0.f) {
            return false;
        }
    }
    if (lo > hi + 1.f) return false;
    if (lo > -1e29f) from = std::max(from, static_cast<int>(std::ceil(lo - 0.5f)) - 1);
    if (hi < 1e29f) to = std::min(to, static_cast<int>(std::floor(hi - 0.5f)) + 1);
    return from <= to;
}

} // namespace

// A triangle set up on the sample grid: its edges, its depth, and its attributes over depth (so they
// interpolate in perspective).
struct SoftwareRaster::Triangle {
    Plane edge[3]; // edge i lies opposite vertex i, zero or more inside
    Plane depth, r, g, b, a, u, v;
    int x0, x1, y0, y1; // sample bounds
};

bool SoftwareRaster::setUp(const Vertex& va, const Vertex& vb, const Vertex& vc, const Frame& f, Triangle& t) {
    const Vertex* v[3] = {&va, &vb, &vc};
    glm::vec2 p[3];
    float iw[3];
    for (int i = 0; i < 3; ++i) {
        iw[i] = 1.f / v[i]->clip.w;
        p[i] = glm::vec2((v[i]->clip.x * iw[i] * 0.5f + 0.5f) * static_cast<float>(f.w),
                         (v[i]->clip.y * iw[i] * 0.5f + 0.5f) * static_cast<float>(f.h));
    }
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (!(std::abs(area) > 1e-8f)) return false;
    if (area < 0.f) {
        std::swap(p[1], p[2]);
        std::swap(iw[1], iw[2]);
        std::swap(v[1], v[2]);
    }
    t.x0 = std::max(0, static_cast<int>(std::ceil(std::min({p[0].x, p[1].x, p[2].x}) - 0.5f)));
    t.x1 = std::min(f.w - 1, static_cast<int>(std::floor(std::max({p[0].x, p[1].x, p[2].x}) - 0.5f)));
    t.y0 = std::max(0, static_cast<int>(std::ceil(std::min({p[0].y, p[1].y, p[2].y}) - 0.5f)));
    t.y1 = std::min(f.h - 1, static_cast<int>(std::floor(std::max({p[0].y, p[1].y, p[2].y}) - 0.5f)));
    if (t.x0 > t.x1 || t.y0 > t.y1) return false;
    // A sample on an edge two triangles share belongs to one of them only (the top-left rule).
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 s = p[(i + 1) % 3], e = p[(i + 2) % 3];
        t.edge[i] = {-(e.y - s.y), e.x - s.x, (e.y - s.y) * s.x - (e.x - s.x) * s.y};
        // Off a top or left edge, a sample exactly on it is outside: a hair's breadth is moved in.
        const bool topLeft = (e.y < s.y) || (e.y == s.y && e.x < s.x);
        if (!topLeft) t.edge[i].c -= kEdgeBias * (std::abs(t.edge[i].dx) + std::abs(t.edge[i].dy));
    }
    const float invArea = 1.f / std::abs(area);
    float vals[3];
    auto plane = [&](auto get) {
        for (int i = 0; i < 3; ++i) vals[i] = get(*v[i]) * iw[i];
        return planeThrough(p, vals, invArea);
    };
    t.depth = planeThrough(p, iw, invArea);
    t.r = plane([](const Vertex& q) { return q.colour.r; });
    t.g = plane([](const Vertex& q) { return q.colour.g; });
    t.b = plane([](const Vertex& q) { return q.colour.b; });
    t.a = plane([](const Vertex& q) { return q.colour.a; });
    t.u = plane([](const Vertex& q) { return q.uv.x; });
    t.v = plane([](const Vertex& q) { return q.uv.y; });
    return true;
}

// The surface's colour at one point of the sample grid: once per picture pixel, shared by the
// samples it covers, as multisampling does.
glm::vec4 SoftwareRaster::shade(const Triangle& t, float x, float y, const Material& m, const Frame& f) const {
    const float invW = std::max(t.depth.at(x, y), 1e-12f);
    const float w = 1.f / invW;
    glm::vec4 col = glm::clamp(glm::vec4(t.r.at(x, y), t.g.at(x, y), t.b.at(x, y), t.a.at(x, y)) * w, 0.f, 64.f);
    if (m.texture) col *= sample(*m.texture, glm::vec2(t.u.at(x, y) * w, t.v.at(x, y) * w));
    if (m.fogged && f.fog.enabled) {
        const float nx = (x / static_cast<float>(f.w) * 2.f - 1.f) * f.slopeX, ny = (y / static_cast<float>(f.h) * 2.f - 1.f) * f.slopeY;
        const float dist = w * std::sqrt(1.f + nx * nx + ny * ny);
        const float k = std::clamp((dist - f.fog.start) / std::max(f.fog.end - f.fog.start, 1e-3f), 0.f, 1.f);
        const glm::vec3 towards = m.blend == BlendMode::Additive ? glm::vec3(0.f) : f.fog.colour;
        col = glm::vec4(glm::mix(glm::vec3(col), towards, k), col.a);
    }
    return col;
}

void SoftwareRaster::fillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Material& m, const Frame& f) {
    Triangle t;
    if (!setUp(a, b, c, f, t)) return;
    if (f.scale == 2) {
        fillPixels<2>(t, m, f);
    } else {
        fillPixels<1>(t, m, f);
    }
}

// N × N samples per pixel: coverage and depth per sample, the colour once per pixel.
template <int N>
void SoftwareRaster::fillPixels(const Triangle& t, const Material& m, const Frame& f) {
    constexpr int kCount = N * N;
    float ox[kCount], oy[kCount];
    for (int i = 0; i < kCount; ++i) {
        ox[i] = static_cast<float>(i % N);
        oy[i] = static_cast<float>(i / N);
    }
    const std::size_t stride = static_cast<std::size_t>(f.w);
    for (int py = t.y0 / N; py <= t.y1 / N; ++py) {
        // The pixels of this row that any of its sample rows may reach.
        int from = f.w, to = -1;
        for (int sy = std::max(py * N, t.y0); sy <= std::min(py * N + N - 1, t.y1); ++sy) {
            int a0 = t.x0, a1 = t.x1;
            if (!rowSpan(t.edge, static_cast<float>(sy) + 0.5f, a0, a1)) continue;
            from = std::min(from, a0);
            to = std::max(to, a1);
        }
        if (to < 0) continue;
        const float y = static_cast<float>(py * N) + 0.5f;
        Sample* base = samples_.data() + static_cast<std::size_t>(py * N) * stride;
        for (int px = from / N; px <= to / N; ++px) {
            const float x = static_cast<float>(px * N) + 0.5f;
            const float e0 = t.edge[0].at(x, y), e1 = t.edge[1].at(x, y), e2 = t.edge[2].at(x, y), d = t.depth.at(x, y);
            Sample* covered[kCount];
            int count = 0;
            float cx = 0.f, cy = 0.f;
            for (int i = 0; i < kCount; ++i) {
                const float s0 = e0 + t.edge[0].dx * ox[i] + t.edge[0].dy * oy[i];
                const float s1 = e1 + t.edge[1].dx * ox[i] + t.edge[1].dy * oy[i];
                const float s2 = e2 + t.edge[2].dx * ox[i] + t.edge[2].dy * oy[i];
                if (std::min(std::min(s0, s1), s2) < 0.f) continue;
                Sample& s = base[static_cast<std::size_t>(i / N) * stride + static_cast<std::size_t>(px * N + i % N)];
                const float depth = d + t.depth.dx * ox[i] + t.depth.dy * oy[i];
                if (!(depth > s.depth)) continue;
                if (!m.transparent()) s.depth = depth;
                covered[count++] = &s;
                cx += ox[i];
                cy += oy[i];
            }
            if (count == 0) continue;
            // Shaded where the covered samples gather, so an edge pixel never reads past the triangle.
            const float k = 1.f / static_cast<float>(count);
            const glm::vec4 col = shade(t, x + cx * k, y + cy * k, m, f);
            for (int i = 0; i < count; ++i) blend(*covered[i], col, m.blend);
        }
    }
}

void SoftwareRaster::blend(Sample& s, const glm::vec4& col, BlendMode mode) {
    switch (mode) {
    case BlendMode::Opaque:
        s.colour = glm::vec4(glm::vec3(col), 1.f);
        break;
    case BlendMode::Transparent: {
        const float k = std::clamp(col.a, 0.f, 1.f);
        s.colour = glm::vec4(glm::vec3(col) * k + glm::vec3(s.colour) * (1.f - k), k + s.colour.a * (1.f - k));
        break;
    }
    case BlendMode::Additive:
        s.colour = glm::vec4(glm::vec3(s.colour) + glm::vec3(col) * std::clamp(col.a, 0.f, 1.f), s.colour.a);
        break;
    }
}

// The smooth part of the sky along one view ray, as the window's sky shader has it: the gradient,
// the sun's glow and the clouds.
glm::vec3 SoftwareRaster::skyAlong(glm::vec3 dir, const Frame& f) {
    const SkyMaterial& sky = f.background.sky;
    const float y = dir.y;
    glm::vec3 col = y >= 0.f ? glm::mix(sky.horizon, sky.top, std::pow(std::min(y, 1.f), 0.55f))
                             : glm::mix(sky.horizon, sky.bottom, std::pow(std::min(-y, 1.f), 0.35f));
    if (sky.sunSize > 0.f) {
        const float s2 = sky.sunSize * sky.sunSize;
        const float a2 = std::max(2.f * (1.f - glm::dot(dir, f.sun)), 0.f);
        // Past a few widths of its glow the sun adds nothing a byte can show.
        if (a2 < s2 * 300.f) col += sky.sunColour * (0.35f * std::exp(-a2 / (s2 * 40.f)));
    }
    if (sky.clouds > 0.f && y > 0.f) {
        const glm::vec2 p = glm::vec2(dir.x, dir.z) / (y + 0.08f) * 1.6f;
        const float n = noise::value(p, 1) * 0.6f + noise::value(p * 2.3f + 7.f, 2) * 0.3f + noise::value(p * 5.1f + 3.f, 3) * 0.1f;
        const float cover = smoothstep(1.f - sky.clouds, 1.3f - sky.clouds, n) * smoothstep(0.f, 0.25f, y);
        col = glm::mix(col, sky.cloudColour, cover * 0.85f);
    }
    return col;
}

// What is too small to interpolate: the sun's disc and the stars.
glm::vec3 SoftwareRaster::skyDetail(glm::vec3 dir, const Frame& f) {
    const SkyMaterial& sky = f.background.sky;
    glm::vec3 add(0.f);
    if (sky.sunSize > 0.f) {
        const float s2 = sky.sunSize * sky.sunSize;
        const float a2 = std::max(2.f * (1.f - glm::dot(dir, f.sun)), 0.f);
        if (a2 < s2) add += sky.sunColour * (1.f - smoothstep(s2 * 0.72f, s2, a2));
    }
    if (sky.stars > 0.f && dir.y > 0.f) {
        const float h = hash3(glm::floor(dir * 260.f));
        add += glm::vec3(smoothstep(0.9965f, 1.f, h)) * sky.stars * smoothstep(0.02f, 0.25f, dir.y);
    }
    return add;
}

// The sky goes in after the solid things, once per picture pixel where any of its samples is bare:
// it is smooth, only the edges over it need the samples. Its smooth part is worked out on a coarse
// grid of pixels and blended between.
void SoftwareRaster::fillSky(const Frame& f) {
    const int gw = f.width / kSkyStep + 2, gh = f.height / kSkyStep + 2;
    auto ray = [&](float px, float py) {
        const float xn = (px + 0.5f) / static_cast<float>(f.width) * 2.f - 1.f, yn = (py + 0.5f) / static_cast<float>(f.height) * 2.f - 1.f;
        return glm::normalize(f.forward + f.right * (xn * f.slopeX) + f.up * (yn * f.slopeY));
    };
    skyGrid_.resize(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh));
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx)
            skyGrid_[static_cast<std::size_t>(gy * gw + gx)] = skyAlong(ray(static_cast<float>(gx * kSkyStep), static_cast<float>(gy * kSkyStep)), f);
    // The disc only matters when it lies inside the view (half its diagonal, and a little more).
    const float cornerCos = 1.f / std::sqrt(1.f + f.slopeX * f.slopeX + f.slopeY * f.slopeY);
    const bool sunInView = f.background.sky.sunSize > 0.f && glm::dot(f.forward, f.sun) > cornerCos - 0.05f;
    const bool detail = sunInView || f.background.sky.stars > 0.f;
    const int n = f.scale;
    for (int py = 0; py < f.height; ++py) {
        Sample* rows[2] = {&samples_[static_cast<std::size_t>(py * n) * static_cast<std::size_t>(f.w)],
                           &samples_[static_cast<std::size_t>(py * n + n - 1) * static_cast<std::size_t>(f.w)]};
        const int gy = py / kSkyStep;
        const float ty = static_cast<float>(py % kSkyStep) / static_cast<float>(kSkyStep);
        for (int px = 0; px < f.width; ++px) {
            const int x0 = px * n, x1 = px * n + n - 1;
            if (rows[0][x0].depth != 0.f && rows[0][x1].depth != 0.f && rows[1][x0].depth != 0.f && rows[1][x1].depth != 0.f) continue;
            const int gx = px / kSkyStep;
            const float tx = static_cast<float>(px % kSkyStep) / static_cast<float>(kSkyStep);
            const glm::vec3* g = &skyGrid_[static_cast<std::size_t>(gy * gw + gx)];
            glm::vec3 col = glm::mix(glm::mix(g[0], g[1], tx), glm::mix(g[gw], g[gw + 1], tx), ty);
            if (detail) col += skyDetail(ray(static_cast<float>(px), static_cast<float>(py)), f);
            const glm::vec4 c(col, 1.f);
            for (Sample* row : rows) {
                for (int x = x0; x <= x1; ++x) {
                    if (row[x].depth == 0.f) row[x].colour = c;
                }
            }
        }
    }
}

TextureRef SoftwareRaster::resolve(const Frame& f) const {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height) * 4);
    const int n = f.scale;
    const float count = static_cast<float>(n * n);
    auto byte = [](float v) { return static_cast<std::uint8_t>(v > 0.f ? std::min(v, 1.f) * 255.f + 0.5f : 0.f); };
    std::uint8_t* out = rgba.data();
    for (int py = 0; py < f.height; ++py) {
        const Sample* first = &samples_[static_cast<std::size_t>(py * n) * static_cast<std::size_t>(f.w)];
        for (int px = 0; px < f.width; ++px, out += 4) {
            // Colours weighted by their cover, so a transparent background leaves no dark fringe.
            glm::vec3 sum(0.f);
            float cover = 0.f;
            for (int sy = 0; sy < n; ++sy) {
                const Sample* s = first + static_cast<std::size_t>(sy) * static_cast<std::size_t>(f.w) + static_cast<std::size_t>(px * n);
                for (int sx = 0; sx < n; ++sx) {
                    sum += glm::vec3(s[sx].colour) * s[sx].colour.a;
                    cover += s[sx].colour.a;
                }
            }
            const glm::vec3 rgb = cover >= count ? sum * (1.f / count) : cover > 0.f ? sum / cover : glm::vec3(0.f);
            out[0] = byte(rgb.r);
            out[1] = byte(rgb.g);
            out[2] = byte(rgb.b);
            out[3] = byte(cover / count);
        }
    }
    return std::make_shared<const Texture>(f.width, f.height, std::move(rgba), false, true);
}

std::vector<RasterDrawable> gatherDrawables(const GameObject& root) {
    std::vector<RasterDrawable> out;
    for (const MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>(true)) {
        // An inactive object still counts; a renderer switched off on its own is meant to be hidden.
        if (!r->enabled() || !r->mesh) continue;
        RasterDrawable d;
        d.mesh = r->mesh;
        d.world = r->gameObject().transform().localToWorld();
        d.materials = r->materials;
        d.sortingOrder = r->sortingOrder;
        out.push_back(std::move(d));
    }
    return out;
}

Bounds boundsOf(const std::vector<RasterDrawable>& drawables) {
    Bounds all = Bounds::none();
    for (const RasterDrawable& d : drawables) {
        if (d.mesh) all.include(d.mesh->bounds().transformed(d.world));
    }
    return all;
}

} // namespace rw
