/*
 * Drives the smoothed horizontal axis by setting key states, running frames of known length and
 * comparing the value with a count of steps. Keys set a raw target of -1, 0 or 1 and the smoothed
 * value moves toward it at 3 units per second. The last tests call the smoothing function directly
 * and check the one-frame edges of the back key.
 */
#include "EngineTest.h"

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace rw::test {
namespace {

class Axis : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto& s = World::get().systems();
        // Registered only when absent, so a world that already holds the input state does not get
        // it twice.
        if (std::find(s.begin(), s.end(), &InputState::get()) == s.end()) World::get().addSystem(&InputState::get());
    }
    static void hold(Key k, bool down) { InputState::get().setKey(k, down); }
    static float h() { return Input::getAxis("Horizontal"); }
};

// 1/64 s frames keep the 3-units-per-second steps exact in binary.
constexpr double kDt = 1.0 / 64.0;
// 0.046875 per frame; full deflection takes 22 frames, the last one cut short.
constexpr float kStep = 3.f / 64.f;

TEST_F(Axis, HeldKeyRampsAtThreeUnitsPerSecondAndStopsAtOne) {
    hold(Key::Right, true);
    frames(1, kDt);
    EXPECT_FLOAT_EQ(h(), kStep);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1.f);
    frames(9, kDt);
    EXPECT_FLOAT_EQ(h(), 10 * kStep);
    // 40 frames would add up to 1.875, so the exact 1 shows the clamp.
    frames(30, kDt);
    EXPECT_EQ(h(), 1.f);
}

TEST_F(Axis, ReleasedKeyFallsBackToZeroWithoutOvershoot) {
    hold(Key::D, true);
    frames(64, kDt);
    ASSERT_EQ(h(), 1.f);
    hold(Key::D, false);
    frames(1, kDt);
    EXPECT_FLOAT_EQ(h(), 1.f - kStep);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.f);
    // With the frame above that is 41 steps, or 1.92 units down from 1; without a stop at zero the
    // value would go negative.
    frames(40, kDt);
    EXPECT_EQ(h(), 0.f);
}

TEST_F(Axis, ReversingSnapsThroughZeroFirst) {
    hold(Key::Right, true);
    frames(64, kDt);
    hold(Key::Right, false);
    hold(Key::A, true);
    frames(1, kDt);
    EXPECT_FLOAT_EQ(h(), -kStep); // not 1 - step: the old direction is dropped at once
    frames(63, kDt);
    EXPECT_EQ(h(), -1.f);
}

TEST_F(Axis, OppositeKeysTogetherCancelOut) {
    hold(Key::Left, true);
    frames(16, kDt);
    ASSERT_FLOAT_EQ(h(), -16 * kStep);
    hold(Key::D, true);
    frames(1, kDt);
    EXPECT_FLOAT_EQ(h(), -15 * kStep); // gravity toward 0, not a snap
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.f);
}

TEST_F(Axis, FollowsUnscaledTimeSoAPausedGameSeesKeysLetGo) {
    // At time scale 0 scaled time stands still, so a ramp driven by it would stay at 0.
    Time::setTimeScale(0.f);
    hold(Key::Left, true);
    frames(4, kDt);
    EXPECT_FLOAT_EQ(h(), -4 * kStep);
}

TEST_F(Axis, UnknownAxisReadsZeroAndIsReportedOnce) {
    hold(Key::Right, true);
    frames(5, kDt);
    EXPECT_EQ(Input::getAxis("Vertical"), 0.f);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 0.f);
    // Both reads above name the same unknown axis and share a single error line.
    const auto errors = std::count_if(Log::lines().begin(), Log::lines().end(),
                                      [](const LogLine& l) { return l.level == LogLevel::Error; });
    EXPECT_EQ(errors, 1);
}

TEST_F(Axis, SmoothingStepHandlesLongFramesAndNegativeTime) {
    EXPECT_EQ(smoothAxis(0.2f, 1.f, 10.f), 1.f);
    EXPECT_EQ(smoothAxis(-0.2f, 0.f, 10.f), 0.f);
    EXPECT_EQ(smoothAxis(0.5f, -1.f, -1.f), 0.f); // the snap still applies, the step does not
    AxisSmoothing noSnap;
    noSnap.snap = false;
    // Without the snap it eases down from where it was: 0.5 - 3 * 0.1 = 0.2.
    EXPECT_FLOAT_EQ(smoothAxis(0.5f, -1.f, 0.1f, noSnap), 0.2f);
}

TEST_F(Axis, BackKeyReportsItsReleaseOnce) {
    InputState::get().setKey(Key::Escape, true);
    frames(1);
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_FALSE(Input::backKeyUp());
    InputState::get().setKey(Key::Escape, false);
    frames(1);
    EXPECT_TRUE(Input::backKeyUp());
    // The release shows for one frame and is gone on the next, with the key still up.
    frames(1);
    EXPECT_FALSE(Input::backKeyUp());
    InputState::get().tapKey(Key::Escape); // down for one frame, up the next
    frames(1);
    EXPECT_FALSE(Input::backKeyUp());
    frames(1);
    EXPECT_TRUE(Input::backKeyUp());
}

} // namespace
} // namespace rw::test
