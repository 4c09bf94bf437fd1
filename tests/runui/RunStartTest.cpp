#include "RunSceneFixture.h"

#include "state/Keys.h"

#include <climits>

namespace rw::test {
namespace {

class RunStart : public RunScene {};

// 160 frames of 1/64 s are 2.5 s; the starters start in the scene's first frame.
constexpr int kOpeningFrames = 160;

TEST_F(RunStart, NewPlayerSeesTheHintsForTwoAndAHalfSecondsInEachOfTheFirstRuns) {
    for (int runNumber = 1; runNumber <= 6; ++runNumber) {
        SCOPED_TRACE(runNumber);
        openRun();
        EXPECT_EQ(Settings::getInt(Keys::Infocount), runNumber);
        frames(kOpeningFrames - 1, kDt);
        EXPECT_FALSE(run()->isGameStarted);
        EXPECT_FALSE(shown("HudMenu"));
        EXPECT_TRUE(shown("TutorialInfo"));
        frames(1, kDt);
        EXPECT_TRUE(run()->isGameStarted);
        EXPECT_TRUE(shown("HudMenu"));
        EXPECT_FALSE(shown("TutorialInfo"));
    }
}

TEST_F(RunStart, SeasonedPlayerStartsAtOnceAndTheLateStarterChangesNothing) {
    Settings::setInt(Keys::Infocount, 6);
    openRun();
    EXPECT_TRUE(run()->isGameStarted);
    EXPECT_TRUE(shown("HudMenu"));
    EXPECT_FALSE(shown("TutorialInfo"));
    EXPECT_EQ(Settings::getInt(Keys::Infocount), 7); // counted even though its panel went at once
    press("Pause");
    frames(kOpeningFrames + 4, kDt);
    // Time stands still while paused, so the starter's call is still to come; resume and let it run.
    press("Resume");
    frames(kOpeningFrames + 4, kDt);
    EXPECT_TRUE(run()->isGameStarted);
    EXPECT_FALSE(shown("TutorialInfo"));
    EXPECT_TRUE(shown("HudMenu"));
}

TEST_F(RunStart, RunCountStopsAtTheTopOfItsRange) {
    Settings::setInt(Keys::Infocount, INT_MAX);
    openRun();
    EXPECT_EQ(Settings::getInt(Keys::Infocount), INT_MAX);
    EXPECT_TRUE(run()->isGameStarted);
}

TEST_F(RunStart, SequencerSwapsItsTwoHintsExactlyOnce) {
    openRun();
    EXPECT_TRUE(shown("HintSteer"));
    EXPECT_FALSE(shown("HintFire"));
    frames(kOpeningFrames - 1, kDt);
    GameObject* info = GameObject::find("TutorialInfo");
    ASSERT_NE(info, nullptr);
    frames(1, kDt);
    // The swap and the panel's hiding fall due together; bring the panel back to look inside.
    info->setActive(true);
    EXPECT_FALSE(shown("HintSteer"));
    EXPECT_TRUE(shown("HintFire"));
    GameObject* steer = nullptr;
    for (const auto& ch : info->children()) {
        if (ch->name() == "HintSteer") steer = ch.get();
    }
    ASSERT_NE(steer, nullptr);
    steer->setActive(true);
    frames(2 * kOpeningFrames, kDt);
    EXPECT_TRUE(steer->activeSelf()); // no second swap
}

} // namespace
} // namespace rw::test
