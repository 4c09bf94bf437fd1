#pragma once
// Shows its light object exactly while the settings panel's light switch is on.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class LightsONOff : public rw::Behaviour {
public:
    RW_COMPONENT(LightsONOff)

    rw::Ref<rw::GameObject> lightObj;

    void update() override;
};
