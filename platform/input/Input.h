#pragma once
// What the player does, as behaviours read it. A back end (SDL, or the scripted one) feeds the raw
// state; beginFrame() turns it into this frame's edges.
#include "platform/core/World.h"

#include <glm/glm.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rw {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Left, Right, Up, Down, Escape, Space, Return,
    Count
};

std::optional<Key> keyFromName(const std::string& name);
const char* keyName(Key k);

// Where the device's tilt comes from: a real accelerometer (phones), a game controller's stick, or
// keys easing it (a desktop); a scripted tilt counts as keys.
enum class TiltSource { Keys, Controller, Accelerometer };

// One finger on the screen as a frame sees it. A finger that lands and lifts between two frames
// still has a frame of its own (Began), and ends in the next one.
enum class TouchPhase { Began, Moved, Stationary, Ended };
struct Touch {
    int id = 0;               // the finger, as the back end numbers it (0 and up)
    glm::vec2 position{0.f};  // pixels, origin bottom left
    TouchPhase phase = TouchPhase::Began;
};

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

    // The primary pointer: the mouse, or on a touch screen the finger that landed while no other
    // was the pointer (until it lifts), so code written for one pointer works with both.
    static glm::vec2 pointerPosition();  // pixels, origin bottom left
    static bool pointerHeld();
    static bool pointerDown();  // this frame
    static bool pointerUp();
    // True while the pointer is a finger's; that finger is also among touches().
    static bool pointerIsTouch();
    // The mouse alone, for what tells the pointers apart (the interface).
    static glm::vec2 mousePosition();
    static bool mouseHeld();
    static bool mouseDown();
    static bool mouseUp();

    // Every finger of this frame, in the order they landed, those that lifted in it included.
    static const std::vector<Touch>& touches();
    // The fingers on the screen: those of touches() that have not lifted.
    static int touchCount();

    static glm::vec3 acceleration();  // in g
    static TiltSource tiltSource();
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
    // A finger lands, moves (down again while down) or lifts; ids are the back end's, 0 and up.
    void setTouch(int id, glm::vec2 pos, bool down);
    // Whether the finger is on the screen as the back end last said (not yet seen by a frame, too).
    bool touchDown(int id) const;
    void setAcceleration(glm::vec3 g) { acceleration_ = g; }
    void setTiltSource(TiltSource s) { tiltSource_ = s; }

    void beginFrame() override;
    void onReset() override;

private:
    friend class Input;
    struct RawTouch {
        glm::vec2 position{0.f};
        bool down = false;
        bool landed = false; // went down since the last frame
        long order = 0;      // when it landed, for the order of touches()
    };
    void touchFrame();
    void pointerFrame();

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> raw_{};
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::array<bool, kKeys> tapPending_{};
    std::array<bool, kKeys> releaseNext_{};
    glm::vec2 mouse_{0.f};
    glm::vec2 pointer_{0.f};
    bool pointerRaw_ = false;
    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    bool pointerIsTouch_ = false;
    bool mouseHeld_ = false;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    std::map<int, RawTouch> rawTouches_;
    std::vector<Touch> touches_;
    long touchOrder_ = 0;
    std::optional<int> primaryTouch_; // the finger that is the pointer
    glm::vec3 acceleration_{0.f, 0.f, -1.f};
    TiltSource tiltSource_ = TiltSource::Keys;
    float horizontal_ = 0.f;
    float horizontalRaw_ = 0.f;
};

} // namespace rw
