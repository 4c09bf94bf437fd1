#include "frontend/GameSettings.h"

#include "frontend/SoundController.h"

#include <algorithm>

void GameSettings::start() {
    // The panel starts only when it is first opened, long after the run's weather came on: the
    // effects switch shows what is on screen instead of switching it off behind the player's back.
    const std::vector<rw::GameObject*> effects = liveEffects();
    if (rw::Toggle* t = togleEffectBtn.get(); t && !effects.empty()) {
        t->setIsOnWithoutNotify(std::any_of(effects.begin(), effects.end(), [](const rw::GameObject* g) { return g->activeSelf(); }));
    }
    // Through the notifying setter, as a player's switch would: a toggle wired to its operation
    // applies the start-up state at once.
    if (rw::Toggle* t = togleLight.get()) t->setIsOn(true);
    if (rw::Toggle* t = togleSound.get()) t->setIsOn(true);
}

const rw::CallTable& GameSettings::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("WeatherEffectsBtn", &GameSettings::WeatherEffectsBtn)
                                           .on("LightBtn", &GameSettings::LightBtn)
                                           .on("SoundBtn", &GameSettings::SoundBtn);
    return table;
}

// Without its toggle the panel cannot say what the player chose, so nothing changes.
void GameSettings::WeatherEffectsBtn() {
    const rw::Toggle* toggle = togleEffectBtn.get();
    if (!toggle) return;
    const bool on = toggle->isOn();
    for (rw::GameObject* g : liveEffects()) g->setActive(on);
}

void GameSettings::LightBtn() {
    if (const rw::Toggle* toggle = togleLight.get()) isLight = toggle->isOn();
}

// On means heard. Only a difference flips the sound manager's mute, so a repeated call is harmless.
void GameSettings::SoundBtn() {
    const rw::Toggle* toggle = togleSound.get();
    SoundController* sound = SoundController::Static.get();
    const rw::AudioListener* listener = sound ? sound->thisListner.get() : nullptr;
    if (toggle && listener && listener->enabled() != toggle->isOn()) sound->ToggleMute();
}

std::vector<rw::GameObject*> GameSettings::liveEffects() const {
    std::vector<rw::GameObject*> out;
    for (const auto* effects : {&sandsStorm, &rain, &snow, &rain2, &fog}) {
        for (const rw::Ref<rw::GameObject>& r : *effects) {
            if (rw::GameObject* g = r.get()) out.push_back(g);
        }
    }
    return out;
}
