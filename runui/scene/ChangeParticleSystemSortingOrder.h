#pragma once
// Sets the draw order of its object's particles once, when it starts, so an effect can sit in front
// of or behind the transparent things around it.
#include "platform/core/Behaviour.h"

class ChangeParticleSystemSortingOrder : public rw::Behaviour {
public:
    RW_COMPONENT(ChangeParticleSystemSortingOrder)

    int NewSortingOrder = 0;

    void start() override;
};
