#pragma once
// What a sound device is asked to do. Sources decide what plays and for how long themselves, so
// every back end (OpenAL, silent) gives the game the same isPlaying() answers; a back end only
// turns those decisions into sound.
#include "platform/audio/AudioClip.h"

#include <cstdint>

namespace rw {

// Identifies one AudioSource for the lifetime of the process; ids are never reused.
using SourceId = std::uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the source's main clip from its beginning, replacing what the main clip was playing;
    // one-shots on the source keep sounding.
    virtual void play(SourceId source, const ClipRef& clip, float gain, float pitch, bool loop) = 0;
    // Layers a clip over whatever the source plays. Its gain is volumeScale times the source's gain.
    virtual void oneShot(SourceId source, const ClipRef& clip, float volumeScale) = 0;
    // Silences the main clip and every one-shot of the source.
    virtual void stop(SourceId source) = 0;
    // Apply to the main clip and the one-shots alike.
    virtual void setGain(SourceId source, float gain) = 0;
    virtual void setPitch(SourceId source, float pitch) = 0;
    virtual void setLoop(SourceId source, bool loop) = 0;
    // The source is gone; free what it held.
    virtual void release(SourceId source) = 0;
    // Nothing is heard while muted, but playback goes on.
    virtual void setMuted(bool muted) = 0;
    // A fresh launch: every source is gone without having said so.
    virtual void stopAll() = 0;
    // Once per frame, after drawing: a back end reclaims finished voices here.
    virtual void update() {}
};

// For machines without a sound device, the headless runner and tests.
class SilentAudioBackend final : public AudioBackend {
public:
    void play(SourceId, const ClipRef&, float, float, bool) override {}
    void oneShot(SourceId, const ClipRef&, float) override {}
    void stop(SourceId) override {}
    void setGain(SourceId, float) override {}
    void setPitch(SourceId, float) override {}
    void setLoop(SourceId, bool) override {}
    void release(SourceId) override {}
    void setMuted(bool) override {}
    void stopAll() override {}
};

} // namespace rw
