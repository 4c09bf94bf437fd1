#pragma once
// A curve from float to float set in scene data: keys with in and out slopes, evaluated as cubic
// Hermite segments and held flat before the first key and after the last.
#include <vector>

namespace rw {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1), held flat outside.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float value);

    // 0 for a curve without keys.
    float evaluate(float t) const;
    void addKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_; // sorted by time
};

} // namespace rw
