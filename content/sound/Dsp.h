#pragma once
// The small toolbox every synthesised clip is made with: oscillators that take a phase in 0 … 1,
// noise from a private generator (so making sounds never moves the game's seeded draws), one-pole
// and resonant filters, and the finishing step that fades, normalises and stores a clip.
#include "content/sound/Synth.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace content::synth::dsp {

inline constexpr float kTwoPi = 6.28318530718f;
inline constexpr float kRate = static_cast<float>(kSampleRate);

inline std::size_t samplesFor(float seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5f); }

// A table sine: std::sin per sample would take most of the start-up budget.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) table_[static_cast<std::size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
    }
    // phase in turns; any real value.
    float operator()(float phase) const {
        const float p = (phase - std::floor(phase)) * kSize;
        const int i = static_cast<int>(p);
        const float f = p - static_cast<float>(i);
        const float a = table_[static_cast<std::size_t>(i)];
        return a + (table_[static_cast<std::size_t>(i + 1)] - a) * f;
    }

private:
    std::array<float, kSize + 1> table_{};
};

inline float sine(float phase) {
    static const SineTable table;
    return table(phase);
}

// Softens the steps of saw and square waves so high notes do not alias into hiss.
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

inline float wrap(float phase) { return phase - std::floor(phase); }

inline float saw(float phase, float dt) {
    const float t = wrap(phase);
    return 2.f * t - 1.f - polyBlep(t, dt);
}

inline float square(float phase, float dt) {
    const float t = wrap(phase);
    float v = t < 0.5f ? 1.f : -1.f;
    v += polyBlep(t, dt);
    v -= polyBlep(wrap(t + 0.5f), dt);
    return v;
}

inline float triangle(float phase) {
    const float t = wrap(phase);
    return 4.f * std::fabs(t - 0.5f) - 1.f;
}

// xorshift32: fast, and the same sound every launch.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.f / 4294967296.f) - 1.f;
    }

private:
    std::uint32_t state_;
};

inline float onePoleCoefficient(float cutoffHz) {
    return 1.f - std::exp(-kTwoPi * std::max(1.f, cutoffHz) / kRate);
}

class LowPass {
public:
    explicit LowPass(float cutoffHz = 1000.f) { setCutoff(cutoffHz); }
    void setCutoff(float cutoffHz) { a_ = onePoleCoefficient(cutoffHz); }
    float operator()(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    float a_ = 0.f;
    float y_ = 0.f;
};

class HighPass {
public:
    explicit HighPass(float cutoffHz) : low_(cutoffHz) {}
    float operator()(float x) { return x - low_(x); }

private:
    LowPass low_;
};

// A resonant band pass (constant peak gain); voices take their vowels from a few of these.
class BandPass {
public:
    BandPass(float centreHz, float q) {
        const float w = kTwoPi * centreHz / kRate;
        const float alpha = std::sin(w) / (2.f * q);
        const float a0 = 1.f + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.f * std::cos(w) / a0;
        a2_ = (1.f - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 0.f, b2_ = 0.f, a1_ = 0.f, a2_ = 0.f;
    float x1_ = 0.f, x2_ = 0.f, y1_ = 0.f, y2_ = 0.f;
};

// A gentle saturation for growls and power chords; cheaper than tanh and never above 1.
inline float soften(float x) { return x / (1.f + std::fabs(x)); }

// exp(-t * perSecond) sample after sample, for the long loops where an exp per sample would cost
// most of the start-up time.
class Decay {
public:
    explicit Decay(float perSecond) : k_(std::exp(-perSecond / kRate)) {}
    float next() {
        const float v = v_;
        v_ *= k_;
        return v;
    }

private:
    float k_;
    float v_ = 1.f;
};

// Attack then exponential decay, 0 … 1; t in seconds.
inline float hit(float t, float attack, float decayPerSecond) {
    if (t < 0.f) return 0.f;
    const float rise = attack > 0.f ? std::min(1.f, t / attack) : 1.f;
    return rise * std::exp(-t * decayPerSecond);
}

// Fades a one-shot's ends so it never starts or stops with a click.
void fadeEdges(std::vector<float>& s, float inSeconds, float outSeconds);
// Scales so the loudest sample sits at kPeak, below full scale.
void normalise(std::vector<float>& s);
// Normalised and stored as the clip the game plays.
rw::ClipRef finish(const std::string& name, std::vector<float> s, bool oneShot);

} // namespace content::synth::dsp
