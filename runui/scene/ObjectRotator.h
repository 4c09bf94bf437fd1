#pragma once
// Turns objtransform by _rotation degrees about its own axes when enabled and on every frame: a
// fixed angle per frame, so it keeps turning while the game is paused. The other fields are kept
// for the scene data that sets them.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

class ObjectRotator : public rw::Behaviour {
public:
    RW_COMPONENT(ObjectRotator)

    float _sensitivity = 0.f;
    glm::vec3 _mouseReference{0.f};
    glm::vec3 _mouseOffset{0.f};
    glm::vec3 _rotation{0.f};
    bool _isRotating = false;
    rw::Ref<rw::GameObject> objtransform;

    void onEnable() override;
    void update() override;

private:
    void turn();
};
