#pragma once
// The four muzzle-flash operations that go with the HUD's fire buttons. Each runs the routine
// "stopFlash", a wait of timeToWait seconds, and changes nothing on screen: the flash a player
// sees rides out of the muzzle on every bullet (MuzzleFlashBurst).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

class carMuzzleFlash : public rw::Behaviour {
public:
    RW_COMPONENT(carMuzzleFlash)

    static inline rw::Ref<carMuzzleFlash> Static;
    float timeToWait = 0.f;

    void start() override;
    const rw::CallTable& calls() const override;

    void flashPositionfrontLeft();
    void flashPositionFrontRight();
    void flashPositionbackLeft();
    void flashPositionbackRight();

    rw::Routine stopFlash();
};
