#include "content/scenes/Scenes.h"
#include "content/sound/Synth.h"
#include "frontend/SoundController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/AnimationCurve.h"
#include "platform/ui/Text.h"
#include "runui/scene/curveMove.h"

namespace content {

namespace {
// The menu plays the beach loop, the game's loudest, so it sits lower than a run's music.
constexpr int kMenuMusic = 1;
constexpr float kMenuMusicVolume = 0.35f;
constexpr float kEngineVolume = 0.6f;
} // namespace

rw::GameObject* buildSoundManager(SoundBackground background) {
    rw::GameObject* root = rw::GameObject::create("SoundController");
    auto* sc = root->addComponent<SoundController>();
    for (int i = 0; i < 3; ++i) sc->audioSources.emplace_back(root->addComponent<rw::AudioSource>());
    sc->ClickSound = synth::click("Click", 1800.f);
    sc->ClickSound2 = synth::click("Click2", 1200.f);
    for (const std::string& name : synth::effectNames()) {
        sc->ClipsName.push_back(name);
        sc->Clips.push_back(synth::effect(name));
    }

    // A source plays its clip when it wakes; in a scene being built that is still to come, else it
    // is started here.
    rw::GameObject* bg = rw::GameObject::create("BGSound", root);
    auto* bgSource = bg->addComponent<rw::AudioSource>();
    bgSource->setLoop(true);
    if (background == SoundBackground::Engine) {
        bgSource->setClip(synth::engineLoop());
        bgSource->setVolume(kEngineVolume);
    } else {
        bgSource->setClip(synth::music(kMenuMusic));
        bgSource->setVolume(kMenuMusicVolume);
    }
    if (bgSource->isActiveAndEnabled()) bgSource->play();
    sc->bgSound = bgSource;

    // Always running, silent until a boost turns its volume up.
    rw::GameObject* booster = rw::GameObject::create("Booster", root);
    auto* boosterSource = booster->addComponent<rw::AudioSource>();
    boosterSource->setClip(synth::boosterLoop());
    boosterSource->setLoop(true);
    boosterSource->setVolume(0.f);
    if (boosterSource->isActiveAndEnabled()) boosterSource->play();
    sc->Booster = boosterSource;

    sc->thisListner = root->addComponent<rw::AudioListener>();
    return root;
}

void slideIn(rw::GameObject* element, float delay) {
    if (!element) return;
    auto* move = element->addComponent<curveMove>();
    // The share of the remaining way it catches up each frame: gentle at first, brisk at the end.
    move->curve = rw::AnimationCurve::linear(0.f, 0.06f, 1.f, 0.3f);
    move->move_delay_time = delay;
}

rw::Text* light(rw::Text* label) {
    if (label) label->colour = glm::vec4(1.f);
    return label;
}

} // namespace content
