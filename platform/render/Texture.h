#pragma once
// An RGBA image made in code. Immutable once made and shared; a back end uploads it once per id.
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rw {

class Texture {
public:
    // Pixels row by row from the bottom row up (the way the graphics side reads them), 4 bytes each.
    Texture(int width, int height, std::vector<std::uint8_t> rgba, bool repeat = true, bool smooth = true);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool repeat() const { return repeat_; }
    bool smooth() const { return smooth_; }
    std::uint64_t id() const { return id_; }
    glm::vec4 pixel(int x, int y) const;

    // Fills each pixel from a function of its centre in 0..1 texture space.
    static std::shared_ptr<const Texture> generate(int width, int height,
                                                   const std::function<glm::vec4(glm::vec2 uv)>& colourAt,
                                                   bool repeat = true, bool smooth = true);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    bool repeat_;
    bool smooth_;
    std::uint64_t id_;
};

using TextureRef = std::shared_ptr<const Texture>;

// The next mip level of an RGBA image: half the size in each direction (at least one pixel), each
// pixel the rounded mean of the two-by-two block it covers (an odd size's last row or column is
// left out). Made on the main processor: a software rasteriser builds mip levels with a drawing
// pass whose program it compiles, per texture format and size kind, at the first texture that
// asks, for a tenth of a second or more.
std::vector<std::uint8_t> halvedRgba(const std::vector<std::uint8_t>& rgba, int width, int height);

// Small noise helpers for texture recipes: deterministic, seeded by integers, no global state.
namespace noise {
float hash(int x, int y, int seed = 0);         // 0..1
float value(glm::vec2 p, int seed = 0);         // smooth value noise, 0..1
float fractal(glm::vec2 p, int octaves, int seed = 0); // summed octaves, 0..1
// Tileable over a period of `period` cells.
float tiled(glm::vec2 p, int period, int seed = 0);
} // namespace noise

} // namespace rw
