#include "platform/audio/SoundLog.h"

#include <deque>

namespace rw {

namespace {

class SoundWindow : public System {
public:
    std::deque<SoundRecord> kept;
    long dropped = 0;

    // Moves what the audio system recorded this frame into the window.
    void takeOver() {
        AudioSystem& audio = AudioSystem::get();
        for (const SoundRecord& r : audio.sounds()) {
            kept.push_back(r);
            if (kept.size() > SoundLog::kKept) {
                kept.pop_front();
                ++dropped;
            }
        }
        audio.clearSounds();
    }
    void endFrame() override { takeOver(); }
    void onReset() override {
        kept.clear();
        dropped = 0;
    }
};

SoundWindow& window() {
    static SoundWindow w;
    return w;
}

// Sounds past the window's size among the kept ones and those of the frame under way.
std::size_t excess() {
    const std::size_t all = window().kept.size() + AudioSystem::get().sounds().size();
    return all > SoundLog::kKept ? all - SoundLog::kKept : 0;
}

} // namespace

System& SoundLog::system() { return window(); }

std::vector<SoundRecord> SoundLog::entries() {
    std::vector<SoundRecord> out(window().kept.begin(), window().kept.end());
    const auto& pending = AudioSystem::get().sounds();
    out.insert(out.end(), pending.begin(), pending.end());
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(excess()));
    return out;
}

long SoundLog::dropped() { return window().dropped + static_cast<long>(excess()); }

void SoundLog::clear() {
    window().onReset();
    AudioSystem::get().clearSounds();
}

} // namespace rw
