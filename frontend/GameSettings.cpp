#include "frontend/GameSettings.h"

void GameSettings::start() {
    // Through the notifying setter, as a player's switch would: a toggle wired to its operation
    // applies the start-up state (weather off) at once.
    if (rw::Toggle* t = togleEffectBtn.get()) t->setIsOn(false);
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
    for (auto* effects : {&sandsStorm, &rain, &snow, &rain2, &fog}) {
        for (const rw::Ref<rw::GameObject>& r : *effects) {
            if (rw::GameObject* g = r.get()) g->setActive(on);
        }
    }
}

void GameSettings::LightBtn() {
    if (const rw::Toggle* toggle = togleLight.get()) isLight = toggle->isOn();
}

void GameSettings::SoundBtn() {}
