// The script's ad commands: checked with the rest of the script before anything runs, carried out
// against the simulated networks, and the snapshot's "ads" section that shows what they did.
#include "EngineTest.h"
#include "Program.h"

#include "app/ScenarioScript.h"
#include "app/ScriptRunner.h"
#include "app/Snapshot.h"
#include "platform/ads/AdSdks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace rw::test {
namespace {

// Script text is tested in two stages: parsing alone must reject malformed ad commands, while
// running a parsed script advances the engine and acts on the simulated networks. The option tests
// start the whole program and judge it by exit code, error output and the files it leaves. The
// in-process tests mix direct SDK calls with short scripts, which works because both use the same
// global engine state. Results are then read from the snapshot or from the error thrown.
TEST(AdScriptCommands, WrongAdLinesFailWhenTheScriptIsRead) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"ad unity interstitial fill", "s.script:2: unknown ad network 'unity'"},
        {"ad admob video fill", "s.script:2: unknown ad format 'video'"},
        {"ad admob banner latency -1", "s.script:2: ad ... latency needs seconds from 0 to 86400, not '-1'"},
        {"ad admob banner expire soon", "s.script:2: ad ... expire needs seconds"},
        {"ad admob banner fail", "s.script:2: ad ... fail needs a value"},
        {"ad admob banner fail x", "s.script:2: ad ... fail needs a whole-number error code, not 'x'"},
        {"ad admob banner nofill 3", "s.script:2: ad ... nofill takes no value"},
        {"ad admob banner refresh 3", "s.script:2: unknown ad setting 'refresh'"},
        {"ad admob rewarded outcome won", "s.script:2: ad ... outcome needs finished, skipped or failed"},
        {"ad dismiss", "s.script:2: ad 'dismiss': expected"},
        {"ad admob banner", "s.script:2: expected 'ad NETWORK FORMAT"},
        {"ad", "s.script:2: expected 'ad NETWORK FORMAT"},
    };
    for (const Case& c : cases) {
        try {
            // The script is parsed and never run, so an error can only come from reading it.
            app::ScenarioScript::parse(std::string("wait 1\n") + c.line + "\n", "s.script");
            ADD_FAILURE() << c.line << " was accepted";
        } catch (const app::ScriptError& e) {
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // The accepted counterparts: an error code may be negative although a latency may not, and a
    // latency may be a fraction of a second.
    EXPECT_NO_THROW(app::ScenarioScript::parse("ad applovin rewarded fail -1009\nad velmo banner latency 0.25\n"
                                               "ad adcolony interstitial expire 30\nad admob rewarded outcome skipped\n"
                                               "ad chartboost interstitial autoclose off\nad finish\n",
                                               "s.script"));
}

TEST(AdsOption, TheProgramSaysWhatIsWrongInOneLineAndExitsWith2) {
    TempDir dir;
    dir.write("negative.json", R"({"chartboost": {"rewarded": {"latency": -0.5}}})");
    const ProgramResult bad = runProgram({"--headless", "--frames", "1", "--ads", dir.file("negative.json")});
    EXPECT_EQ(bad.exitCode, 2);
    // The whole error output is compared, so a second line or a stray warning would fail as well.
    // The message gives the path of the bad value inside the JSON file.
    EXPECT_EQ(bad.err, "roadwrath: " + dir.file("negative.json") +
                           ": chartboost.rewarded.latency: needs seconds from 0 to 86400, not -0.5\n");
    // No frame limit is given: the program has to stop at the unreadable file before it starts
    // running.
    const ProgramResult missing = runProgram({"--headless", "--ads", dir.file("none.json")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "roadwrath: " + dir.file("none.json") + ": cannot be read: no such file\n");
    const ProgramResult folder = runProgram({"--headless", "--ads", dir.path()});
    EXPECT_EQ(folder.exitCode, 2);
}

TEST(AdsOption, QuittingWithNotificationsInFlightEndsCleanlyAndKeepsTheStore) {
    TempDir dir;
    // The splash's ad object asks every network at 2.5 s; each answer is due 0.5 s later.
    dir.write("quit.script", "set Coins int 77\nwait 2.6\nquit\n");
    // Quitting at 2.6 s falls between the requests at 2.5 s and their answers at 3.0 s, so
    // notifications are still pending at exit.
    const ProgramResult quit = runProgram({"--headless", "--data-dir", dir.path(), "--script", dir.file("quit.script")});
    EXPECT_EQ(quit.exitCode, 0) << quit.err;
    dir.write("read.script", "frames 1\ndump " + dir.file("after.json") + "\n");
    // A second process on the same data directory can know the 77 only from what the first one
    // saved.
    const ProgramResult read = runProgram({"--headless", "--data-dir", dir.path(), "--script", dir.file("read.script")});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    std::ifstream in(dir.file("after.json"));
    const nlohmann::json after = nlohmann::json::parse(in);
    EXPECT_EQ(after["store"]["Coins"]["value"], 77);
}

class AdScriptRun : public EngineTest {
protected:
    // Engine state carries over from one call to the next, so a test can alternate scripts and
    // direct calls. Line numbers in errors restart with each text. The script is a named local so
    // that it outlives the runner that uses it.
    static void run(const std::string& text) {
        const app::ScenarioScript script = app::ScenarioScript::parse(text, "s.script");
        app::ScriptRunner(script, 1.0 / 60.0, -1).run();
    }
};

TEST_F(AdScriptRun, SettingsApplyToRequestsMadeAfterThemAndTheSnapshotShowsWhatHappened) {
    // Asked before the nofill setting, so it still fills when its answer comes during the wait.
    // The later request gets no advert, and only "early" ends up in the loaded list.
    AdSdks::appLovin().loadInterstitial("early");
    run("ad applovin interstitial nofill\nwait 1\n");
    AdSdks::appLovin().loadInterstitial("late");
    auto banner = AdSdks::admob().createBannerView(AdMobTestUnits::kBanner, AdMobAdSize::Banner, AdMobAdPosition::Top);
    banner->loadAd({});
    run("wait 1\n");
    // Copied out of the temporary snapshot, so the references taken from it below stay valid.
    const nlohmann::json ads = app::takeSnapshot()["ads"];
    const nlohmann::json& max = ads["applovin"];
    EXPECT_TRUE(max["requests"][0] == (nlohmann::json{{"format", "interstitial"}, {"adUnit", "early"}, {"frame", 0}}));
    EXPECT_EQ(max["requests"][1]["adUnit"], "late");
    // One second at 60 frames per second has passed between the two requests, hence frame 60 after
    // frame 0.
    EXPECT_EQ(max["requests"][1]["frame"], 60);
    EXPECT_EQ(max["loaded"], nlohmann::json::parse(R"([{"format": "interstitial", "adUnit": "early"}])"));
    // A request is recorded even though the network was never initialised.
    EXPECT_EQ(max["initialized"], false);
    const nlohmann::json& admob = ads["admob"];
    EXPECT_EQ(admob["testMode"], true);
    EXPECT_EQ(admob["onScreen"],
              nlohmann::json::parse(R"([{"format": "banner", "adUnit": "ca-app-pub-3940256099942544/6300978111",
                                        "position": "top-centre"}])"));
    // Networks the test never touched have their entry too.
    for (const char* n : {"velmo", "admob", "applovin", "chartboost", "adcolony"}) EXPECT_TRUE(ads.contains(n)) << n;
}

TEST_F(AdScriptRun, ActingOnTheAdvertOnScreenNeedsOneThere) {
    try {
        run("wait 0.5\nad close\n");
        ADD_FAILURE() << "closing nothing was accepted";
    } catch (const app::ScriptError& e) {
        EXPECT_STREQ(e.what(), "s.script:2: ad close: no advert is on screen");
    }
    AdSdks::appLovin().loadRewardedAd("r");
    // The advert has to be loaded before it can be shown, and one second covers the answer time.
    run("wait 1\n");
    AdSdks::appLovin().showRewardedAd("r");
    try {
        // The close comes one second into the video, which leaves the 4 s named in the message.
        run("wait 1\nad close\n");
        ADD_FAILURE() << "closing a rewarded video early was accepted";
    } catch (const app::ScriptError& e) {
        EXPECT_STREQ(e.what(), "s.script:2: ad close: the rewarded video can be closed only after its countdown (4 s "
                               "left); ad skip closes it early");
    }
    // The refused close must leave the video where it was, still on screen and not yet closable.
    const nlohmann::json onScreen = app::takeSnapshot()["ads"]["applovin"]["onScreen"];
    ASSERT_EQ(onScreen.size(), 1u);
    EXPECT_EQ(onScreen[0]["canClose"], false);
    // Skipping ends the video despite the countdown. The game must no longer be held one frame
    // later.
    run("ad skip\nframes 1\n");
    EXPECT_FALSE(AdSdks::holdsGame());
}

} // namespace
} // namespace rw::test
