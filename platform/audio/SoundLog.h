#pragma once
// The record of plays and one-shots, as the state snapshot lists it (`sounds`): the most recent
// ones are kept and older ones only counted, so a long session does not grow without end.
// The audio system records each sound as it starts; the window below takes them over at the end
// of every frame once the program has added system() to the world. Without it (engine tests) the
// audio system's own record is all there is, and entries() shows its most recent part.
// A fresh launch clears both.
#include "platform/audio/AudioSystem.h"

#include <cstddef>
#include <vector>

namespace rw {

class SoundLog {
public:
    // How many of the most recent sounds are kept.
    static constexpr std::size_t kKept = 2000;

    // The frame-loop service that keeps the window; adding it to the world more than once is harmless.
    static System& system();
    // The kept sounds, oldest first, including those of the frame under way.
    static std::vector<SoundRecord> entries();
    // Sounds recorded since the last clear that are no longer kept.
    static long dropped();
    static void clear();
};

} // namespace rw
