/*
 * Plays clips through OpenAL by keeping one slot for each AudioSource id, with a lasting OpenAL
 * source for the main clip and borrowed ones for one-shots. Starting a sound finds or uploads the
 * clip's buffer, takes a source from the spare list or makes one, and sets it up before playing.
 * update() detaches finished voices and then frees buffers whose clips nobody else holds. Calls
 * into OpenAL act on the current context, so the public methods select their own context before
 * touching sources or buffers.
 */
#include "platform/audio/openal/OpenAlBackend.h"

#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rw {

namespace {

// OpenAL takes no negative pitch; a source counts a negative pitch by its size, so the device does
// the same. The upper bound is far above anything the game asks for and below every mixer's limit.
float devicePitch(float pitch) { return std::clamp(std::fabs(pitch), 0.f, 8.f); }

// An empty clip or one without a valid rate has nothing to upload, so it is turned away before it
// costs a source or a buffer.
bool playable(const ClipRef& clip) { return clip && !clip->samples().empty() && clip->sampleRate() > 0; }

} // namespace

struct OpenAlBackend::Impl {
    struct Shot {
        ALuint source = 0;
        ClipRef clip; // kept so the buffer outlives the voice
        float volumeScale = 1.f;
    };
    // Gain, pitch and loop are remembered here because they may be set before any OpenAL source
    // exists, and later one-shots start from the stored gain and pitch.
    struct Slot {
        ALuint main = 0;
        ClipRef mainClip;
        float gain = 1.f;
        float pitch = 1.f;
        bool loop = false;
        std::vector<Shot> shots;
    };
    // The cache is keyed by the clip's address. Holding the clip here keeps that address from
    // being reused by another clip while the entry exists.
    struct Buffer {
        ClipRef clip;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool canTellDisconnect = false;
    // The three reported flags limit each warning to once per back end; otherwise a lasting fault
    // could fill the log.
    bool reportedGone = false;
    bool reportedOutOfSources = false;
    bool reportedBufferFault = false;
    std::unordered_map<SourceId, Slot> slots;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    std::vector<ALuint> spare; // sources made earlier and free again
    std::size_t sourcesMade = 0;

    // Gathers every source in the spare list, then deletes sources before buffers, since OpenAL
    // refuses to delete a buffer that is still attached to a source. The context goes before its
    // device for the same kind of reason.
    ~Impl() {
        if (!context) return;
        current();
        for (auto& [id, slot] : slots) {
            silence(slot);
            if (slot.main) spare.push_back(slot.main);
        }
        slots.clear();
        for (ALuint s : spare) alDeleteSources(1, &s);
        for (auto& [clip, b] : buffers) alDeleteBuffers(1, &b.buffer);
        // A context must not be current when it is destroyed. A back end that has just replaced
        // this one selects its own context again at its next call.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    // Two back ends may exist for a moment while one replaces the other; each call speaks to its own.
    void current() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    ALuint takeSource() {
        if (!spare.empty()) {
            const ALuint s = spare.back();
            spare.pop_back();
            return s;
        }
        // OpenAL keeps an error until it is read, so an old one is cleared here; otherwise the
        // check below would blame it on alGenSources.
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR || s == 0) {
            // A device has a fixed number of voices; past it a sound is skipped, not the game.
            if (!reportedOutOfSources) {
                reportedOutOfSources = true;
                Log::warning("The sound device has no free voices; some sounds are skipped.");
            }
            // 0 is never a valid source name, so callers read it as no voice.
            return 0;
        }
        ++sourcesMade;
        // Plain stereo playback: the game's sounds are not placed in space.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.f);
        return s;
    }

    // Stopping comes first because OpenAL rejects a change of buffer on a playing source. Taking
    // the buffer off is what later allows it to be deleted.
    static void detach(ALuint s) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
    }

    void giveBack(ALuint s) {
        if (!s) return;
        detach(s);
        spare.push_back(s);
    }

    // Uploads a clip once and returns the same buffer for every later play. Returns 0 when the
    // device refuses the data; that result is not cached, so the next play tries again.
    ALuint bufferFor(const ClipRef& clip) {
        if (auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.buffer;
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        const auto& pcm = clip->samples();
        // The size is in bytes, not samples: 1000 samples are passed as 2000.
        alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(pcm[0])), clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            if (b) alDeleteBuffers(1, &b);
            if (!reportedBufferFault) {
                reportedBufferFault = true;
                Log::warning("The sound device refused the clip \"" + clip->name() + "\"; it is not heard.");
            }
            return 0;
        }
        buffers.emplace(clip.get(), Buffer{clip, b});
        return b;
    }

    // Leaves the main OpenAL source with the slot, ready for the next play(), while the one-shots'
    // sources go back to the spare list.
    void silence(Slot& slot) {
        if (slot.main) detach(slot.main);
        slot.mainClip.reset();
        for (Shot& shot : slot.shots) giveBack(shot.source);
        slot.shots.clear();
    }

    static bool stopped(ALuint s) {
        // If the query fails the value stays AL_STOPPED, so the voice counts as finished. A source
        // that was never started counts as finished as well.
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        return state != AL_PLAYING && state != AL_PAUSED;
    }

    // Voices are handled before buffers because each one holds a reference to its clip; dropping
    // those first lets a buffer be freed in the same pass.
    void reclaim() {
        for (auto& [id, slot] : slots) {
            if (slot.main && slot.mainClip && stopped(slot.main)) {
                detach(slot.main);
                slot.mainClip.reset();
            }
            // The predicate itself hands back the source, which works because std::erase_if calls
            // it exactly once for each element.
            std::erase_if(slot.shots, [this](Shot& shot) {
                if (!stopped(shot.source)) return false;
                giveBack(shot.source);
                return true;
            });
        }
        // A buffer whose clip only this cache still owns can never be asked for again.
        for (auto it = buffers.begin(); it != buffers.end();) {
            // The cached reference is one owner. A clip still set on an AudioSource or held by its
            // maker counts higher, so its buffer stays for the next play.
            if (it->second.clip.use_count() == 1) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    void watchDevice() {
        // The connection state can only be asked for with the extension found in open(), and once
        // the loss is reported there is no need to ask again.
        if (!canTellDisconnect || reportedGone) return;
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
        if (connected == ALC_FALSE) {
            reportedGone = true;
            Log::warning("The sound device went away; the game goes on without sound.");
        }
    }
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string* why) {
    const auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return std::unique_ptr<OpenAlBackend>();
    };
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return fail("no sound device could be opened");
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        // No Impl owns the device yet, so it has to be closed by hand on this path.
        alcCloseDevice(device);
        return fail("the sound device refused a mixing context");
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    impl->current();
    impl->canTellDisconnect = alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE;
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying impl_ needs the complete Impl, which the header only declares.
OpenAlBackend::~OpenAlBackend() = default;

void OpenAlBackend::play(SourceId source, const ClipRef& clip, float gain, float pitch, bool loop) {
    impl_->current();
    Impl::Slot& slot = impl_->slots[source];
    slot.gain = gain;
    slot.pitch = pitch;
    slot.loop = loop;
    // The new clip replaces the old one even when there is nothing in it to hear.
    if (slot.main) Impl::detach(slot.main);
    slot.mainClip.reset();
    if (!playable(clip)) return;
    // The source is taken at the first audible play and kept until release() or stopAll(), so
    // restarting a clip does not compete for a free voice.
    if (!slot.main) slot.main = impl_->takeSource();
    if (!slot.main) return;
    const ALuint buffer = impl_->bufferFor(clip);
    if (!buffer) return;
    alSourcei(slot.main, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(slot.main, AL_GAIN, gain);
    // devicePitch() drops the sign and caps the value: -1.5 becomes 1.5 and 20 becomes 8.
    alSourcef(slot.main, AL_PITCH, devicePitch(pitch));
    alSourcei(slot.main, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(slot.main);
    // Set only once the clip has started, so after an early return above the slot counts as having
    // no main clip.
    slot.mainClip = clip;
}

void OpenAlBackend::oneShot(SourceId source, const ClipRef& clip, float volumeScale) {
    if (!playable(clip)) return;
    impl_->current();
    Impl::Slot& slot = impl_->slots[source];
    // The buffer comes before the voice, so a refused clip does not take a source that would have
    // to be given back.
    const ALuint buffer = impl_->bufferFor(clip);
    if (!buffer) return;
    const ALuint voice = impl_->takeSource();
    if (!voice) return;
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice, AL_GAIN, slot.gain * volumeScale);
    alSourcef(voice, AL_PITCH, devicePitch(slot.pitch));
    // A spare source may have served as a looping main voice and keeps its old settings, so
    // looping must be switched off explicitly.
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    alSourcePlay(voice);
    slot.shots.push_back(Impl::Shot{voice, clip, volumeScale});
}

void OpenAlBackend::stop(SourceId source) {
    auto it = impl_->slots.find(source);
    if (it == impl_->slots.end()) return;
    impl_->current();
    impl_->silence(it->second);
}

void OpenAlBackend::setGain(SourceId source, float gain) {
    // Creates the slot if the id is new, so a gain set before the first sound is not lost.
    Impl::Slot& slot = impl_->slots[source];
    slot.gain = gain;
    impl_->current();
    if (slot.main) alSourcef(slot.main, AL_GAIN, gain);
    // Each one-shot keeps its own scale: a gain of 0.5 and a scale of 0.5 give 0.25.
    for (const Impl::Shot& shot : slot.shots) alSourcef(shot.source, AL_GAIN, gain * shot.volumeScale);
}

void OpenAlBackend::setPitch(SourceId source, float pitch) {
    Impl::Slot& slot = impl_->slots[source];
    slot.pitch = pitch;
    impl_->current();
    if (slot.main) alSourcef(slot.main, AL_PITCH, devicePitch(pitch));
    for (const Impl::Shot& shot : slot.shots) alSourcef(shot.source, AL_PITCH, devicePitch(pitch));
}

void OpenAlBackend::setLoop(SourceId source, bool loop) {
    Impl::Slot& slot = impl_->slots[source];
    slot.loop = loop;
    impl_->current();
    // One-shots are left alone; they do not loop.
    if (slot.main) alSourcei(slot.main, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::release(SourceId source) {
    auto it = impl_->slots.find(source);
    if (it == impl_->slots.end()) return;
    impl_->current();
    impl_->silence(it->second);
    // silence() leaves the main source in the slot, so it is returned here before the slot is
    // erased. giveBack() ignores 0, the value of a slot that never had one.
    impl_->giveBack(it->second.main);
    impl_->slots.erase(it);
}

void OpenAlBackend::setMuted(bool muted) {
    impl_->current();
    // The listener's gain scales the whole mix and leaves the sources' own gains and progress
    // untouched, so unmuting picks up wherever playback has got to.
    alListenerf(AL_GAIN, muted ? 0.f : 1.f);
}

void OpenAlBackend::stopAll() {
    impl_->current();
    for (auto& [id, slot] : impl_->slots) {
        impl_->silence(slot);
        impl_->giveBack(slot.main);
    }
    impl_->slots.clear();
    // With the slots gone their clip references are gone too, so buffers of clips nobody else
    // holds are freed now and not at the next update().
    impl_->reclaim();
}

void OpenAlBackend::update() {
    impl_->current();
    impl_->reclaim();
    impl_->watchDevice();
}

std::string OpenAlBackend::deviceName() const {
    const ALCchar* name = alcGetString(impl_->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

// Sources in use, not sources made: 5 made with 2 spare gives 3. Idle main sources still held by a
// slot are included.
std::size_t OpenAlBackend::sourceCount() const { return impl_->sourcesMade - impl_->spare.size(); }

std::size_t OpenAlBackend::bufferCount() const { return impl_->buffers.size(); }

std::size_t OpenAlBackend::soundingVoices(SourceId source) const {
    const auto it = impl_->slots.find(source);
    if (it == impl_->slots.end()) return 0;
    impl_->current();
    const Impl::Slot& slot = it->second;
    // mainClip is checked as well because a slot keeps its main source after the clip has ended.
    std::size_t n = slot.main && slot.mainClip && !Impl::stopped(slot.main) ? 1 : 0;
    for (const Impl::Shot& shot : slot.shots) n += Impl::stopped(shot.source) ? 0 : 1;
    return n;
}

bool installOpenAlAudio() {
    std::string why;
    std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::open(&why);
    if (!backend) {
        Log::warning("No sound: " + why + "; the game runs silent.");
        AudioSystem::get().setBackend(nullptr);
        return false;
    }
    // The name is read before the back end is moved into the audio system, after which this
    // pointer is null.
    Log::info("Sound plays on \"" + backend->deviceName() + "\".");
    AudioSystem::get().setBackend(std::move(backend));
    return true;
}

} // namespace rw
