/*
 * Evaluates a keyframed float curve as cubic Hermite segments. Both ways in, the sorting
 * constructor and addKey, keep keys_ ordered by time, and evaluate depends on that order for its
 * binary search. Keys may share a time, in which case they stay in the order given.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace rw {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    if (t1 == t0) return constant(v1);
    const float slope = (v1 - v0) / (t1 - t0);
    // Ends given in reverse also work: the slope is the same either way and the constructor sorts
    // the keys.
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::constant(float value) { return AnimationCurve({{0.f, value, 0.f, 0.f}}); }

void AnimationCurve::addKey(const Keyframe& key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0.f;
    if (!(t > keys_.front().time)) return keys_.front().value; // NaN lands here too
    if (t >= keys_.back().time) return keys_.back().value;
    // The returns above leave t strictly between the first and last times, so hi is neither begin
    // nor end and hi - 1 is valid. Where inner keys share a time, the last of them starts the
    // segment, which makes a step.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. For
    // linear(0, 0, 2, 4) at t = 1: 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace rw
