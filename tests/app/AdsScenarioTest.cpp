// The adverts as a new player meets them, through the program: the consent panel on the first
// launch, a banner in the menu once accepted that stays in the run, interstitials that hold the game
// until closed, and a rewarded video in the rewards scene that pays coins only when watched to the
// end. Offline, every ad call says so in the log and the game plays on.
#include "ScenarioSupport.h"

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace rw::test::scenario {
namespace {

// (network, format) of every advert on screen.
std::vector<std::pair<std::string, std::string>> adsOnScreen(const nlohmann::json& s) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!s.contains("ads")) return out;
    for (const auto& [network, state] : s["ads"].items())
        for (const auto& ad : state["onScreen"]) out.emplace_back(network, ad["format"].get<std::string>());
    return out;
}
int count(const nlohmann::json& s, const std::string& format) {
    int n = 0;
    for (const auto& [network, f] : adsOnScreen(s)) n += f == format ? 1 : 0;
    return n;
}
int coins(const nlohmann::json& s) {
    return s["store"].contains("TotalCoins") ? s["store"]["TotalCoins"]["value"].get<int>() : -1;
}
float playerZ(const nlohmann::json& s) {
    const nlohmann::json* car = firstTagged(s, "Player");
    return car ? (*car)["position"][2].get<float>() : -1e9f;
}
int logged(const nlohmann::json& s, const std::string& text) {
    int n = 0;
    for (const auto& line : s["log"]) n += line["text"] == text ? 1 : 0;
    return n;
}

TEST(AdsScenario, ANewPlayerConsentsSeesABannerSitsOutInterstitialsAndEarnsCoins) {
    Scenario sc("ads-path");
    std::ostringstream s;
    // The splash, a tap; the consent panel is read for three seconds, while the banners load.
    s << "frames 3\npointer down 640 360\nframes 1\npointer up 640 360\nwait 3\ndump " << sc.dumpPath("consent") << "\n"
      << "press AcceptPrivacy\nframes 2\ndump " << sc.dumpPath("menu") << "\n"
      << "press Play\npress ControlSelectionMenu\npress TiltLayout\nframes 2\ndump " << sc.dumpPath("choice") << "\n"
      << "ad close\nwait 2\ndump " << sc.dumpPath("run") << "\n"
      << "wait 3\npress Pause\nframes 2\ndump " << sc.dumpPath("paused") << "\n"
      << "frames 60\ndump " << sc.dumpPath("held") << "\n"
      << "ad close\nframes 2\npress Resume\nwait 1\ndump " << sc.dumpPath("resumed") << "\n"
      << "press Pause\nframes 2\nad close\nframes 2\npress Home\nframes 2\nad close\nwait 1\n"
      << "press Rewards\nwait 1\ndump " << sc.dumpPath("rewards") << "\n"
      << "press WatchVideo\nframes 2\ndump " << sc.dumpPath("video") << "\n"
      << "ad skip\nframes 3\ndump " << sc.dumpPath("skipped") << "\n"
      << "press WatchVideo\nframes 2\nad finish\nframes 3\ndump " << sc.dumpPath("paid") << "\n";
    ASSERT_EQ(sc.run(s.str()), 0) << sc.errors();

    const auto consent = sc.dump("consent");
    EXPECT_TRUE(activeAt(consent, "MenuCanvas/PrivacyPanel"));
    EXPECT_FALSE(activeAt(consent, "MenuCanvas/MainMenu"));
    EXPECT_TRUE(adsOnScreen(consent).empty()) << "no banner before consent";

    const auto menu = sc.dump("menu");
    EXPECT_TRUE(activeAt(menu, "MenuCanvas/MainMenu"));
    EXPECT_EQ(menu["store"]["Privacy"]["value"], "true");
    EXPECT_EQ(count(menu, "banner"), 1);

    EXPECT_EQ(count(sc.dump("choice"), "interstitial"), 1) << "the steering choice shows an interstitial";

    const auto run = sc.dump("run");
    EXPECT_EQ(run["scene"]["name"], "GamePlay");
    EXPECT_EQ(count(run, "banner"), 1) << "the banner stays up in the run";
    EXPECT_EQ(count(run, "interstitial"), 0);

    const auto paused = sc.dump("paused"), held = sc.dump("held"), resumed = sc.dump("resumed");
    EXPECT_EQ(count(paused, "interstitial"), 1);
    EXPECT_GT(held["frame"].get<long>(), paused["frame"].get<long>());
    EXPECT_EQ(held["unscaledTime"], paused["unscaledTime"]) << "the game runs on behind the interstitial";
    EXPECT_EQ(playerZ(held), playerZ(paused));
    EXPECT_EQ(resumed["timeScale"].get<double>(), 1.0);
    EXPECT_GT(playerZ(resumed), playerZ(paused) + 1.f) << "the run does not go on after the interstitial";

    const auto rewards = sc.dump("rewards");
    EXPECT_EQ(rewards["scene"]["name"], "Rewards");
    EXPECT_EQ(count(rewards, "banner"), 1);
    const int before = coins(rewards);
    EXPECT_EQ(textAt(rewards, "RewardsCanvas/TopBar/CoinDisplay/RewardCoinsText"), std::to_string(before));
    EXPECT_EQ(count(sc.dump("video"), "rewarded"), 1);
    const auto skipped = sc.dump("skipped");
    EXPECT_EQ(count(skipped, "rewarded"), 0);
    EXPECT_EQ(coins(skipped), before) << "a skipped video paid";
    const auto paid = sc.dump("paid");
    EXPECT_EQ(coins(paid), before + 50);
    EXPECT_EQ(textAt(paid, "RewardsCanvas/TopBar/CoinDisplay/RewardCoinsText"), std::to_string(before + 50));
    // AppLovin and AdColony write a lower-case "rewarded" in one-button mode.
    EXPECT_THAT(textAt(paid, "RewardsCanvas/Rewards/Card/StatusRewardOneClick"),
                ::testing::AnyOf("User Rewarded", "User rewarded"));
}

// A returning player crashes into traffic: the scorecard comes up with an interstitial, and "Home"
// shows another before the menu.
TEST(AdsScenario, TheEndOfARunAndHomeEachShowOneInterstitial) {
    Scenario sc("ads-end-of-run");
    std::ostringstream s;
    s << "set Privacy string true\nframes 3\nwait 5\nload GamePlay\nwait 3\ntilt 3\nwait 25\ndump " << sc.dumpPath("end")
      << "\nad close\nwait 8\npress Home\nframes 2\ndump " << sc.dumpPath("home") << "\nad close\nwait 1\ndump "
      << sc.dumpPath("menu") << "\n";
    ASSERT_EQ(sc.run(s.str()), 0) << sc.errors();
    const auto end = sc.dump("end"), home = sc.dump("home"), menu = sc.dump("menu");
    EXPECT_TRUE(activeAt(end, "HudCanvas/GameEndMenu")) << "the vehicle never crashed";
    EXPECT_EQ(count(end, "interstitial"), 1);
    EXPECT_EQ(count(home, "interstitial"), 1);
    EXPECT_EQ(menu["scene"]["name"], "MainMenu");
    EXPECT_EQ(count(menu, "interstitial"), 0);
    EXPECT_EQ(count(menu, "banner"), 1);
}

TEST(AdsScenario, OfflineEveryAdCallLogsItsLineAndTheGamePlaysOn) {
    Scenario sc("ads-offline");
    std::ostringstream s;
    s << "net off\nframes 3\npointer down 640 360\nframes 1\npointer up 640 360\nwait 3\n"
      << "press AcceptPrivacy\nframes 2\ndump " << sc.dumpPath("menu") << "\n"
      << "press Play\npress ControlSelectionMenu\npress ButtonLayout\nwait 5\n"
      << "press Pause\nframes 2\ndump " << sc.dumpPath("paused") << "\n"
      << "press Resume\nwait 1\ndump " << sc.dumpPath("resumed") << "\n";
    ASSERT_EQ(sc.run(s.str()), 0) << sc.errors();
    const auto menu = sc.dump("menu");
    EXPECT_TRUE(activeAt(menu, "MenuCanvas/MainMenu"));
    EXPECT_EQ(menu["store"]["Privacy"]["value"], "true");
    for (const auto& [network, state] : menu["ads"].items()) EXPECT_FALSE(state["initialized"].get<bool>()) << network;
    const auto paused = sc.dump("paused"), resumed = sc.dump("resumed");
    // The consent check, the accept, the steering choice and the pause each asked.
    EXPECT_EQ(logged(paused, "Put your functionality here"), 4);
    EXPECT_TRUE(adsOnScreen(paused).empty());
    EXPECT_GT(playerZ(resumed), playerZ(paused) + 1.f);
}

} // namespace
} // namespace rw::test::scenario
