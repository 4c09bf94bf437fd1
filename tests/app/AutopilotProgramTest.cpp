#include "Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace rw::test {
namespace {

// "kills 12" → {"kills", 12}: the scorecard the program prints.
std::map<std::string, int> scorecardOf(const std::string& out) {
    std::map<std::string, int> values;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        for (const char* key : {"kills", "cash", "distance", "best distance"}) {
            const std::string k = std::string(key) + " ";
            if (line.rfind(k, 0) == 0 && line.size() > k.size() && std::isdigit(static_cast<unsigned char>(line[k.size()])))
                values[key] = std::stoi(line.substr(k.size()));
        }
    }
    return values;
}

// The driver plays one run from the start to its scorecard, and the run's cash is in the wallet
// the next launch reads.
TEST(Autopilot, PlaysARunToTheScorecardAndItsCashReachesTheWallet) {
    TempDir d;
    d.write("set.script", "set TotalCoins int 100\nset BestDistance float 5\n");
    ASSERT_EQ(runProgram({"--headless", "--data-dir", d.file("data"), "--script", d.file("set.script")}).exitCode, 0);

    const auto r = runProgram({"--headless", "--autopilot", "--data-dir", d.file("data")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.rfind("roadwrath: autopilot run over after ", 0), 0u) << r.out;
    const auto card = scorecardOf(r.out);
    ASSERT_EQ(card.size(), 4u) << r.out;
    EXPECT_GT(card.at("distance"), 5) << "a run that lasted";
    EXPECT_EQ(card.at("best distance"), card.at("distance")) << "the run beat the stored 5 m";
    EXPECT_NE(r.out.find("(new best)"), std::string::npos);
    EXPECT_GT(card.at("kills"), 0) << "the guns and the bumper found zombies";
    EXPECT_GE(card.at("cash"), 5 * card.at("kills"));

    d.write("read.script", "dump " + d.file("snap.json") + "\n");
    const auto after = runProgram({"--headless", "--data-dir", d.file("data"), "--scene", "MainMenu", "--script",
                                   d.file("read.script")});
    ASSERT_EQ(after.exitCode, 0) << after.err;
    std::ifstream f(d.file("snap.json"));
    const auto snap = nlohmann::json::parse(f);
    EXPECT_EQ(snap["store"]["TotalCoins"]["value"], 100 + card.at("cash"));
    EXPECT_EQ(snap["store"]["BestDistance"]["value"], static_cast<double>(card.at("distance")));
}

// With a script the script is in charge: the driver plays the run to its scorecard and the program
// goes on with the script to its last line, which finds the scorecard up.
TEST(Autopilot, WithAScriptItOnlyDrivesAndTheScriptRunsToItsEnd) {
    TempDir d;
    d.write("s.script", "load GamePlay\nwait 240\ndump " + d.file("end.json") + "\n");
    const auto r = runProgram({"--headless", "--autopilot", "--dt", "0.05", "--data-dir", d.file("data"), "--script",
                               d.file("s.script")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("autopilot"), std::string::npos) << "the script's run prints no scorecard: " << r.out;
    std::ifstream f(d.file("end.json"));
    ASSERT_TRUE(f) << "the script stopped before its last line";
    const auto snap = nlohmann::json::parse(f);
    EXPECT_NEAR(snap["unscaledTime"].get<double>(), 240.0, 0.01);
    bool scorecardUp = false;
    for (const auto& o : snap["objects"]) {
        if (o["path"] == "HudCanvas/GameEndMenu") scorecardUp = o["activeInHierarchy"].get<bool>();
    }
    EXPECT_TRUE(scorecardUp) << "the run did not reach its scorecard within the script";
}

} // namespace
} // namespace rw::test
