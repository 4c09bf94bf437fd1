#pragma once
// Switches off the main camera's anti-aliasing pass when it starts (for slow devices).
#include "platform/core/Behaviour.h"

class AntiAliasDisable : public rw::Behaviour {
public:
    RW_COMPONENT(AntiAliasDisable)

    void start() override;
};
