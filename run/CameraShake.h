#pragma once
// Shakes the camera for the number of seconds written into `shake`; a write replaces what is left.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

class CameraShake : public rw::Behaviour {
public:
    RW_COMPONENT(CameraShake)

    rw::Ref<rw::GameObject> camTransform;
    float shake = 0.f;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    glm::vec3 originalPos{0.f};
    static inline rw::Ref<CameraShake> Static;

    void awake() override;
    void onEnable() override;
    void update() override;
};
