#pragma once
// What the player does, as behaviours read it. A back end (SDL, or the scripted one) feeds the raw
// state; beginFrame() turns it into this frame's edges.
#include "platform/core/World.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string>

namespace rw {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Left, Right, Up, Down, Escape, Space, Return,
    Count
};

std::optional<Key> keyFromName(const std::string& name);
const char* keyName(Key k);

class Input {
public:
    static bool getKey(Key k);      // held
    static bool getKeyDown(Key k);  // went down this frame
    static bool getKeyUp(Key k);    // went up this frame
    // The device back key; Escape on a desktop.
    static bool backKeyDown() { return getKeyDown(Key::Escape); }
    static bool backKeyUp() { return getKeyUp(Key::Escape); }

    // A smoothed keyboard axis, -1 … +1. "Horizontal" is Left/A (negative) and Right/D (positive).
    // Held keys move it toward their direction at sensitivity units per second, released ones let it
    // fall back to 0 at gravity units per second, and reversing snaps it to 0 before it moves on.
    // It follows unscaled frame time, so a paused game still sees the keys let go. An unknown axis
    // reads 0 (and is logged once).
    static float getAxis(const std::string& name);
    // The same without smoothing: -1, 0 or +1.
    static float getAxisRaw(const std::string& name);

    static glm::vec2 pointerPosition();  // pixels, origin bottom left
    static bool pointerHeld();
    static bool pointerDown();  // this frame
    static bool pointerUp();
    static int touchCount();
    static glm::vec3 acceleration();  // in g
};

// How a keyboard axis eases; the usual engines' defaults for "Horizontal".
struct AxisSmoothing {
    float sensitivity = 3.f; // units per second toward a held direction
    float gravity = 3.f;     // units per second back to 0 when nothing is held
    bool snap = true;        // reversing starts again from 0
};

// One step of a keyboard axis: value after dt seconds with the target direction (-1, 0 or +1).
float smoothAxis(float value, float target, float dt, const AxisSmoothing& how = {});

// The raw state a back end writes between frames.
class InputState : public System {
public:
    static InputState& get();

    void setKey(Key k, bool down);
    // A key that goes down and up between two frames still counts as one press.
    void tapKey(Key k);
    void setPointer(glm::vec2 pos, bool down);
    void setTouchCount(int n) { touches_ = n; }
    void setAcceleration(glm::vec3 g) { acceleration_ = g; }

    void beginFrame() override;
    void onReset() override;

private:
    friend class Input;
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> raw_{};
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::array<bool, kKeys> tapPending_{};
    std::array<bool, kKeys> releaseNext_{};
    glm::vec2 pointer_{0.f};
    bool pointerRaw_ = false;
    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    int touches_ = 0;
    glm::vec3 acceleration_{0.f, 0.f, -1.f};
    float horizontal_ = 0.f;
    float horizontalRaw_ = 0.f;
};

} // namespace rw
