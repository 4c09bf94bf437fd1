#pragma once
// A light as data for the renderer: one directional light (its object's +z is the direction the
// light travels) and a few point lights with a range.
#include "platform/core/Component.h"
#include "platform/render/DrawRegistry.h"

#include <glm/glm.hpp>

namespace rw {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    RW_COMPONENT(Light)

    LightType type = LightType::Directional;
    glm::vec3 colour{1.f};
    float intensity = 1.f;
    float range = 10.f; // point lights only

    void onEnable() override { DrawRegistry::get().join(*this, drawSlot_); }
    void onDisable() override { DrawRegistry::get().leave(drawSlot_); }

private:
    DrawSlot drawSlot_{DrawKind::Light};
};

} // namespace rw
