#pragma once
// What a behaviour's pointer hooks receive.
#include <glm/glm.hpp>

namespace rw {

struct PointerEvent {
    glm::vec2 position{0.f}; // screen pixels, origin bottom left
    int pointerId = 0;       // 0 is the primary pointer
};

} // namespace rw
