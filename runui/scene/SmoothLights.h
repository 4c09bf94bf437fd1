#pragma once
// A light that speeds up from speedMin to speedMax over accelerateTime and then swings back, one
// value per physics step, logging each value. The swing turns only at exactly 8 and exactly 1 (the
// constructed limits), and timePassed is never reset: with the constructed values the light ramps
// from 1 to 8 over the first second and then alternates between 8 and 1 every step; with other
// limits it may never turn and stays at speedMax.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Light.h"

class SmoothLights : public rw::Behaviour {
public:
    RW_COMPONENT(SmoothLights)

    rw::Ref<rw::Light> l;
    float speedMin = 1.f;
    float speedMax = 8.f;
    float accelerateTime = 1.f;
    float currentSpeed = 0.f;
    float timePassed = 0.f;
    bool positive = true;

    void fixedUpdate() override;
};
