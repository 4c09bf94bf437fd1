/*
 * Keeps its own account of what plays from the clock, so isPlaying() and time() need no answer
 * from the back end, and passes changes on to it. A voice's position is true for the moment
 * anchor_; queries add the time since then multiplied by |pitch_|. Changes that affect timing call
 * settle() first, which folds that time into the positions.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {
SourceId nextSourceId() {
    static SourceId next = 0;
    return ++next;
}
double now() { return static_cast<double>(Time::unscaledTime()); }
} // namespace

AudioSource::AudioSource() : id_(nextSourceId()) {}

double AudioSource::advanceSinceAnchor() const {
    return std::max(0.0, now() - anchor_) * std::fabs(static_cast<double>(pitch_));
}

bool AudioSource::mainSounding(double advance) const {
    // A looping clip sounds whatever its position; otherwise it ends once the position reaches the
    // length, so an empty clip is over at once.
    return main_ && (loop_ || main_->position + advance < main_->clip->length());
}

void AudioSource::settle() {
    const double advance = advanceSinceAnchor();
    anchor_ = now();
    if (main_) {
        const double length = main_->clip->length();
        if (!mainSounding(advance)) {
            main_.reset();
        } else {
            main_->position += advance;
            if (loop_ && length > 0.0) main_->position = std::fmod(main_->position, length);
        }
    }
    for (Voice& v : oneShots_) v.position += advance;
    std::erase_if(oneShots_, [](const Voice& v) { return v.position >= v.clip->length(); });
}

void AudioSource::setClip(ClipRef clip) { clip_ = std::move(clip); }

void AudioSource::setVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    AudioSystem::get().backend().setGain(id_, volume_);
}

void AudioSource::setPitch(float pitch) {
    if (std::isnan(pitch)) return;
    // The time so far counts at the old pitch: 1 s into a 4 s clip, going from pitch 1 to 2 leaves
    // 3 s that last 1.5 s.
    settle();
    pitch_ = pitch;
    AudioSystem::get().backend().setPitch(id_, pitch_);
}

void AudioSource::setLoop(bool loop) {
    // Wraps the position under the old setting: 5 s into a looping 2 s clip becomes 1 s, so
    // switching off leaves 1 s instead of ending at once.
    settle();
    loop_ = loop;
    AudioSystem::get().backend().setLoop(id_, loop_);
}

void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    // Moves anchor_ to now; otherwise the new voice would be charged with time that passed before
    // it began.
    settle();
    main_ = Voice{clip_, 0.0};
    AudioSystem::get().backend().play(id_, clip_, volume_, pitch_, loop_);
    AudioSystem::get().record(*this, *clip_);
}

void AudioSource::stop() {
    main_.reset();
    oneShots_.clear();
    // Told even when the clock says all is over: a device's buffers may still be draining.
    AudioSystem::get().backend().stop(id_);
}

void AudioSource::playOneShot(const ClipRef& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    settle();
    oneShots_.push_back(Voice{clip, 0.0});
    // With 0 as the first argument, std::max turns NaN into 0 too.
    AudioSystem::get().backend().oneShot(id_, clip, std::max(0.f, volumeScale));
    AudioSystem::get().record(*this, *clip);
}

bool AudioSource::isPlaying() const {
    const double advance = advanceSinceAnchor();
    if (mainSounding(advance)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [advance](const Voice& v) { return v.position + advance < v.clip->length(); });
}

double AudioSource::time() const {
    const double advance = advanceSinceAnchor();
    if (!mainSounding(advance)) return 0.0;
    const double length = main_->clip->length();
    const double at = main_->position + advance;
    return loop_ && length > 0.0 ? std::fmod(at, length) : at;
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { AudioSystem::get().backend().release(id_); }

} // namespace rw
