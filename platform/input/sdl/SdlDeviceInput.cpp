#include "platform/input/sdl/SdlDeviceInput.h"

#include "platform/log/Log.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include "platform/web/Page.h"

#include <emscripten/html5.h>
#endif

namespace rw {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER;
// Sticks rest a little off centre; inside this share of the travel they read as centred.
constexpr float kStickDeadZone = 0.12f;
// The keys tilt as fast as the keyboard axis moves, so both steer alike.
const AxisSmoothing kKeysTilt{};

float stickValue(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
    const float size = std::fabs(v);
    if (size <= kStickDeadZone) return 0.f;
    return std::copysign((size - kStickDeadZone) / (1.f - kStickDeadZone), v);
}

#ifdef __EMSCRIPTEN__
// A browser's device-motion events are the phone's accelerometer; SDL has no sensor for them.
// Their axes and signs are SDL's (the push that holds the device up, in the device's own axes).
constexpr SDL_SensorID kBrowserMotion = -2;
// m/s²: a device at rest or in a hand reads about 9.8.
constexpr float kLeastGravity = 1.f;

SDL_DisplayOrientation orientationOfAngle(int degrees) {
    switch (((degrees % 360) + 360) % 360) {
    case 90: return SDL_ORIENTATION_LANDSCAPE;
    case 180: return SDL_ORIENTATION_PORTRAIT_FLIPPED;
    case 270: return SDL_ORIENTATION_LANDSCAPE_FLIPPED;
    default: return SDL_ORIENTATION_PORTRAIT;
    }
}

EM_BOOL onDeviceMotion(int, const EmscriptenDeviceMotionEvent* e, void* user) {
    const float ms2[3] = {static_cast<float>(e->accelerationIncludingGravityX),
                          static_cast<float>(e->accelerationIncludingGravityY),
                          static_cast<float>(e->accelerationIncludingGravityZ)};
    if (!std::isfinite(ms2[0]) || !std::isfinite(ms2[1]) || !std::isfinite(ms2[2])) return EM_FALSE;
    // Desktop browsers send the event with empty readings (Emscripten 3.1.6 fills its
    // supported-fields word wrongly, so it cannot tell): a reading without gravity in it is none.
    if (ms2[0] * ms2[0] + ms2[1] * ms2[1] + ms2[2] * ms2[2] < kLeastGravity * kLeastGravity) return EM_FALSE;
    auto* self = static_cast<SdlDeviceInput*>(user);
    self->noteAccelerometer(kBrowserMotion);
    // The screen turns without a display event reaching SDL in a page: ask for every reading.
    InputState::get().setAcceleration(accelerationFromSensor(ms2, orientationOfAngle(web::screenAngle())));
    return EM_FALSE;
}
#endif

} // namespace

glm::vec3 tiltOf(float x) {
    x = std::isnan(x) ? 0.f : std::clamp(x, -1.f, 1.f);
    return glm::vec3(x, 0.f, -std::sqrt(std::max(0.f, 1.f - x * x)));
}

glm::vec3 accelerationFromSensor(const float ms2[3], SDL_DisplayOrientation orientation) {
    // SDL reports the push that holds the device up; the game reads the pull of gravity, in g.
    const glm::vec3 d = -glm::vec3(ms2[0], ms2[1], ms2[2]) / SDL_STANDARD_GRAVITY;
    switch (orientation) {
    case SDL_ORIENTATION_LANDSCAPE: return glm::vec3(-d.y, d.x, d.z);        // turned with its right side up
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return glm::vec3(d.y, -d.x, d.z); // left side up
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return glm::vec3(-d.x, -d.y, d.z);
    default: return d;
    }
}

SdlDeviceInput::~SdlDeviceInput() { close(); }

void SdlDeviceInput::open() {
    if (opened_) return;
    // Touches are this class's; SDL's own copies of them as mouse clicks (and of clicks as touches)
    // would press every button twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#ifdef __EMSCRIPTEN__
    // The page's motion events do not depend on SDL's services.
    emscripten_set_devicemotion_callback(this, EM_FALSE, onDeviceMotion);
#endif
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::info(std::string("No tilt sensors or game controllers: ") + SDL_GetError());
        return;
    }
    opened_ = true;
    orientation_ = SDL_GetDisplayOrientation(0);
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* s = SDL_SensorOpen(i)) noteAccelerometer(SDL_SensorGetInstanceID(s), s);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) controllerAdded(i);
    }
}

void SdlDeviceInput::close() {
#ifdef __EMSCRIPTEN__
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
#endif
    for (const Accelerometer& a : accelerometers_) {
        if (a.sensor) SDL_SensorClose(a.sensor);
    }
    for (const Controller& c : controllers_) {
        if (c.pad) SDL_GameControllerClose(c.pad);
    }
    accelerometers_.clear();
    controllers_.clear();
    publishTiltSource();
    if (opened_) SDL_QuitSubSystem(kSubsystems);
    opened_ = false;
}

void SdlDeviceInput::noteAccelerometer(SDL_SensorID id, SDL_Sensor* sensor) {
    for (const Accelerometer& a : accelerometers_) {
        if (a.id == id) return;
    }
    accelerometers_.push_back({id, sensor});
    publishTiltSource();
}

void SdlDeviceInput::noteController(SDL_JoystickID id, SDL_GameController* pad) {
    for (const Controller& c : controllers_) {
        if (c.id == id) {
            // SDL counts opens; the one this class already holds is enough.
            if (pad) SDL_GameControllerClose(pad);
            return;
        }
    }
    controllers_.push_back({id, pad});
    publishTiltSource();
}

void SdlDeviceInput::publishTiltSource() const { InputState::get().setTiltSource(tiltSource()); }

SdlDeviceInput::TiltSource SdlDeviceInput::tiltSource() const {
    if (!accelerometers_.empty()) return TiltSource::Accelerometer;
    if (!controllers_.empty()) return TiltSource::Controller;
    return TiltSource::Keys;
}

void SdlDeviceInput::controllerAdded(int deviceIndex) {
    if (!opened_) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        noteController(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)), pad);
    }
}

void SdlDeviceInput::controllerRemoved(SDL_JoystickID id) {
    const bool wasSource = tiltSource() == TiltSource::Controller && !controllers_.empty() && controllers_.front().id == id;
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (it->id != id) continue;
        if (it->pad) SDL_GameControllerClose(it->pad);
        controllers_.erase(it);
        break;
    }
    publishTiltSource();
    // A stick held over when its controller went would otherwise steer on by itself.
    if (wasSource) levelTilt();
}

void SdlDeviceInput::levelTilt() {
    keysTilt_ = 0.f;
    InputState::get().setAcceleration(tiltOf(0.f));
}

void SdlDeviceInput::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_FINGERDOWN: fingerDown(e.tfinger); break;
    case SDL_FINGERUP: fingerUp(e.tfinger); break;
    case SDL_FINGERMOTION: fingerMotion(e.tfinger); break;
    case SDL_SENSORUPDATE:
        // Only the first accelerometer steers; a second one (a controller's) would fight it.
        if (!accelerometers_.empty() && e.sensor.which == accelerometers_.front().id) {
            InputState::get().setAcceleration(accelerationFromSensor(e.sensor.data, orientation_));
        }
        break;
    case SDL_CONTROLLERDEVICEADDED: controllerAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: controllerRemoved(e.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION:
        if (tiltSource() == TiltSource::Controller && e.caxis.which == controllers_.front().id &&
            e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            InputState::get().setAcceleration(tiltOf(stickValue(e.caxis.value)));
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: noteKey(e.key); break;
    case SDL_DISPLAYEVENT:
        if (e.display.event == SDL_DISPLAYEVENT_ORIENTATION && e.display.display == 0) {
            orientation_ = static_cast<SDL_DisplayOrientation>(e.display.data1);
        }
        break;
    default: break;
    }
}

namespace {
// Finger positions run 0 … 1 across the window, top down; the game's pointer is in pixels, bottom up.
glm::vec2 pixelsOf(const SDL_TouchFingerEvent& e) {
    const glm::vec2 size = Screen::size();
    return glm::vec2(std::clamp(e.x, 0.f, 1.f) * size.x, (1.f - std::clamp(e.y, 0.f, 1.f)) * size.y);
}
} // namespace

const SdlDeviceInput::Finger* SdlDeviceInput::findFinger(const SDL_TouchFingerEvent& e) const {
    for (const Finger& f : fingers_) {
        if (f.touch == e.touchId && f.finger == e.fingerId) return &f;
    }
    return nullptr;
}

void SdlDeviceInput::fingerDown(const SDL_TouchFingerEvent& e) {
    const Finger* known = findFinger(e);
    int id = known ? known->id : 0;
    if (!known) {
        // The lowest free number: a phone's fingers stay 0 to 9, however many touches came before.
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
        fingers_.push_back({e.touchId, e.fingerId, id});
    }
    InputState::get().setTouch(id, pixelsOf(e), true);
}

void SdlDeviceInput::fingerUp(const SDL_TouchFingerEvent& e) {
    const Finger* f = findFinger(e);
    if (!f) return; // lifted twice: events lost on the way
    InputState::get().setTouch(f->id, pixelsOf(e), false);
    std::erase_if(fingers_, [&](const Finger& g) { return g.touch == e.touchId && g.finger == e.fingerId; });
}

void SdlDeviceInput::fingerMotion(const SDL_TouchFingerEvent& e) {
    if (const Finger* f = findFinger(e)) InputState::get().setTouch(f->id, pixelsOf(e), true);
}

void SdlDeviceInput::noteKey(const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    const bool down = e.type == SDL_KEYDOWN;
    switch (e.keysym.sym) {
    case SDLK_a: keyA_ = down; break;
    case SDLK_d: keyD_ = down; break;
    case SDLK_LEFT: keyLeft_ = down; break;
    case SDLK_RIGHT: keyRight_ = down; break;
    default: break;
    }
}

void SdlDeviceInput::step() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // A stall (a dragged window, a debugger) counts as one short step, as the frame loop does.
    const float dt = lastStep_ == 0 ? 0.f : static_cast<float>(std::clamp(static_cast<double>(now - lastStep_) / freq, 0.0, 0.1));
    lastStep_ = now;
    step(dt);
}

void SdlDeviceInput::step(float dt) {
    InputState& in = InputState::get();
    if (tiltSource() != TiltSource::Keys) return;
    // Both ways held cancel out, as they do for the keyboard axis.
    const bool left = keyA_ || keyLeft_;
    const bool right = keyD_ || keyRight_;
    const float target = (right ? 1.f : 0.f) - (left ? 1.f : 0.f);
    if (target == 0.f && keysTilt_ == 0.f) return;
    keysTilt_ = smoothAxis(keysTilt_, target, dt, kKeysTilt);
    in.setAcceleration(tiltOf(keysTilt_));
}

} // namespace rw
