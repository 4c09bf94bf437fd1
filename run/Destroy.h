#pragma once
// Removes its own object `lifetime` seconds after the object is created.
#include "platform/core/Behaviour.h"

class Destroy : public rw::Behaviour {
public:
    RW_COMPONENT(Destroy)

    float lifetime = 2.f;

    void awake() override;
};
