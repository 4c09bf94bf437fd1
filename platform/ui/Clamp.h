#pragma once
// The clamp every 0..1 widget value goes through. A NaN, which a ratio of two zeros gives, reads as 0
// rather than slipping through both comparisons.
#include <algorithm>
#include <cmath>

namespace rw {

inline float clampUnit(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

} // namespace rw
