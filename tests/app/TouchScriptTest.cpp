// The scenario command `touch down|up ID X Y`: fingers on the screen, several at once, and the
// script errors a wrong line gives.
#include "Program.h"
#include "ScenarioSupport.h"

#include <gtest/gtest.h>

namespace rw::test {
namespace {

TEST(TouchScript, TwoFingersSteerAndFireTogetherInARun) {
    // Finger 1 stays down until after the dump, so it is still steering while finger 2 taps.
    // Finger 2 goes down and up with no frame in between, so a tap that short must still reach the
    // button.
    scenario::Scenario sc("touch-run");
    // The button layout at 1280 x 720: "Button_left" is centred at (140, 140), the front-left fire
    // button at (405, 208).
    const std::string script = "set control int 2\nset Infocount int 6\nload GamePlay\nframes 2\n"
                               "touch down 1 140 140\nframes 1\n"
                               "touch down 2 405 208\ntouch up 2 405 208\nframes 40\n"
                               "dump " + sc.dumpPath("run") + "\ntouch up 1 140 140\nquit\n";
    ASSERT_EQ(sc.run(script), 0) << sc.errors();
    const nlohmann::json run = sc.dump("run");
    // firstSound gives -1 when the clip never played, and frame 0 is a valid answer, hence at
    // least 0 rather than more.
    EXPECT_GE(scenario::firstSound(run, "Bullet1"), 0) << "the fire button took no tap";
    const nlohmann::json* player = scenario::firstTagged(run, "Player");
    ASSERT_NE(player, nullptr);
    // Left is toward negative x, the first entry of the position.
    EXPECT_LT((*player)["position"][0].get<double>(), -0.5) << "the held steering button did not steer left";
}

TEST(TouchScript, WrongTouchLinesAreScriptErrorsWithFileAndLine) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"frames 1\ntouch up 3 10 10\n", ":2: touch up 3: no finger 3 is down"},
        {"touch down 1 10 10\ntouch up 1 10 10\ntouch up 1 10 10\n", ":3: touch up 1: no finger 1 is down"},
        {"touch down one 10 10\n", ":1: touch needs a finger ID, a whole number from 0, not 'one'"},
        {"touch down -1 10 10\n", ":1: touch needs a finger ID, a whole number from 0, not '-1'"},
        {"touch down 99999999999 10 10\n", ":1: touch needs a finger ID"},
        {"touch down 1 ten 10\n", ":1: touch needs pixel coordinates X Y"},
        {"touch down 1 10 nan\n", ":1: touch needs pixel coordinates X Y"},
        {"touch press 1 10 10\n", ":1: touch needs down or up, not 'press'"},
        {"frames 1\ntouch down 1 10\n", ":2: expected 'touch down|up ID X Y'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new folder and a new program run for each case, so no finger or stored value carries
        // over from the one before.
        TempDir d;
        d.write("s.script", c.script);
        const auto r = runProgram({"--headless", "--data-dir", d.file("data"), "--script", d.file("s.script")});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("roadwrath: " + d.file("s.script") + c.expected), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace rw::test
