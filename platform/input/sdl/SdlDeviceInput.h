#pragma once
// The devices of a window beyond keyboard and mouse: touches, tilt and game controllers, turned into
// the input state behaviours read. Tilt comes from the first of these the machine has:
//   1. an accelerometer (SDL's sensor API; phones), remapped to the screen's current orientation;
//   2. a game controller's left stick, sideways, as if the phone were tilted that far;
//   3. the A and D keys, easing the sideways tilt toward -1 g and +1 g and back to level when let
//      go (the arrow keys keep their own meaning).
// Touches give the touch count and the primary pointer (the first finger down).
//
// Nothing is written unless a device says something: a script's "tilt" stays as it was set until
// a key, stick or sensor changes it.
#include "platform/input/Input.h"

#include <SDL.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace rw {

class SdlDeviceInput {
public:
    enum class TiltSource { Accelerometer, Controller, Keys };

    SdlDeviceInput() = default;
    ~SdlDeviceInput();
    SdlDeviceInput(const SdlDeviceInput&) = delete;
    SdlDeviceInput& operator=(const SdlDeviceInput&) = delete;

    // Starts SDL's sensor and controller services and opens the accelerometer and the controllers
    // present now; controllers plugged in later join through their events.
    void open();
    void close();

    // Every SDL event of the frame, in order; the ones it has no use for are ignored.
    void handleEvent(const SDL_Event& e);
    // Once a frame, after the events: ends the pointer press of a tap that came and went between two
    // frames, and eases the keys' tilt. The first form measures the time since its last call.
    void step();
    void step(float dt);

    TiltSource tiltSource() const;
    int touchCount() const { return static_cast<int>(fingers_.size()); }

    // Counts a device SDL has opened; open() and the hot-plug events call these, and tests pass
    // stand-in ids without a device.
    void noteAccelerometer(SDL_SensorID id, SDL_Sensor* sensor = nullptr);
    void noteController(SDL_JoystickID id, SDL_GameController* pad = nullptr);
    // Which way the screen is turned, for the accelerometer; open() and display events keep it.
    void setOrientation(SDL_DisplayOrientation orientation) { orientation_ = orientation; }

private:
    struct Accelerometer {
        SDL_SensorID id;
        SDL_Sensor* sensor;
    };
    struct Controller {
        SDL_JoystickID id;
        SDL_GameController* pad;
    };
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
    };

    void fingerDown(const SDL_TouchFingerEvent& e);
    void fingerUp(const SDL_TouchFingerEvent& e);
    void fingerMotion(const SDL_TouchFingerEvent& e);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id);
    void levelTilt();

    std::vector<Accelerometer> accelerometers_;
    std::vector<Controller> controllers_;
    std::vector<Finger> fingers_;
    SDL_DisplayOrientation orientation_ = SDL_ORIENTATION_UNKNOWN;
    bool opened_ = false;

    // The primary pointer: the finger that went down while no other was the pointer.
    bool hasPrimary_ = false;
    Finger primary_{};
    glm::vec2 pointerAt_{0.f};
    bool downThisBatch_ = false; // the primary finger went down since the last step
    bool releaseNext_ = false;   // and up again: release after the coming frame

    bool keyA_ = false;
    bool keyD_ = false;
    float keysTilt_ = 0.f;
    std::uint64_t lastStep_ = 0;
};

// An accelerometer reading in m/s² (SDL's device axes; at rest it points away from the ground) as
// the game reads tilt: in g, in the screen's axes, lying flat face up is (0, 0, -1) and tilting the
// right edge down makes x positive.
glm::vec3 accelerationFromSensor(const float metresPerSecond2[3], SDL_DisplayOrientation orientation);

// A sideways tilt of x g (clamped to -1 … 1) as a full reading: level in y, the rest of gravity in z.
glm::vec3 tiltOf(float x);

} // namespace rw
