#pragma once
// The sound service: the back end every source talks to, whether anything is heard, and the record
// of every sound started since launch (the state snapshot lists it as `sounds`).
#include "platform/audio/AudioBackend.h"
#include "platform/core/World.h"

#include <memory>
#include <string>
#include <vector>

namespace rw {

class AudioListener;
class AudioSource;

struct SoundRecord {
    long frame = 0;
    std::string clip;
    // The source's object path, plus "#i" (its index among that object's sources) when the object
    // has more than one source.
    std::string source;
};

class AudioSystem : public System {
public:
    // Joins the frame loop on first use, so a fresh launch always clears the record.
    static AudioSystem& get();

    // The device survives a fresh launch, like the window; null installs the silent back end.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    const std::vector<SoundRecord>& sounds() const { return sounds_; }
    void clearSounds() { sounds_.clear(); }

    // Nothing is heard unless an enabled listener is on an active object.
    bool muted() const { return enabledListeners_ == 0; }

    void endFrame() override;
    void onReset() override;

private:
    friend class AudioListener;
    friend class AudioSource;
    AudioSystem();
    void record(const AudioSource& source, const AudioClip& clip);
    void listenerEnabled();
    void listenerDisabled();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<SoundRecord> sounds_;
    int enabledListeners_ = 0;
};

} // namespace rw
