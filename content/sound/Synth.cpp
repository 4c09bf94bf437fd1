#include "content/sound/Synth.h"

#include <cmath>
#include <vector>

namespace content::synth {

rw::ClipRef click(const std::string& name, float pitchHz) {
    const int n = kSampleRate * 40 / 1000; // 40 ms
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // A fast decay keeps it a tick, not a tone; a few milliseconds of attack avoid a pop.
        const float attack = std::min(1.f, t / 0.002f);
        const float env = attack * std::exp(-t * 90.f);
        s[static_cast<std::size_t>(i)] = 0.6f * env * std::sin(2.f * 3.14159265f * pitchHz * t);
    }
    return rw::AudioClip::create(name, s, kSampleRate);
}

} // namespace content::synth
