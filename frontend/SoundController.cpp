#include "frontend/SoundController.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace {
// Only the first three entries form the pool, whatever else the scene lists.
constexpr std::size_t kPoolSize = 3;
constexpr float kEnginePitchBase = 1.28f;
} // namespace

void SoundController::start() { Static = this; }

// changePitchEngine is left out: it takes a float, which no binding passes, and only the vehicle calls it.
const rw::CallTable& SoundController::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("PlayClickSound", &SoundController::PlayClickSound)
                                           .on("PlayClickSound2", &SoundController::PlayClickSound2)
                                           .on("playSoundFromName", &SoundController::playSoundFromName)
                                           .on("StopBG", &SoundController::StopBG)
                                           .on("ToggleMute", &SoundController::ToggleMute)
                                           .on("StopSounds", &SoundController::StopSounds);
    return table;
}

void SoundController::PlayClickSound() { playOneShot(ClickSound); }

void SoundController::PlayClickSound2() { playOneShot(ClickSound2); }

void SoundController::playSoundFromName(std::string clipName) {
    for (std::size_t i = 0; i < ClipsName.size(); ++i) {
        if (ClipsName[i] != clipName) continue;
        // Only the first entry of a name counts, even when it has no clip behind it.
        if (i < Clips.size() && Clips[i]) {
            playOneShot(Clips[i]);
            return;
        }
        break;
    }
    if (reportedNames_.insert(clipName).second) {
        rw::Log::warning("SoundController has no clip for the sound \"" + clipName + "\"; it is not played.");
    }
}

void SoundController::changePitchEngine(float value) {
    if (rw::AudioSource* bg = bgSound.get()) bg->setPitch(value + kEnginePitchBase);
}

void SoundController::StopBG() {
    if (rw::AudioSource* bg = bgSound.get()) bg->gameObject().setActive(false);
}

void SoundController::ToggleMute() {
    if (rw::AudioListener* l = thisListner.get()) l->setEnabled(!l->enabled());
}

void SoundController::StopSounds() {}

void SoundController::playOneShot(const rw::ClipRef& clip) {
    if (!clip) return;
    if (rw::AudioSource* s = pickPoolSource()) {
        s->playOneShot(clip, 1.f);
    } else if (!reportedNoPool_) {
        reportedNoPool_ = true;
        rw::Log::warning("SoundController has no audio sources to play on; sounds are not played.");
    }
}

// Prefers a free source from the top of the pool down, so rapid sounds spread over three sources
// before they pile onto entry 0. A scene with a short or partly missing pool uses what is there:
// the free ones first, then the lowest one present.
rw::AudioSource* SoundController::pickPoolSource() const {
    const std::size_t n = std::min(audioSources.size(), kPoolSize);
    rw::AudioSource* lowest = nullptr;
    for (std::size_t i = n; i-- > 0;) {
        rw::AudioSource* s = audioSources[i].get();
        if (!s) continue;
        if (i > 0 && !s->isPlaying()) return s;
        lowest = s;
    }
    return lowest;
}
