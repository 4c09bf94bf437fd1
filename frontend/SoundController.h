#pragma once
// The game's sound manager: one per scene, reached through Static. Short sounds go to a pool of
// three sources; named sounds come from a table; it also holds the background, booster and
// listener that other behaviours adjust.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <set>
#include <string>
#include <vector>

class SoundController : public rw::Behaviour {
public:
    RW_COMPONENT(SoundController)

    rw::ClipRef ClickSound;
    rw::ClipRef ClickSound2;
    static inline rw::Ref<SoundController> Static;
    std::vector<rw::Ref<rw::AudioSource>> audioSources;
    std::vector<rw::ClipRef> Clips;
    std::vector<std::string> ClipsName;
    rw::Ref<rw::AudioSource> bgSound;
    rw::Ref<rw::AudioSource> Booster;
    rw::Ref<rw::AudioListener> thisListner;

    void start() override;
    const rw::CallTable& calls() const override;

    void PlayClickSound();
    void PlayClickSound2();
    void playSoundFromName(std::string clipName);
    void changePitchEngine(float value);
    void StopBG();
    void ToggleMute();
    void StopSounds();

private:
    void playOneShot(const rw::ClipRef& clip);
    rw::AudioSource* pickPoolSource() const;

    // Scene-content faults are reported once each, not on every gunshot.
    bool reportedNoPool_ = false;
    std::set<std::string> reportedNames_;
};
