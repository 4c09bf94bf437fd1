/*
 * Holds the current back end, mutes it by counting enabled listeners, and appends a record for
 * each sound a source starts. get() adds the one instance to the world on first use; endFrame()
 * then lets the back end tidy up, and onReset() returns everything but the back end itself to the
 * starting state.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace rw {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) { backend_->setMuted(true); }

AudioSystem& AudioSystem::get() {
    static AudioSystem* instance = [] {
        static AudioSystem system;
        World::get().addSystem(&system);
        return &system;
    }();
    return *instance;
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // A new back end knows nothing of the listeners counted so far, so it is told the present
    // state.
    backend_->setMuted(muted());
}

void AudioSystem::endFrame() { backend_->update(); }

void AudioSystem::onReset() {
    // The world dropped its objects without hooks, so no source or listener said goodbye.
    backend_->stopAll();
    sounds_.clear();
    enabledListeners_ = 0;
    backend_->setMuted(true);
}

void AudioSystem::record(const AudioSource& source, const AudioClip& clip) {
    const GameObject& owner = source.gameObject();
    std::string label = owner.path();
    const std::vector<AudioSource*> siblings = owner.getComponents<AudioSource>();
    if (siblings.size() > 1) {
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i] == &source) label += "#" + std::to_string(i);
        }
    }
    sounds_.push_back({Time::frameCount(), clip.name(), std::move(label)});
}

void AudioSystem::listenerEnabled() {
    if (++enabledListeners_ == 1) backend_->setMuted(false);
}

void AudioSystem::listenerDisabled() {
    // After a reset the count is already 0; at -1 the next enable would only reach 0 and the sound
    // would stay muted.
    if (enabledListeners_ == 0) return;
    if (--enabledListeners_ == 0) backend_->setMuted(true);
}

} // namespace rw
