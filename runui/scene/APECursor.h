#pragma once
// Marks a particle-effect object of its kind; it does nothing.
#include "platform/core/Behaviour.h"

class APECursor : public rw::Behaviour {
public:
    RW_COMPONENT(APECursor)
};
