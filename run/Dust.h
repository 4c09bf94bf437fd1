#pragma once
// A trigger that starts the routine "DustShow" when entered: a 3 s wait that changes nothing.
#include "platform/core/Behaviour.h"
#include "platform/time/Routine.h"

namespace rw {
class Collider;
}

class Dust : public rw::Behaviour {
public:
    RW_COMPONENT(Dust)

    void onTriggerEnter(rw::Collider& other) override;

    rw::Routine DustShow();
};
