#pragma once
// What draws in a widget's rectangle, and what the pointer hits: a widget with no enabled graphic
// whose raycastTarget is on lets the pointer through to whatever lies behind it.
#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace rw {

class Graphic : public Component {
public:
    glm::vec4 colour{1.f};
    bool raycastTarget = true;
};

} // namespace rw
