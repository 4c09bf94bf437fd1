#pragma once
// The settings panel: weather effects on or off, lights on or off, and sound on or off (through the
// sound manager's listener). The light choice lives in isLight for the whole launch, so the
// gameplay scene's lights read it after the menu is gone.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Toggle.h"

#include <vector>

class GameSettings : public rw::Behaviour {
public:
    RW_COMPONENT(GameSettings)

    rw::Ref<rw::Toggle> togleEffectBtn;
    rw::Ref<rw::Toggle> togleLight;
    rw::Ref<rw::Toggle> togleSound;
    static inline rw::ClassField<bool> isLight{true};
    std::vector<rw::Ref<rw::GameObject>> sandsStorm;
    std::vector<rw::Ref<rw::GameObject>> rain;
    std::vector<rw::Ref<rw::GameObject>> snow;
    std::vector<rw::Ref<rw::GameObject>> rain2;
    std::vector<rw::Ref<rw::GameObject>> fog;

    void start() override;
    const rw::CallTable& calls() const override;

    void WeatherEffectsBtn();
    void LightBtn();
    void SoundBtn();

private:
    // Every effect object still there, in the order the lists are switched.
    std::vector<rw::GameObject*> liveEffects() const;
};
