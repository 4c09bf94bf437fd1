#pragma once
// May sit on the run camera; its enable and disable hooks are deliberately empty.
#include "platform/core/Behaviour.h"

class StopCamerAnimation : public rw::Behaviour {
public:
    RW_COMPONENT(StopCamerAnimation)

    void onEnable() override;
    void onDisable() override;
};
