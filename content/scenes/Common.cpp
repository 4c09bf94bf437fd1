#include "content/scenes/Scenes.h"
#include "content/sound/Synth.h"
#include "frontend/SoundController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace content {

rw::GameObject* buildSoundManager() {
    rw::GameObject* root = rw::GameObject::create("SoundController");
    auto* sc = root->addComponent<SoundController>();
    for (int i = 0; i < 3; ++i) sc->audioSources.emplace_back(root->addComponent<rw::AudioSource>());
    sc->ClickSound = synth::click("Click", 1800.f);
    sc->ClickSound2 = synth::click("Click2", 1200.f);

    rw::GameObject* bg = rw::GameObject::create("BGSound", root);
    auto* bgSource = bg->addComponent<rw::AudioSource>();
    bgSource->setLoop(true);
    sc->bgSound = bgSource;

    rw::GameObject* booster = rw::GameObject::create("Booster", root);
    auto* boosterSource = booster->addComponent<rw::AudioSource>();
    boosterSource->setLoop(true);
    boosterSource->setVolume(0.f);
    sc->Booster = boosterSource;

    sc->thisListner = root->addComponent<rw::AudioListener>();
    return root;
}

rw::Text* light(rw::Text* label) {
    if (label) label->colour = glm::vec4(1.f);
    return label;
}

} // namespace content
