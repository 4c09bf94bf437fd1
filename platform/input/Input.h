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

    static glm::vec2 pointerPosition();  // pixels, origin bottom left
    static bool pointerHeld();
    static bool pointerDown();  // this frame
    static bool pointerUp();
    static int touchCount();
    static glm::vec3 acceleration();  // in g
};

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
};

} // namespace rw
