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

} // namespace
} // namespace rw::test
