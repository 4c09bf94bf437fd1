#pragma once
// A sound emitter on a scene object: one main clip (played, optionally looping) and any number of
// one-shots layered over it. Playback is measured in unscaled time, since pausing the game
// (time scale 0) does not pause sound.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <optional>
#include <vector>

namespace rw {

class AudioSource : public Component {
public:
    RW_COMPONENT(AudioSource)
    AudioSource();

    const ClipRef& clip() const { return clip_; }
    // Takes effect at the next play(); what already plays keeps its own clip, as a device would.
    void setClip(ClipRef clip);
    float volume() const { return volume_; }
    void setVolume(float volume); // clamped to 0 … 1
    float pitch() const { return pitch_; }
    // Playback speed; a clip lasts length / |pitch|, and at 0 it never ends.
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    // Switching looping off lets the current pass finish.
    void setLoop(bool loop);
    // Plays the clip each time the source becomes active and enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Restarts the main clip. Does nothing without a clip or while the source is disabled or on an
    // inactive object.
    void play();
    // Ends the main clip and every one-shot.
    void stop();
    // Layers a clip over what plays, at volume × volumeScale; the same conditions as play().
    void playOneShot(const ClipRef& clip, float volumeScale = 1.f);

    // While the main clip plays (forever when looping) or any one-shot is still sounding.
    bool isPlaying() const;
    // Seconds into the main clip (within the current pass when looping); 0 when it is not playing.
    double time() const;

    SourceId id() const { return id_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct Voice {
        ClipRef clip;
        double position = 0.0; // seconds of the clip consumed at anchor_
    };
    // Brings every voice's position up to now and drops the voices that have finished, so a change
    // of pitch or loop applies from this moment on.
    void settle();
    double advanceSinceAnchor() const;
    bool mainSounding(double advance) const;

    SourceId id_;
    ClipRef clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    double anchor_ = 0.0; // unscaled time at which the positions were last brought up to date
};

} // namespace rw
