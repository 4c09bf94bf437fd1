/*
 * Checks the program from the outside: each test hands runProgram a command line and judges the
 * exit code, the captured text or a JSON snapshot that the script dumped. Tests with a script keep
 * it in their own TempDir and pass a data folder there through --data-dir, so stored values can't
 * leak between tests. State crosses from one run to the next only through that folder. The exit
 * code is asserted before a snapshot is opened, since a run that failed may have left none.
 */
#include "Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

namespace rw::test {
namespace {

// A missing or cut-off file makes parse throw, which ends the calling test as a failure instead of
// giving it an empty object.
nlohmann::json readJson(const std::string& path) {
    std::ifstream f(path);
    return nlohmann::json::parse(f);
}

TEST(Program, BadUsageIsOneLineAndExitTwo) {
    // Each row breaks one thing: an unknown option, a value left out, a word for a number, a
    // negative count, a scene name or index that doesn't exist, a malformed size.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--headless", "--dt"},
        {"--headless", "--dt", "fast"},
        {"--headless", "--frames", "-3"},
        {"--headless", "--scene", "Nowhere"},
        {"--headless", "--scene", "99"},
        {"--headless", "--window", "big"},
    };
    for (const auto& args : cases) {
        const auto r = runProgram(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        // rfind from position 0 can match only at the very start, so 0 means the prefix is there
        // and npos that it isn't.
        EXPECT_EQ(r.err.rfind("roadwrath: ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Program, ScriptErrorsNameFileAndLine) {
    TempDir d;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait 1\nfly away\n", ":2: unknown command 'fly'"},
        {"# comment\n\nwait\n", ":3: expected 'wait SECONDS'"},
        {"press \"Buy Coins\n", ":1: a quoted word is not closed"},
        {"wait 1\npress NoSuchButton\n", ":2: no active button named \"NoSuchButton\""},
        {"load Nowhere\n", ":1: no scene 'Nowhere' in the build list"},
        {"key tap F13\n", ":1: unknown key 'F13'"},
        {"set TotalCoins int lots\n", ":1: 'lots' is not a 32-bit int"},
    };
    for (const auto& [text, expected] : cases) {
        d.write("s.script", text);
        const auto r = runProgram({"--headless", "--data-dir", d.file("data"), "--script", d.file("s.script")});
        EXPECT_EQ(r.exitCode, 2) << text;
        EXPECT_NE(r.err.find("roadwrath: " + d.file("s.script") + expected), std::string::npos) << r.err;
    }
}

TEST(Program, ValuesSetInOneRunAreReadByTheNext) {
    TempDir d;
    // The quotes around true belong to the script's syntax and are gone when the value is read
    // back. 12.5 has an exact binary form, so it can be compared with plain equality.
    d.write("set.script", "set TotalCoins int 4321\nset BestDistance float 12.5\nset Privacy string \"true\"\n");
    d.write("read.script", "wait 0.1\ndump " + d.file("snap.json") + "\n");
    ASSERT_EQ(runProgram({"--headless", "--data-dir", d.file("data"), "--script", d.file("set.script")}).exitCode, 0);
    const auto r = runProgram({"--headless", "--data-dir", d.file("data"), "--scene", "MainMenu", "--script",
                               d.file("read.script")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto snap = readJson(d.file("snap.json"));
    EXPECT_EQ(snap["store"]["TotalCoins"]["type"], "int");
    EXPECT_EQ(snap["store"]["TotalCoins"]["value"], 4321);
    EXPECT_EQ(snap["store"]["BestDistance"]["value"], 12.5);
    EXPECT_EQ(snap["store"]["Privacy"]["value"], "true");
    // Stays false when the label isn't in the snapshot at all, so a renamed object fails too.
    bool labelShowsBalance = false;
    for (const auto& o : snap["objects"]) {
        if (o["path"] == "MenuCanvas/TopBar/CoinDisplay/TotalCoinsText") labelShowsBalance = o["text"] == "4321";
    }
    EXPECT_TRUE(labelShowsBalance);
}

TEST(Program, SplashReachesTheMenuAfterFourSecondsAndPressesWork) {
    TempDir d;
    // The two dumps straddle the four seconds: the first at 3.9 s is still in scene 0, and the
    // waits add up to 4.1 s before the press, which needs an active button to succeed.
    d.write("s.script", "wait 3.9\ndump " + d.file("a.json") + "\nwait 0.2\npress BuyCoins\nframes 1\ndump " +
                            d.file("b.json") + "\n");
    const auto r = runProgram({"--headless", "--data-dir", d.file("data"), "--script", d.file("s.script")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto a = readJson(d.file("a.json"));
    const auto b = readJson(d.file("b.json"));
    EXPECT_EQ(a["scene"]["buildIndex"], 0);
    EXPECT_EQ(b["scene"]["name"], "MainMenu");
    ASSERT_FALSE(b["sounds"].empty());
    EXPECT_EQ(b["sounds"].back()["clip"], "Click");
    // Each panel must be in the snapshot: one renamed or missing fails here, not passes unseen.
    const auto shown = [&b](const std::string& path) -> std::optional<bool> {
        for (const auto& o : b["objects"]) {
            if (o["path"] == path) return o["activeInHierarchy"].get<bool>();
        }
        return std::nullopt;
    };
    // An empty optional equals neither true nor false, so a missing path fails the check for a
    // hidden panel as well.
    EXPECT_EQ(shown("MenuCanvas/InnApp"), std::optional<bool>(true));
    EXPECT_EQ(shown("MenuCanvas/MainMenu"), std::optional<bool>(false));
}

TEST(Program, UnreadableStoreIsMovedAsideAndTheGameGoesOn) {
    TempDir d;
    std::filesystem::create_directories(d.file("data"));
    d.write("data/settings.db", "this is not a settings file, just text that was left here");
    d.write("s.script", "set TotalCoins int 5\ndump " + d.file("snap.json") + "\n");
    const auto r = runProgram({"--headless", "--data-dir", d.file("data"), "--script", d.file("s.script")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("moved"), std::string::npos) << r.err;
    // Counted by prefix, so whatever follows "unreadable" in the name doesn't matter. Exactly one
    // file must remain: none would mean the old content was lost.
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(d.file("data"))) {
        if (e.path().filename().string().rfind("settings.db.unreadable", 0) == 0) ++kept;
    }
    EXPECT_EQ(kept, 1);
    // Dumped by the same run, so this shows that the program goes on accepting values after the
    // move, not that they reach the disk.
    EXPECT_EQ(readJson(d.file("snap.json"))["store"]["TotalCoins"]["value"], 5);
}

TEST(Program, HelpAndVersion) {
    EXPECT_EQ(runProgram({"--version"}).out.rfind("roadwrath ", 0), 0u);
    const auto h = runProgram({"--help"});
    EXPECT_EQ(h.exitCode, 0);
    EXPECT_NE(h.out.find("--script FILE"), std::string::npos);
}

} // namespace
} // namespace rw::test
