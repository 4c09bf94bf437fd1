#pragma once
// Picks the material at materialIndex of its object's renderer when it starts; it shifts nothing
// (the shift settings are kept for the scene data that sets them). The pick is a copy: materials
// are values owned by their renderer.
#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

#include <glm/glm.hpp>

class TextureShifter : public rw::Behaviour {
public:
    RW_COMPONENT(TextureShifter)

    bool smooth = true;
    float dt = 1.f;
    glm::vec2 shift{1.f, 0.f};
    int materialIndex = 0;
    rw::Material materialToShift;

    void start() override;
};
