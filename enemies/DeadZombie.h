#pragma once
// The ragdoll corpse a run-over zombie leaves: when it starts it shakes the camera, turns to a
// random sixth of a circle and throws its main body forward along the road and each limb along
// its own facing. Whoever clones it removes it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rw {
class Rigidbody;
}

class DeadZombie : public rw::Behaviour {
public:
    RW_COMPONENT(DeadZombie)

    float Force = 0.f;
    rw::Ref<rw::Rigidbody> rb;

    void start() override;
};
