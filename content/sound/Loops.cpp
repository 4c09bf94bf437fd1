// The engine and booster loops. Both are built from parts that repeat a whole number of times per
// loop (partials, flutters) and from noise filtered around the loop twice, so the filter's state
// at the end is its state at the start: the loop has no seam to hear.
#include "content/sound/Dsp.h"
#include "content/sound/Synth.h"

#include <cmath>
#include <vector>

namespace content::synth {

using namespace dsp;

namespace {

// Noise as a loop of n samples through two low-pass poles at cutoffHz; the second time round the
// filters start from the state the first one ended in, so the end runs on into the start.
std::vector<float> loopedNoise(std::size_t n, float cutoffHz, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> white(n);
    for (float& v : white) v = noise.next();
    std::vector<float> out(n);
    LowPass first(cutoffHz), second(cutoffHz);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) out[i] = second(first(white[i]));
    }
    return out;
}

// cyclesPerLoop turns per loop of n samples, as a phase in turns.
float turns(std::size_t i, std::size_t n, int cyclesPerLoop) {
    return static_cast<float>(static_cast<double>(i) * cyclesPerLoop / static_cast<double>(n));
}

} // namespace

rw::ClipRef engineLoop() {
    static const rw::ClipRef clip = [] {
        const std::size_t n = static_cast<std::size_t>(kSampleRate); // one second
        const int fundamental = 40;                                     // cycles per second, so per loop
        const std::vector<float> rumble = loopedNoise(n, 300.f, 131);
        std::vector<float> s(n);
        for (std::size_t i = 0; i < n; ++i) {
            float tone = 0.f;
            for (int k = 1; k <= 10; ++k) {
                const float amp = 1.f / std::pow(static_cast<float>(k), 0.9f);
                tone += amp * sine(turns(i, n, fundamental * k) + 0.17f * static_cast<float>(k));
            }
            // Firing pulses: two per turn of the crank, felt as a throb in the tone and the rumble.
            const float firing = 0.5f + 0.5f * sine(turns(i, n, fundamental / 2));
            const float throb = 0.75f + 0.25f * firing * firing;
            s[i] = soften(0.45f * tone * throb + 4.f * rumble[i] * (0.6f + 0.4f * firing));
        }
        return finish("Engine", std::move(s), false);
    }();
    return clip;
}

rw::ClipRef boosterLoop() {
    static const rw::ClipRef clip = [] {
        const std::size_t n = static_cast<std::size_t>(kSampleRate);
        const std::vector<float> hiss = loopedNoise(n, 1800.f, 137);
        const std::vector<float> roar = loopedNoise(n, 500.f, 139);
        std::vector<float> s(n);
        for (std::size_t i = 0; i < n; ++i) {
            const float flutter = 0.8f + 0.2f * sine(turns(i, n, 6));
            // A turbine whine over the rush of gas.
            const float whine = 0.12f * sine(turns(i, n, 880)) + 0.06f * sine(turns(i, n, 1320));
            s[i] = flutter * (hiss[i] + 1.2f * roar[i]) + whine;
        }
        return finish("Booster", std::move(s), false);
    }();
    return clip;
}

} // namespace content::synth
