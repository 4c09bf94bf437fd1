#pragma once
// A trigger on the road: when the vehicle passes it, the road piece it names jumps forward by two
// piece lengths, so two pieces leapfrog each other into a road that never ends.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace rw {
class Collider;
}

class Waygenerator : public rw::Behaviour {
public:
    RW_COMPONENT(Waygenerator)

    float Distance = 0.f;
    rw::Ref<rw::GameObject> Way;

    void onTriggerEnter(rw::Collider& other) override;
};
