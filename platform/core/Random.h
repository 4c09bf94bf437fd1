#pragma once
// The one seeded generator of the game. Same seed and same inputs give the same run, bit for bit,
// so the draws are computed here from the raw generator output rather than by library distributions.
#include <glm/glm.hpp>

#include <cstdint>

namespace rw {

class Random {
public:
    static void seed(std::uint32_t s);
    static std::uint32_t currentSeed();

    // A whole number from min up to, but not including, max. With the bounds reversed (max < min),
    // the draw lies above max and up to min included, as the game's spawn code expects.
    // Equal bounds give min.
    static int range(int min, int max);
    // A real number between the bounds, both included, whichever way round they are given.
    static float range(float min, float max);
    // In [0, 1], both ends included.
    static float value();
    static glm::vec3 insideUnitSphere();
    static glm::vec2 insideUnitCircle();

    static std::uint32_t next();
};

} // namespace rw
