#pragma once
// The devices of a window beyond keyboard and mouse: touches, tilt and game controllers, turned into
// the input state behaviours read. Tilt comes from the first of these the machine has:
//   1. an accelerometer (SDL's sensor API; phones), remapped to the screen's current orientation;
//   2. a game controller's left stick, sideways, as if the phone were tilted that far;
//   3. the A and D keys or the left and right arrows, easing the sideways tilt toward -1 g and
//      +1 g and back to level when let go, so the default tilt steering plays on a keyboard.
// Every finger becomes a touch of its own, numbered from 0 by the lowest number free when it lands;
// the input state makes the first of them the primary pointer.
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
    using TiltSource = rw::TiltSource;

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
    // Once a frame, after the events: eases the keys' tilt. The first form measures the time since
    // its last call.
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
        int id; // as the game numbers it
    };

    void fingerDown(const SDL_TouchFingerEvent& e);
    void fingerUp(const SDL_TouchFingerEvent& e);
    void fingerMotion(const SDL_TouchFingerEvent& e);
    const Finger* findFinger(const SDL_TouchFingerEvent& e) const;
    void noteKey(const SDL_KeyboardEvent& e);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id);
    void levelTilt();
    // Tells the input state where tilt comes from now, for what the game says about steering.
    void publishTiltSource() const;

    std::vector<Accelerometer> accelerometers_;
    std::vector<Controller> controllers_;
    std::vector<Finger> fingers_;
    SDL_DisplayOrientation orientation_ = SDL_ORIENTATION_UNKNOWN;
    bool opened_ = false;

    bool keyA_ = false;
    bool keyD_ = false;
    bool keyLeft_ = false;
    bool keyRight_ = false;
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
