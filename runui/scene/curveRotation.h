#pragma once
// Swings its object about the world z axis by the curve's angle in degrees, cycling the curve's
// input from 0 to just past 1 at `speed` per second of game time.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/AnimationCurve.h"

class curveRotation : public rw::Behaviour {
public:
    RW_COMPONENT(curveRotation)

    rw::AnimationCurve curve;
    float speed = 0.f;
    float increment = 0.f;
    rw::Ref<rw::GameObject> thisTransform;

    void start() override;
    void update() override;
};
