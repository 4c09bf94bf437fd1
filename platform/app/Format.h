#pragma once
// How numbers are shown to the player.
#include <cmath>
#include <cstdint>
#include <string>

namespace rw {

// Nearest whole number, ties to the even one (2.5 shows as 2, 3.5 as 4).
inline long long roundHalfEven(double v) {
    const double r = std::nearbyint(v); // default rounding mode is to nearest, ties to even
    if (!std::isfinite(r)) return 0;
    if (r >= 9.2e18) return INT64_MAX;
    if (r <= -9.2e18) return INT64_MIN;
    return static_cast<long long>(r);
}

inline std::string showWhole(double v) { return std::to_string(roundHalfEven(v)); }
inline std::string showWhole(int v) { return std::to_string(v); }

} // namespace rw
