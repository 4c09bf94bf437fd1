// The mip levels a texture is uploaded with, made on the main processor.
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace rw::test {
namespace {

// One source picture and the half-size picture expected from it; red holds width * height values
// and halfRed holds halfWidth * halfHeight.
struct Halving {
    const char* what;
    int width, height;
    std::vector<std::uint8_t> red; // one channel of the source, rows from the bottom
    int halfWidth, halfHeight;
    std::vector<std::uint8_t> halfRed;
};

std::vector<std::uint8_t> rgba(const std::vector<std::uint8_t>& red) {
    std::vector<std::uint8_t> out;
    // Green mirrors red while blue and alpha stay constant, so channels mixed up in the averaging
    // show. Expected pixels are built here too, so a case's mean must not end in exactly .5: red
    // 0, 0, 1, 1 rounded up gives 1, but green 254.5 gives 255, not 254.
    for (std::uint8_t r : red) out.insert(out.end(), {r, static_cast<std::uint8_t>(255 - r), 7, 255});
    return out;
}

TEST(MipLevel, EachPixelIsTheRoundedMeanOfTheBlockItCovers) {
    const Halving cases[] = {
        {"a square block", 2, 2, {0, 1, 1, 1}, 1, 1, {1}}, // 3/4 rounds to 1
        {"a mean that rounds down", 2, 2, {0, 0, 0, 1}, 1, 1, {0}},
        {"four blocks", 4, 2, {0, 0, 100, 200, 0, 0, 100, 200}, 2, 1, {0, 150}},
        {"an odd width leaves its last column out", 3, 2, {10, 20, 90, 10, 20, 90}, 1, 1, {15}},
        {"a row stays one row", 4, 1, {0, 40, 80, 120}, 2, 1, {20, 100}},
        {"one pixel stays one pixel", 1, 1, {42}, 1, 1, {42}},
    };
    for (const Halving& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> half = halvedRgba(rgba(c.red), c.width, c.height);
        // A wrong size ends the whole test here, so later cases do not run.
        ASSERT_EQ(half.size(), static_cast<std::size_t>(c.halfWidth * c.halfHeight * 4));
        EXPECT_EQ(half, rgba(c.halfRed));
    }
}

} // namespace
} // namespace rw::test
