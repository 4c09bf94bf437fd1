#pragma once
// The slide-in of panel elements: at start the element (thisTransform, or its own object when the
// scene sets none) jumps by quickSlideDistance (200 units to the left) and, once move_delay_time
// has passed, eases back to where it was placed. Each frame blends from where it is now toward the
// target by the curve's value, so the curve acts as a per-frame catch-up factor. Four seconds after
// the slide begins the behaviour removes itself (the object stays). On an interface element the
// position is its anchored position in canvas units; on any other object, its world position.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/AnimationCurve.h"

#include <glm/glm.hpp>

class curveMove : public rw::Behaviour {
public:
    RW_COMPONENT(curveMove)

    rw::AnimationCurve curve;
    float speed = 1.f;
    glm::vec3 targetToReach{0.f};
    float move_delay_time = 0.f;
    glm::vec3 currentPosition{0.f};
    float incrementStep = 0.f;
    rw::Ref<rw::GameObject> thisTransform;
    bool QuickSlideOnEnable = true;
    glm::vec3 quickSlideDistance{-200.f, 0.f, 0.f};
    bool isDelay = false;

    void start() override;
    void update() override;
    const rw::CallTable& calls() const override;

    void Delay();
};
