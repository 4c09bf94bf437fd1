#pragma once
// Starts the run a fixed 2.5 s after the run scene opens, and counts the runs begun ("Infocount").
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class GamePlayStarter : public rw::Behaviour {
public:
    RW_COMPONENT(GamePlayStarter)

    rw::Ref<rw::GameObject> hud;
    rw::Ref<rw::GameObject> tutorial_info;

    void start() override;
    const rw::CallTable& calls() const override;

    void Show_Info();
};
