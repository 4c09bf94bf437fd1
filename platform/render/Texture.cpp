/*
 * Holds RGBA byte images and the means to make them: painting from a function, halving, and value
 * noise for patterns. Texture::generate samples the function once per pixel and hands the bytes to
 * the constructor, which fixes the buffer's size and gives the texture its id. The noise functions
 * build on one integer hash, blended between lattice points by lattice and summed over octaves, so
 * the same input and seed give the same pattern.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace rw {

namespace {
// The atomic counter gives textures made on different threads distinct ids; they start at 1, so 0
// is not handed out.
std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
} // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, bool repeat, bool smooth)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(std::move(rgba)), repeat_(repeat),
      smooth_(smooth), id_(nextTextureId()) {
    // A short buffer would be read past its end by the upload.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 255u);
}

// Coordinates outside the image read the nearest edge pixel, even when the texture is set to
// repeat.
glm::vec4 Texture::pixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
    return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.f;
}

std::vector<std::uint8_t> halvedRgba(const std::vector<std::uint8_t>& rgba, int width, int height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    auto at = [&](int x, int y, int c) {
        return static_cast<int>(rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u +
                                     static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < h; ++y) {
        // An odd last row or column is dropped: a width of 5 gives 2 pixels, from columns 0 to 3.
        // A side of 1 stays 1, and the clamp then reads the same row or column twice.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < 4; ++c) {
                const int sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                // Adding 2 rounds to the nearest value instead of down; the largest sum, 1020,
                // still gives 255.
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4u +
                    static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}

TextureRef Texture::generate(int width, int height, const std::function<glm::vec4(glm::vec2)>& colourAt, bool repeat,
                             bool smooth) {
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sampled at pixel centres: a width of 4 gives u of 0.125, 0.375, 0.625 and 0.875.
            const glm::vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
            const glm::vec4 c = colourAt(uv);
            px[i++] = toByte(c.r);
            px[i++] = toByte(c.g);
            px[i++] = toByte(c.b);
            px[i++] = toByte(c.a);
        }
    }
    return std::make_shared<const Texture>(width, height, std::move(px), repeat, smooth);
}

namespace noise {

float hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products are
    // fine. The low 24 bits fit a float exactly and give 0 to 1, both ends included.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

namespace {
// The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
float smooth(float t) { return t * t * (3.f - 2.f * t); }
float lattice(glm::vec2 p, int seed, int period) {
    const int x0 = static_cast<int>(std::floor(p.x));
    const int y0 = static_cast<int>(std::floor(p.y));
    const float fx = smooth(p.x - static_cast<float>(x0));
    const float fy = smooth(p.y - static_cast<float>(y0));
    auto at = [&](int x, int y) {
        if (period > 0) {
            // The remainder of a negative number is negative in C++, hence the second step: with
            // period 8, -1 becomes 7.
            x = ((x % period) + period) % period;
            y = ((y % period) + period) % period;
        }
        return hash(x, y, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}
} // namespace

float value(glm::vec2 p, int seed) { return lattice(p, seed, 0); }

float fractal(glm::vec2 p, int octaves, int seed) {
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    for (int o = 0; o < std::max(1, octaves); ++o) {
        sum += amp * lattice(p, seed + o * 17, 0);
        norm += amp;
        p *= 2.f;
        amp *= 0.5f;
    }
    // Dividing by the summed weights keeps the result within 0 to 1: two octaves weigh 0.5 and
    // 0.25, so norm is 0.75.
    return sum / norm;
}

float tiled(glm::vec2 p, int period, int seed) {
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    int per = std::max(1, period);
    for (int o = 0; o < 4; ++o) {
        sum += amp * lattice(p, seed + o * 17, per);
        norm += amp;
        p *= 2.f;
        // The period doubles along with p, so each octave repeats over the same distance: with
        // period 4, moving p by 4 moves the second octave by 8, its own period.
        per *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

} // namespace noise
} // namespace rw
