#pragma once
// On a skid-mark trail: once something has detached the trail from the vehicle, it stays for
// persistTime seconds, fades out over fadeDuration and removes its object.
#include "platform/core/Behaviour.h"
#include "platform/time/Routine.h"

class SkidTrail : public rw::Behaviour {
public:
    RW_COMPONENT(SkidTrail)

    float persistTime = 0.f;
    float fadeDuration = 0.f;

    void start() override;

private:
    rw::Routine fadeWhenDetached();
};
