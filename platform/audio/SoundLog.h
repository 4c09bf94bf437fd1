#pragma once
// The record of every play and one-shot since launch, as the state snapshot lists it (`sounds`).
// A fresh launch clears it through the audio system's reset.
#include "platform/audio/AudioSystem.h"

#include <vector>

namespace rw {

class SoundLog {
public:
    // The frame-loop service that keeps the record; adding it to the world more than once is harmless.
    static System& system() { return AudioSystem::get(); }
    static const std::vector<SoundRecord>& entries() { return AudioSystem::get().sounds(); }
    static void clear() { AudioSystem::get().clearSounds(); }
};

} // namespace rw
