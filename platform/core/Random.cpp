/*
 * Draws all values from one shared Mersenne Twister, so a seed fixes the whole sequence and every
 * draw shifts the results that follow, whatever its kind.
 */
#include "platform/core/Random.h"

#include <random>

namespace rw {

namespace {
struct RandomState {
    std::mt19937 engine{0};
    std::uint32_t seed = 0;
};
RandomState& state() {
    static RandomState s;
    return s;
}
// Unbiased index in [0, span) by rejection of the short final stretch of the 32-bit range.
std::uint32_t below(std::uint32_t span) {
    // The limit is a multiple of span, giving each remainder equally many draws. For span 10 it is
    // 4294967290, and the six values from there up are redrawn. A span of 0 would divide by zero;
    // range returns early on equal bounds to prevent that.
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    for (;;) {
        const std::uint32_t r = Random::next();
        if (r < limit) return r % span;
    }
}
} // namespace

void Random::seed(std::uint32_t s) {
    state().engine.seed(s);
    state().seed = s;
}

std::uint32_t Random::currentSeed() { return state().seed; }

std::uint32_t Random::next() { return static_cast<std::uint32_t>(state().engine()); }

int Random::range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        // The subtraction is done in 64 bits because the distance between two ints can exceed an
        // int. The upper bound is excluded: range(0, 3) gives 0, 1 or 2.
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + below(span));
    }
    // Reversed bounds: (max, min].
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    // range(3, 0) has span 3 and starts at 1, giving 1, 2 or 3.
    return static_cast<int>(static_cast<std::int64_t>(max) + 1 + below(span));
}

float Random::value() { return static_cast<float>(static_cast<double>(next()) / 4294967295.0); }

float Random::range(float min, float max) {
    const double t = static_cast<double>(next()) / 4294967295.0;
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * t);
}

// Redrawing points outside the sphere keeps the density even, at the cost of a varying number of
// draws.
glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const glm::vec3 p(range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        const glm::vec2 p(range(-1.f, 1.f), range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

} // namespace rw
