/*
 * Turns 16-bit or float mono samples into shared const clips; the float route converts first and
 * then goes through the 16-bit constructor, so both end in the same stored form.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {
std::vector<std::int16_t> toInt16(const std::vector<float>& in) {
    std::vector<std::int16_t> out;
    out.reserve(in.size());
    for (float f : in) {
        // NaN would otherwise reach a float-to-int conversion, which is undefined.
        const float v = std::isnan(f) ? 0.f : std::clamp(f, -1.f, 1.f);
        // One factor for both signs keeps the result in range: 1 gives 32767, -1 gives -32767, and
        // 0.5 gives 16384 because lround rounds halves away from zero.
        out.push_back(static_cast<std::int16_t>(std::lround(v * 32767.f)));
    }
    return out;
}
} // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate)
    : AudioClip(std::move(name), toInt16(samples), sampleRate) {}

ClipRef AudioClip::create(std::string name, std::vector<std::int16_t> samples, int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

ClipRef AudioClip::create(std::string name, const std::vector<float>& samples, int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), samples, sampleRate);
}

double AudioClip::length() const {
    // Guards the division; 22050 samples at 44100 give 0.5.
    if (sampleRate_ <= 0) return 0.0;
    return static_cast<double>(samples_.size()) / sampleRate_;
}

} // namespace rw
