// Whole runs of the GamePlay scene, driven through the program as a player would drive them.
#include "ScenarioSupport.h"

#include "content/tuning/VehicleTuning.h"

#include <glm/glm.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace rw::test::scenario {
namespace {

const std::string kHud = "HudCanvas/HudMenu";
const std::string kTilt = kHud + "/TiltLayout";
const std::string kButtons = kHud + "/ButtonLayout";
const std::string kInfo = "HudCanvas/InformationPanel/TutorialInfo";
const std::string kPause = "HudCanvas/PauseMenu";
const std::string kSettings = "HudCanvas/SettingPanel";
const std::string kGameEnd = "HudCanvas/GameEndMenu";
const std::string kDistance = kHud + "/TopBar/DistanceText";
const std::string kNitrousTilt = kTilt + "/NitrousCountTiltBadge/NitrousCountTilt";

glm::vec3 playerPosition(const nlohmann::json& s) {
    const nlohmann::json* car = firstTagged(s, "Player");
    if (!car) {
        ADD_FAILURE() << "no vehicle in the snapshot of frame " << s.value("frame", -1L);
        return glm::vec3(NAN);
    }
    const auto& p = (*car)["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// The tilt layout, the biggest vehicle, a 3 g shake to the right all the way: it starts on time,
// spawns nothing before that, stays pinned at its lane limit and runs into the first wreck in the
// right-hand lane (every location-0 traffic template has one there).
TEST(RunScenario, TiltRunStartsOnTimeHoldsItsLimitAndEndsInTraffic) {
    Scenario sc("tilt-run");
    // 1/64 s frames: the 2.5 s opening is 160 frames and the 0.5 s delay 32, exactly.
    const std::vector<std::string> args{"--dt", "0.015625"};
    const std::string prefix = "delete-all\n"
                               "set VehicleIndex int 9\n"
                               "load GamePlay\n"
                               "tilt 3\n"
                               "frames 160\n";
    std::ostringstream first;
    first << prefix << "dump " << sc.dumpPath("before") << "\n"
          << "frames 1\ndump " << sc.dumpPath("start") << "\n"
          << "frames 1\ndump " << sc.dumpPath("first") << "\n"
          << "wait 0.5\ndump " << sc.dumpPath("held1") << "\n"
          << "wait 0.5\ndump " << sc.dumpPath("held2") << "\n"
          << "wait 1\ndump " << sc.dumpPath("end") << "\n";
    ASSERT_EQ(sc.run(first.str(), args), 0) << sc.errors();

    const auto before = sc.dump("before");
    EXPECT_FALSE(activeAt(before, kHud));
    EXPECT_TRUE(activeAt(before, kInfo));
    EXPECT_EQ(countTagged(before, "EnemyCars"), 0);
    EXPECT_EQ(countTagged(before, "Zombie"), 0);

    // The run starts in this frame, after the frame's spawn check: still nothing on the road.
    const auto start = sc.dump("start");
    EXPECT_TRUE(activeAt(start, kHud));
    EXPECT_FALSE(activeAt(start, kInfo));
    EXPECT_TRUE(activeAt(start, kTilt));
    EXPECT_FALSE(activeAt(start, kButtons));
    EXPECT_EQ(countTagged(start, "EnemyCars"), 0);
    // The vehicle drove during the opening, so the first spawn check of the run places traffic.
    EXPECT_GT(countTagged(sc.dump("first"), "EnemyCars"), 0);

    const content::tuning::VehicleSpec& v = content::tuning::kVehicles[9];
    // Held at the limit itself, not a step's sideways travel past it (3 g would carry it
    // 3 * steerAngle * turnSpeed * 0.02 further each step).
    const glm::vec3 held1 = playerPosition(sc.dump("held1"));
    const glm::vec3 held2 = playerPosition(sc.dump("held2"));
    for (const glm::vec3& held : {held1, held2}) {
        EXPECT_NEAR(held.x, v.laneLimit, 1e-3f);
    }
    EXPECT_GT(held2.z, held1.z);

    const long crash = firstSound(sc.dump("end"), "crash");
    ASSERT_GT(crash, sc.dump("held2")["frame"].get<long>()) << "the vehicle crashed before its hold was checked";

    // The same run again (same seed, same input), looked at frame by frame where the run ends and
    // where its panel appears, then the back key.
    std::ostringstream second;
    std::vector<int> looked;
    second << prefix << "frames " << (crash - 160) << "\n";
    for (int i = 0; i <= 36; ++i) {
        if (i <= 3 || i >= 31) {
            second << "dump " << sc.dumpPath("f" + std::to_string(i)) << "\n";
            looked.push_back(i);
        }
        second << "frames 1\n";
    }
    second << "key tap Escape\nwait 0.5\ndump " << sc.dumpPath("menu") << "\n";
    ASSERT_EQ(sc.run(second.str(), args), 0) << sc.errors();

    long ended = -1, shownAt = -1;
    double endedTime = 0, shownTime = 0;
    for (int i : looked) {
        const auto f = sc.dump("f" + std::to_string(i));
        if (ended < 0 && !activeAt(f, kHud)) {
            ended = f["frame"];
            endedTime = f["time"];
        }
        if (shownAt < 0 && activeAt(f, kGameEnd)) {
            shownAt = f["frame"];
            shownTime = f["time"];
        }
    }
    ASSERT_GE(ended, crash);
    EXPECT_LE(ended, crash + 2); // the death step is the next physics step
    ASSERT_GT(shownAt, 0);
    EXPECT_FALSE(activeAt(sc.dump("f36"), kHud));
    EXPECT_EQ(shownAt - ended, 32);
    EXPECT_DOUBLE_EQ(shownTime - endedTime, 0.5);

    const auto menu = sc.dump("menu");
    EXPECT_EQ(menu["scene"]["name"], "MainMenu");
    EXPECT_EQ(menu["store"]["Infocount"]["value"], 1); // the run was counted once
}

// The button layout for a seasoned player on a road without traffic: steering by the on-screen
// buttons and the arrow keys, then pause, settings, resume and the back key on each panel.
TEST(RunScenario, ButtonRunSteersPausesAndAnswersTheBackKey) {
    Scenario sc("button-run");
    std::ostringstream s;
    s << "set control int 2\nset Infocount int 6\nset location int 10\nload GamePlay\n"
      << "frames 2\ndump " << sc.dumpPath("start") << "\n"
      << "down Button_Right\nwait 0.4\ndump " << sc.dumpPath("right") << "\n"
      << "up Button_Right\nframes 1\ndump " << sc.dumpPath("released") << "\n"
      << "wait 2\ndump " << sc.dumpPath("settled") << "\n"
      << "key down Left\nwait 0.5\nkey up Left\ndump " << sc.dumpPath("left") << "\n"
      << "press Pause\nframes 1\ndump " << sc.dumpPath("paused") << "\n"
      << "wait 1\ndump " << sc.dumpPath("stillPaused") << "\n"
      << "key tap Escape\nframes 2\ndump " << sc.dumpPath("resumed") << "\n"
      << "press Setting\nkey tap Escape\nframes 2\ndump " << sc.dumpPath("settings") << "\n"
      << "press Resume\nframes 1\nkey tap Escape\nframes 2\ndump " << sc.dumpPath("pausedByKey") << "\n"
      << "key tap Escape\nframes 2\ndump " << sc.dumpPath("resumedByKey") << "\n";
    ASSERT_EQ(sc.run(s.str()), 0) << sc.errors();

    const auto start = sc.dump("start");
    EXPECT_TRUE(activeAt(start, kHud)); // six runs before: no opening
    EXPECT_TRUE(activeAt(start, kButtons));
    EXPECT_FALSE(activeAt(start, kTilt));
    const glm::vec3 p0 = playerPosition(start);
    const glm::vec3 right = playerPosition(sc.dump("right"));
    const glm::vec3 released = playerPosition(sc.dump("released"));
    const glm::vec3 settled = playerPosition(sc.dump("settled"));
    const glm::vec3 left = playerPosition(sc.dump("left"));
    EXPECT_GT(right.x, p0.x + 0.5f);
    EXPECT_GT(released.x, right.x);  // the axis eases back, so the vehicle still drifts right
    EXPECT_GE(settled.x, released.x);
    EXPECT_LT(settled.x, content::tuning::kVehicles[0].laneLimit); // not at the limit: the drift stopped
    EXPECT_LT(left.x, settled.x - 0.5f);

    const auto paused = sc.dump("paused");
    const auto stillPaused = sc.dump("stillPaused");
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_TRUE(activeAt(paused, kPause));
    EXPECT_FALSE(activeAt(paused, kHud));
    EXPECT_EQ(playerPosition(stillPaused).z, playerPosition(paused).z);
    EXPECT_EQ(textAt(stillPaused, kDistance), textAt(paused, kDistance));

    const auto resumed = sc.dump("resumed");
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_FALSE(activeAt(resumed, kPause));
    EXPECT_TRUE(activeAt(resumed, kHud));

    const auto settings = sc.dump("settings"); // the back key leaves the settings panel alone
    EXPECT_TRUE(activeAt(settings, kSettings));
    EXPECT_FALSE(activeAt(settings, kPause));
    EXPECT_EQ(settings["timeScale"], 0.0);

    const auto pausedByKey = sc.dump("pausedByKey");
    EXPECT_TRUE(activeAt(pausedByKey, kPause));
    EXPECT_FALSE(activeAt(pausedByKey, kSettings));
    EXPECT_EQ(pausedByKey["timeScale"], 0.0);
    const auto resumedByKey = sc.dump("resumedByKey");
    EXPECT_TRUE(activeAt(resumedByKey, kHud));
    EXPECT_EQ(resumedByKey["timeScale"], 1.0);
}

// Long frames keep a minute of driving cheap; the metre counter follows scaled time, not frames.
// Without traffic ("location" outside the table) nothing ends the runs early: clinging zombies
// drain health per frame, and 300 frames are too few for them to empty the bar.
TEST(RunScenario, DistanceAndNitrousDependOnTheVehicle) {
    Scenario sc("distance");
    std::ostringstream s;
    s << "set location int 10\nset Infocount int 6\n"
      << "set VehicleIndex int 0\nset Nitrous1 int 2\nload GamePlay\n"
      << "wait 60\ndump " << sc.dumpPath("v0") << "\n"
      << "set VehicleIndex int 7\nset Nitrous8 int 1\nload GamePlay\n"
      << "wait 60\ndump " << sc.dumpPath("v7") << "\n"
      << "press N20\nframes 1\ndump " << sc.dumpPath("b0") << "\n"
      << "wait 1\ndump " << sc.dumpPath("b1") << "\n"
      << "wait 3\ndump " << sc.dumpPath("b4") << "\n"
      << "wait 0.8\ndump " << sc.dumpPath("b48") << "\n"
      << "wait 0.4\ndump " << sc.dumpPath("b52") << "\n"
      << "wait 1\ndump " << sc.dumpPath("b62") << "\n";
    ASSERT_EQ(sc.run(s.str(), {"--dt", "0.2"}), 0) << sc.errors();

    const auto v0 = sc.dump("v0");
    EXPECT_EQ(textAt(v0, kDistance), "60 m");
    EXPECT_EQ(textAt(v0, kNitrousTilt), "3"); // bought 2, bonus 1
    const auto v7 = sc.dump("v7");
    EXPECT_EQ(textAt(v7, kDistance), "480 m");
    EXPECT_EQ(textAt(v7, kNitrousTilt), "5"); // bought 1, bonus 4
    EXPECT_EQ(textAt(sc.dump("b0"), kNitrousTilt), "4");

    // After a minute the speed ramp has settled, so speed ratios show the boost alone.
    auto speed = [&](const char* a, const char* b) {
        const auto sa = sc.dump(a), sb = sc.dump(b);
        return (playerPosition(sb).z - playerPosition(sa).z) / (sb["time"].get<float>() - sa["time"].get<float>());
    };
    const float boosted = speed("b1", "b4");
    const float lateBoost = speed("b4", "b48");
    const float after = speed("b52", "b62");
    EXPECT_NEAR(boosted / after, 1.5f, 0.01f);
    EXPECT_NEAR(lateBoost / after, 1.5f, 0.01f); // still on 4.8 s after the press
}

} // namespace
} // namespace rw::test::scenario
