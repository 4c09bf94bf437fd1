#pragma once
// The glow a bullet carries out of the muzzle: shown for `lifetime` seconds after the shot, then
// switched off, so every shot shows a short flash at the gun that fired it.
#include "platform/core/Behaviour.h"

class MuzzleFlashBurst : public rw::Behaviour {
public:
    RW_COMPONENT(MuzzleFlashBurst)

    float lifetime = 0.06f;

    void update() override;

private:
    float age_ = 0.f;
};
