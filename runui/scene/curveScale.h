#pragma once
// Pulses its object's x and y scale by the curve (z stays 1), cycling the curve's input from 0 to
// just past 1 at `speed` per second of game time.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/AnimationCurve.h"

class curveScale : public rw::Behaviour {
public:
    RW_COMPONENT(curveScale)

    rw::AnimationCurve curve;
    float speed = 0.f;
    float increment = 0.f;
    rw::Ref<rw::GameObject> thisTransform;

    void start() override;
    void update() override;
};
