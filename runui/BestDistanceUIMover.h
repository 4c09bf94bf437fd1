#pragma once
// Slides a panel element in from the side along a curve, holds it for three seconds, slides it
// 800 units on to the right and removes it. On a widget it moves the widget's rectangle (in
// canvas reference units); on any other object, its transform.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/AnimationCurve.h"

#include <glm/glm.hpp>

class BestDistanceUIMover : public rw::Behaviour {
public:
    RW_COMPONENT(BestDistanceUIMover)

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
    bool doOnce = true;

    void start() override;
    void update() override;
    const rw::CallTable& calls() const override;

    void Delay();
    void lateHide();

private:
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
};
