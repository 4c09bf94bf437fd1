#pragma once
// Marks a particle-effect object with a number; nothing reads it.
#include "platform/core/Behaviour.h"

class APEComponent : public rw::Behaviour {
public:
    RW_COMPONENT(APEComponent)

    int ID = -1;
};
