// The run's panels beyond the HUD: the settings panel's sound switch, and the pause panel's local
// board of the longest runs.
#include "RunSceneFixture.h"

#include "platform/ui/Toggle.h"
#include "runui/BestRuns.h"
#include "state/Keys.h"

#include <vector>

namespace rw::test {
namespace {

class RunPanels : public RunScene {
protected:
    Kel_IngameUiControl* startedRun() {
        Kel_IngameUiControl* ui = openRun();
        run()->isGameStarted = true;
        ui->HudMenu->setActive(true);
        return ui;
    }
    static bool heard() { return sound()->thisListner->enabled(); }
    static void click(const std::string& name) {
        ASSERT_TRUE(ui::pointerDownOn(name).ok) << name;
        ASSERT_TRUE(ui::pointerUpOn(name).ok) << name;
    }
    static bool soundSwitchOn() { return object("SoundToggle")->getComponent<Toggle>()->isOn(); }
};

// The panels hold the game silent while they are open; what the game sounds like afterwards is the
// sound switch's choice, however often the player pauses.
TEST_F(RunPanels, TheSoundSwitchMutesAndUnmutesTheRunAndThePanelsKeepToIt) {
    startedRun();
    ASSERT_TRUE(heard());
    press("Pause");
    EXPECT_FALSE(heard());
    press("Resume");
    EXPECT_TRUE(heard()) << "a run whose switch was never touched";

    press("Setting");
    EXPECT_FALSE(heard());
    ASSERT_TRUE(soundSwitchOn());
    click("SoundToggle");
    EXPECT_FALSE(soundSwitchOn());
    EXPECT_FALSE(heard());
    press("Resume");
    EXPECT_FALSE(heard()) << "switched off in the settings, loud again after them";
    for (const char* panel : {"Pause", "Setting"}) {
        press(panel);
        EXPECT_FALSE(heard()) << panel;
        press("Resume");
        EXPECT_FALSE(heard()) << "after " << panel;
    }

    press("Setting");
    click("SoundToggle");
    EXPECT_TRUE(soundSwitchOn());
    EXPECT_TRUE(heard()) << "switching sound on is heard at once";
    press("Resume");
    EXPECT_TRUE(heard());
    EXPECT_TRUE(shown("BGSound"));
}

TEST_F(RunPanels, TheBoardKeepsTheFiveLongestRunsLongestFirst) {
    for (int metres : {120, 480, 60, 480, 300, 10, 700}) BestRuns::record(metres);
    EXPECT_EQ(BestRuns::read(), (std::vector<int>{700, 480, 480, 300, 120}));
    EXPECT_EQ(Settings::getInt(Keys::BestRun(1)), 700);
    EXPECT_EQ(Settings::getInt(Keys::BestRun(5)), 120);
    EXPECT_FALSE(Settings::hasKey(Keys::BestRun(6)));
    // A store edited by hand, places out of order and one missing, still reads best first.
    Settings::deleteAll();
    Settings::setInt(Keys::BestRun(1), 5);
    Settings::setInt(Keys::BestRun(4), 90);
    EXPECT_EQ(BestRuns::read(), (std::vector<int>{90, 5}));
    BestRuns::record(40);
    EXPECT_EQ(BestRuns::read(), (std::vector<int>{90, 40, 5}));
    EXPECT_FALSE(Settings::hasKey(Keys::BestRun(4)));
}

// Each run goes on the board once, when it ends; the pause panel's "LEADERBOARD" shows the board in
// its place, and its close button or the back key goes back to the pause panel.
TEST_F(RunPanels, EndedRunsShowOnTheBoardFromThePausePanel) {
    for (int metres : {0, 250, 90}) {
        Kel_IngameUiControl* ui = startedRun();
        ui->distanceCount = static_cast<float>(metres);
        frames(1, kDt);
        ui->GameEnd();
        ui->GameEnd();
        seconds(0.6);
        ASSERT_TRUE(shown("GameEndMenu"));
        ui->OnButtonClick("TestEndScreen"); // shown again, not recorded again
    }
    EXPECT_EQ(BestRuns::read(), (std::vector<int>{250, 90, 0}));

    startedRun();
    EXPECT_EQ(BestRuns::read().size(), 3u) << "a run that has not ended is not on the board";
    press("Pause");
    press("FbLike");
    EXPECT_TRUE(shown("LeaderboardPanel"));
    EXPECT_FALSE(shown("PauseMenu"));
    const std::vector<std::string> rows = {text("BestRun1"), text("BestRun2"), text("BestRun3"), text("BestRun4"),
                                           text("BestRun5")};
    EXPECT_EQ(rows, (std::vector<std::string>{"1.   250 m", "2.   90 m", "3.   0 m", "4.   -", "5.   -"}));
    press("Close");
    EXPECT_FALSE(shown("LeaderboardPanel"));
    EXPECT_TRUE(shown("PauseMenu"));

    press("FbLike");
    tapBack();
    EXPECT_FALSE(shown("LeaderboardPanel"));
    EXPECT_TRUE(shown("PauseMenu")) << "the back key closed the board and resumed in one go";
    tapBack();
    EXPECT_TRUE(shown("HudMenu"));
}

} // namespace
} // namespace rw::test
