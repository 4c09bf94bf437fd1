#pragma once
// Text placed in the 3D scene (the showroom's prices and names): it faces along its object's -z, so
// a camera looking down +z at it reads it, and it is lit like any other surface unless told not to.
#include "platform/core/Component.h"
#include "platform/render/DrawRegistry.h"
#include "platform/ui/Text.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>

namespace rw {

class TextMesh : public Component {
public:
    RW_COMPONENT(TextMesh)

    float characterSize = 1.f; // world units of one line's height
    TextAlign anchor = TextAlign::Centre;
    glm::vec4 colour{1.f};
    bool bold = false;
    bool lit = false;

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }

    void onEnable() override { DrawRegistry::get().join(*this, drawSlot_); }
    void onDisable() override { DrawRegistry::get().leave(drawSlot_); }

private:
    std::string text_;
    DrawSlot drawSlot_{DrawKind::Text};
};

} // namespace rw
