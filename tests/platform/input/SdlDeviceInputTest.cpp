// The window's device input fed with made-up SDL events, so no sensor, controller or touch screen
// is needed: what a device would send, and what the game then reads.
#include "EngineTest.h"

#include "platform/input/Input.h"
#include "platform/input/sdl/SdlDeviceInput.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace rw::test {
namespace {

// 1/64 s steps keep the 3 g-per-second easing exact in binary.
constexpr float kDt = 1.f / 64.f;
constexpr float kStep = 3.f / 64.f;

SDL_Event key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event stick(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event sensor(SDL_SensorID id, float x, float y, float z) {
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    e.sensor.which = id;
    e.sensor.data[0] = x;
    e.sensor.data[1] = y;
    e.sensor.data[2] = z;
    return e;
}

SDL_Event controllerGone(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

class DeviceInput : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto& s = World::get().systems();
        if (std::find(s.begin(), s.end(), &InputState::get()) == s.end()) World::get().addSystem(&InputState::get());
        Screen::setSize(1000, 500);
    }
    void TearDown() override {
        Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        EngineTest::TearDown();
    }
    // One frame as the window runs it: the events, the device step, then the game's frame.
    void frame(std::initializer_list<SDL_Event> events = {}) {
        for (const SDL_Event& e : events) devices.handleEvent(e);
        devices.step(kDt);
        frames(1, kDt);
    }
    static float tiltX() { return Input::acceleration().x; }

    SdlDeviceInput devices;
};

TEST_F(DeviceInput, AAndDEaseTheTiltTowardOneGAndBackToLevel) {
    ASSERT_EQ(devices.tiltSource(), SdlDeviceInput::TiltSource::Keys);
    frame({key(SDLK_d, true)});
    EXPECT_FLOAT_EQ(tiltX(), kStep);
    for (int i = 0; i < 9; ++i) frame({key(SDLK_d, true, /*repeat*/ true)});
    EXPECT_FLOAT_EQ(tiltX(), 10 * kStep);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(tiltX(), 1.f);
    // A tilted phone: what leaves x is still gravity, in z.
    EXPECT_FLOAT_EQ(glm::length(Input::acceleration()), 1.f);

    frame({key(SDLK_d, false)});
    EXPECT_FLOAT_EQ(tiltX(), 1.f - kStep);
    // Reversing starts again from level, like the keyboard axis.
    frame({key(SDLK_a, true)});
    EXPECT_FLOAT_EQ(tiltX(), -kStep);
    // Both held cancel out and the tilt settles back.
    frame({key(SDLK_d, true)});
    EXPECT_FLOAT_EQ(tiltX(), 0.f);
    frame({key(SDLK_a, false), key(SDLK_d, false)});
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.f, 0.f, -1.f));
}

// The default layout tilts; on a keyboard the arrows are what a player reaches for first.
TEST_F(DeviceInput, ArrowKeysTiltLikeAAndDAndAScriptedTiltIsLeftAlone) {
    frame({key(SDLK_LEFT, true)});
    EXPECT_FLOAT_EQ(tiltX(), -kStep);
    frame({key(SDLK_RIGHT, true)}); // both ways held cancel out
    EXPECT_FLOAT_EQ(tiltX(), 0.f);
    frame({key(SDLK_LEFT, false)});
    EXPECT_FLOAT_EQ(tiltX(), kStep);
    // An arrow and the other way's letter cancel out as well.
    frame({key(SDLK_a, true)});
    EXPECT_FLOAT_EQ(tiltX(), 0.f);
    frame({key(SDLK_a, false), key(SDLK_RIGHT, false)});
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.f, 0.f, -1.f));
    // A tilt set from elsewhere (a script) stays until a key moves it.
    InputState::get().setAcceleration(glm::vec3(0.4f, 0.f, -0.9f));
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.4f, 0.f, -0.9f));
}

TEST_F(DeviceInput, TiltComesFromTheAccelerometerElseTheStickElseTheKeys) {
    devices.noteController(5);
    ASSERT_EQ(devices.tiltSource(), SdlDeviceInput::TiltSource::Controller);
    // Half the stick's travel past its dead zone.
    const Sint16 half = static_cast<Sint16>(32767.f * (0.12f + 0.88f * 0.5f));
    frame({key(SDLK_d, true), stick(5, SDL_CONTROLLER_AXIS_LEFTY, 30000), stick(7, SDL_CONTROLLER_AXIS_LEFTX, 30000)});
    EXPECT_EQ(tiltX(), 0.f) << "keys, the other axis or an unknown controller moved the tilt";
    frame({stick(5, SDL_CONTROLLER_AXIS_LEFTX, half)});
    EXPECT_NEAR(tiltX(), 0.5f, 1e-3f);
    frame({stick(5, SDL_CONTROLLER_AXIS_LEFTX, -32768)});
    EXPECT_EQ(tiltX(), -1.f);
    frame({stick(5, SDL_CONTROLLER_AXIS_LEFTX, 2000)});
    EXPECT_EQ(tiltX(), 0.f) << "inside the dead zone";

    devices.noteAccelerometer(9);
    ASSERT_EQ(devices.tiltSource(), SdlDeviceInput::TiltSource::Accelerometer);
    const float g = SDL_STANDARD_GRAVITY;
    frame({stick(5, SDL_CONTROLLER_AXIS_LEFTX, 32767), sensor(9, -0.6f * g, 0.f, 0.8f * g), sensor(4, 5.f, 5.f, 5.f)});
    EXPECT_NEAR(tiltX(), 0.6f, 1e-6f);
    EXPECT_NEAR(Input::acceleration().z, -0.8f, 1e-6f);

}

TEST_F(DeviceInput, AControllerThatGoesLeavesTheTiltLevelAndTheKeysTakeOver) {
    devices.noteController(5);
    devices.noteController(6);
    frame({stick(5, SDL_CONTROLLER_AXIS_LEFTX, 32767)});
    ASSERT_EQ(tiltX(), 1.f);
    // The second controller going changes nothing.
    frame({controllerGone(6)});
    EXPECT_EQ(tiltX(), 1.f);
    frame({controllerGone(5)});
    EXPECT_EQ(devices.tiltSource(), SdlDeviceInput::TiltSource::Keys);
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.f, 0.f, -1.f));
    frame({key(SDLK_a, true)});
    EXPECT_FLOAT_EQ(tiltX(), -kStep);
}

// Phones are played in landscape; the sensor keeps its portrait axes whichever way the screen turns.
TEST(SensorReading, ComesInGravityAlongTheScreensAxes) {
    const float g = SDL_STANDARD_GRAVITY;
    // Lying flat, face up: SDL reads the table's push up the screen's normal.
    const float flat[3] = {0.f, 0.f, g};
    // Held upright in portrait and rolled right by 30 degrees.
    const float portraitRolledRight[3] = {-0.5f * g, 0.866f * g, 0.f};
    // Held in landscape (right side up, so the device's +x points up the screen), rolled right.
    const float landscapeRolledRight[3] = {0.866f * g, 0.5f * g, 0.f};
    struct Case {
        const char* what;
        const float* reading;
        SDL_DisplayOrientation orientation;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"flat", flat, SDL_ORIENTATION_UNKNOWN, {0.f, 0.f, -1.f}},
        {"flat in landscape", flat, SDL_ORIENTATION_LANDSCAPE, {0.f, 0.f, -1.f}},
        {"portrait, rolled right", portraitRolledRight, SDL_ORIENTATION_PORTRAIT, {0.5f, -0.866f, 0.f}},
        {"portrait upside down", portraitRolledRight, SDL_ORIENTATION_PORTRAIT_FLIPPED, {-0.5f, 0.866f, 0.f}},
        {"landscape, rolled right", landscapeRolledRight, SDL_ORIENTATION_LANDSCAPE, {0.5f, -0.866f, 0.f}},
        {"landscape the other way round", landscapeRolledRight, SDL_ORIENTATION_LANDSCAPE_FLIPPED, {-0.5f, 0.866f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 a = accelerationFromSensor(c.reading, c.orientation);
        EXPECT_NEAR(a.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(a.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(a.z, c.expected.z, 1e-4f);
    }
}

std::vector<std::pair<int, TouchPhase>> touchPhases() {
    std::vector<std::pair<int, TouchPhase>> out;
    for (const Touch& t : Input::touches()) out.emplace_back(t.id, t.phase);
    return out;
}

// Every finger is a touch of its own, numbered by the lowest number free; the first one down is
// also the pointer, so code written for a mouse works on a phone.
TEST_F(DeviceInput, EveryFingerIsATouchAndTheFirstOneIsThePointer) {
    using P = TouchPhase;
    frame({finger(SDL_FINGERDOWN, 71, 0.25f, 0.2f)});
    EXPECT_EQ(touchPhases(), (std::vector<std::pair<int, P>>{{0, P::Began}}));
    EXPECT_EQ(Input::touches()[0].position, glm::vec2(250.f, 400.f)); // pixels, from the bottom
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerIsTouch());
    frame({finger(SDL_FINGERDOWN, 72, 0.9f, 0.9f), finger(SDL_FINGERMOTION, 72, 0.8f, 0.75f)});
    EXPECT_EQ(touchPhases(), (std::vector<std::pair<int, P>>{{0, P::Stationary}, {1, P::Began}}));
    EXPECT_EQ(Input::touches()[1].position, glm::vec2(800.f, 125.f));
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(250.f, 400.f)) << "a second finger took the pointer";
    frame({finger(SDL_FINGERMOTION, 71, 0.5f, 0.5f)});
    EXPECT_EQ(touchPhases(), (std::vector<std::pair<int, P>>{{0, P::Moved}, {1, P::Stationary}}));
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(500.f, 250.f));
    // The pointer ends with its finger, whatever else is still down; the next finger to land takes
    // it, and the number the first one freed.
    frame({finger(SDL_FINGERUP, 71, 0.5f, 0.5f)});
    EXPECT_EQ(touchPhases(), (std::vector<std::pair<int, P>>{{0, P::Ended}, {1, P::Stationary}}));
    EXPECT_TRUE(Input::pointerUp());
    frame({finger(SDL_FINGERMOTION, 72, 0.1f, 0.1f)});
    EXPECT_EQ(touchPhases(), (std::vector<std::pair<int, P>>{{1, P::Moved}}));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::pointerHeld());
    frame({finger(SDL_FINGERDOWN, 73, 0.3f, 0.3f)});
    EXPECT_EQ(touchPhases(), (std::vector<std::pair<int, P>>{{1, P::Stationary}, {0, P::Began}}));
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(300.f, 350.f));
    // A finger lifted twice (events lost on the way) ends once.
    frame({finger(SDL_FINGERUP, 72, 0.1f, 0.1f), finger(SDL_FINGERUP, 73, 0.3f, 0.3f), finger(SDL_FINGERUP, 73, 0.3f, 0.3f)});
    EXPECT_EQ(touchPhases(), (std::vector<std::pair<int, P>>{{1, P::Ended}, {0, P::Ended}}));
    EXPECT_TRUE(Input::pointerUp());
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DeviceInput, ATapBetweenTwoFramesStillPressesAndReleases) {
    frame({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_TRUE(Input::pointerDown());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    frame();
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_EQ(Input::touchCount(), 0) << "a finger that lifted is no longer on the screen";
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    frame();
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_TRUE(Input::touches().empty());
    // The next press is its own again.
    frame({finger(SDL_FINGERDOWN, 2, 0.2f, 0.5f)});
    EXPECT_TRUE(Input::pointerDown());
    frame({finger(SDL_FINGERUP, 2, 0.2f, 0.5f)});
    EXPECT_TRUE(Input::pointerUp());
}

TEST_F(DeviceInput, TheInputStateKnowsWhereTiltComesFrom) {
    EXPECT_EQ(Input::tiltSource(), TiltSource::Keys);
    devices.noteController(5);
    EXPECT_EQ(Input::tiltSource(), TiltSource::Controller);
    devices.noteAccelerometer(9);
    EXPECT_EQ(Input::tiltSource(), TiltSource::Accelerometer);
    devices.close();
    EXPECT_EQ(Input::tiltSource(), TiltSource::Keys);
}

} // namespace
} // namespace rw::test
