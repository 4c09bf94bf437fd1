#pragma once
// A back end that remembers what it was told, so tests see what a sound device would have done.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rw::test {

class RecordingBackend final : public AudioBackend {
public:
    struct Voice {
        std::string clip;
        float volumeScale = 1.f;
    };
    struct Source {
        std::vector<Voice> voices; // main clip first when one plays
        bool mainPlaying = false;
        float gain = 1.f;
        float pitch = 1.f;
        bool loop = false;
    };

    void play(SourceId id, const ClipRef& clip, float gain, float pitch, bool loop) override {
        Source& s = sources[id];
        if (s.mainPlaying) s.voices.erase(s.voices.begin());
        s.voices.insert(s.voices.begin(), Voice{clip->name(), 1.f});
        s.mainPlaying = true;
        s.gain = gain;
        s.pitch = pitch;
        s.loop = loop;
    }
    void oneShot(SourceId id, const ClipRef& clip, float volumeScale) override {
        sources[id].voices.push_back(Voice{clip->name(), volumeScale});
    }
    void stop(SourceId id) override {
        sources[id].voices.clear();
        sources[id].mainPlaying = false;
    }
    void setGain(SourceId id, float gain) override { sources[id].gain = gain; }
    void setPitch(SourceId id, float pitch) override { sources[id].pitch = pitch; }
    void setLoop(SourceId id, bool loop) override { sources[id].loop = loop; }
    void release(SourceId id) override {
        sources.erase(id);
        released.push_back(id);
    }
    void setMuted(bool m) override { muted = m; }
    void stopAll() override { sources.clear(); }

    std::vector<std::string> clipsOn(SourceId id) const {
        std::vector<std::string> out;
        if (auto it = sources.find(id); it != sources.end()) {
            for (const Voice& v : it->second.voices) out.push_back(v.clip);
        }
        return out;
    }

    std::map<SourceId, Source> sources;
    std::vector<SourceId> released;
    bool muted = false;
};

// Installs a RecordingBackend for the test's life and puts the silent one back afterwards.
class ScopedRecordingBackend {
public:
    ScopedRecordingBackend() {
        auto b = std::make_unique<RecordingBackend>();
        backend_ = b.get();
        AudioSystem::get().setBackend(std::move(b));
    }
    ~ScopedRecordingBackend() { AudioSystem::get().setBackend(nullptr); }
    ScopedRecordingBackend(const ScopedRecordingBackend&) = delete;
    ScopedRecordingBackend& operator=(const ScopedRecordingBackend&) = delete;
    RecordingBackend* operator->() const { return backend_; }
    RecordingBackend& operator*() const { return *backend_; }

private:
    RecordingBackend* backend_;
};

// A clip of the given length: silence at 1000 samples a second, so lengths are exact.
inline ClipRef clipOf(const std::string& name, double seconds) {
    return AudioClip::create(name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000.0 + 0.5)), 1000);
}

} // namespace rw::test
