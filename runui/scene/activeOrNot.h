#pragma once
// Swaps lighting with the cars: while `cars` is shown, `direct` is on and `lights` off; otherwise
// the other way round.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class activeOrNot : public rw::Behaviour {
public:
    RW_COMPONENT(activeOrNot)

    rw::Ref<rw::GameObject> cars;
    rw::Ref<rw::GameObject> lights;
    rw::Ref<rw::GameObject> direct;

    void update() override;
};
