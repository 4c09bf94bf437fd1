#pragma once
// Sound through OpenAL Soft: each AudioSource gets an OpenAL source for its main clip and borrows
// further ones for its one-shots; clips become OpenAL buffers on first play and are freed once no
// source and no clip owner holds them. OpenAL does the mixing and the pitch shifting.
//
// Everything runs on the main thread, like the rest of the engine. The OpenAL headers stay inside
// the .cpp, so the game never sees them.
#include "platform/audio/AudioBackend.h"

#include <cstddef>
#include <memory>
#include <string>

namespace rw {

class OpenAlBackend final : public AudioBackend {
public:
    // Opens the default sound device (the one OpenAL Soft's configuration and ALSOFT_DRIVERS pick).
    // Null when there is none; `why` then says what failed.
    static std::unique_ptr<OpenAlBackend> open(std::string* why = nullptr);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    void play(SourceId source, const ClipRef& clip, float gain, float pitch, bool loop) override;
    void oneShot(SourceId source, const ClipRef& clip, float volumeScale) override;
    void stop(SourceId source) override;
    void setGain(SourceId source, float gain) override;
    void setPitch(SourceId source, float pitch) override;
    void setLoop(SourceId source, bool loop) override;
    void release(SourceId source) override;
    void setMuted(bool muted) override;
    void stopAll() override;
    // Takes back the OpenAL sources of finished one-shots and the buffers nothing plays any more,
    // and notices a device that went away (unplugged headphones, a stopped sound server).
    void update() override;

    // What the device calls itself.
    std::string deviceName() const;
    // Diagnostics, as the device sees it: OpenAL sources and buffers held, and how many voices of one
    // source (its main clip and its one-shots) are sounding right now.
    std::size_t sourceCount() const;
    std::size_t bufferCount() const;
    std::size_t soundingVoices(SourceId source) const;

private:
    struct Impl;
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The windowed runner's choice: OpenAL when a device opens, otherwise the silent back end and one
// log line saying why. Never fails the start. Returns whether sound is on.
bool installOpenAlAudio();

} // namespace rw
