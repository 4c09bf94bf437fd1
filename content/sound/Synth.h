#pragma once
// Sounds made in code: every clip the game plays is synthesised here at start, no sound files.
#include "platform/audio/AudioClip.h"

#include <string>

namespace content::synth {

inline constexpr int kSampleRate = 22050;

// A short bright tick for buttons; pitch sets its tone.
rw::ClipRef click(const std::string& name, float pitchHz);

} // namespace content::synth
