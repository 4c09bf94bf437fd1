#pragma once
// What a behaviour's pointer hooks receive.
#include <glm/glm.hpp>

namespace rw {

struct PointerEvent {
    glm::vec2 position{0.f}; // screen pixels, origin bottom left
    int pointerId = 0;       // 0 is the primary pointer
};

// Fingers take the pointer ids from here on; the ones below are free for drivers that press widgets
// directly (the autopilot).
inline constexpr int kFirstTouchPointer = 100;
constexpr int touchPointerId(int finger) { return kFirstTouchPointer + finger; }

} // namespace rw
