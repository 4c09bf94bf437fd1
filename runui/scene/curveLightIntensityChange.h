#pragma once
// Drives its object's light intensity by the curve, cycling the curve's input over 0 … 1 at `speed`
// per second of game time. Unlike the other curve animators it reads the curve before advancing and
// wraps before going past 1, so it never reads the curve above 1.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Light.h"

class curveLightIntensityChange : public rw::Behaviour {
public:
    RW_COMPONENT(curveLightIntensityChange)

    rw::AnimationCurve curve;
    float speed = 1.f;
    float targetToReach = 0.f;
    rw::Ref<rw::Light> thisLight;
    float incrementStep = 0.f;

    void start() override;
    void update() override;
};
