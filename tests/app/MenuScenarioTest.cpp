// The menus played as a player plays them, through the program: from the splash into runs in both
// steering modes and back, a paused run left for the menu, purchases and choices that survive a
// restart, the back key's way through the screens, and a store no screen could have written.
#include "ScenarioSupport.h"

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

namespace rw::test::scenario {
namespace {

const std::string kMenu = "MenuCanvas/";
const std::string kMain = kMenu + "MainMenu";
const std::string kLoadout = kMenu + "CurrentEquipment";
const std::string kVehicles = kMenu + "PlayerSelection";
const std::string kLoading = kMenu + "LoadingMenu";
const std::string kBackButton = kMenu + "TopBar/BackButton";
const std::string kGameEnd = "HudCanvas/GameEndMenu";

int storedInt(const nlohmann::json& s, const std::string& key) {
    if (!s.contains("store") || !s["store"].contains(key)) return -12345;
    return s["store"][key]["value"].get<int>();
}

std::string sceneOf(const nlohmann::json& s) { return s.contains("scene") ? s["scene"]["name"].get<std::string>() : ""; }

float playerZ(const nlohmann::json& s) {
    const nlohmann::json* car = firstTagged(s, "Player");
    return car ? (*car)["position"][2].get<float>() : -1e9f;
}

// A new player: the splash, a tap, the consent panel's "ACCEPT", "Play", the loadout's "DRIVE", a
// steering layout, the loading screen, the run; then a crash into traffic, the scorecard and "Home"
// back to a running menu. No network fills an interstitial here: the adverts have their own scenario.
TEST(MenuScenario, AFreshPlayerReachesARunInEachLayoutAndComesBackFromTheScorecard) {
    for (const auto& [layout, control] : {std::pair{"TiltLayout", 1}, std::pair{"ButtonLayout", 2}}) {
        SCOPED_TRACE(layout);
        Scenario sc(std::string("fresh-") + layout);
        std::ostringstream s;
        for (const char* network : {"velmo", "admob", "applovin", "chartboost", "adcolony"})
            s << "ad " << network << " interstitial nofill\n";
        s << "frames 3\npointer down 640 360\nframes 1\npointer up 640 360\nframes 3\n"
          << "press AcceptPrivacy\ndump " << sc.dumpPath("menu") << "\n"
          << "press Play\npress ControlSelectionMenu\n"
          << "press " << layout << "\nframes 1\ndump " << sc.dumpPath("loading") << "\n"
          << "wait 1.5\ndump " << sc.dumpPath("run") << "\n"
          // Hard right into the first wreck of the right-hand lane, both layouts steering the same way.
          << (control == 1 ? "tilt 3\n" : "wait 2.5\ndown Button_Right\n") << "wait 25\n"
          << "dump " << sc.dumpPath("end") << "\n"
          << "press Home\nframes 3\ndump " << sc.dumpPath("back") << "\n";
        ASSERT_EQ(sc.run(s.str()), 0) << sc.errors();

        const auto menu = sc.dump("menu");
        EXPECT_EQ(sceneOf(menu), "MainMenu");
        EXPECT_TRUE(activeAt(menu, kMain));
        EXPECT_FALSE(activeAt(menu, kBackButton)) << "the main menu has no back button: back quits";

        const auto loading = sc.dump("loading");
        EXPECT_TRUE(activeAt(loading, kLoading));
        EXPECT_FALSE(activeAt(loading, kMenu + "TopBar/CoinDisplay"));
        EXPECT_EQ(storedInt(loading, "control"), control);

        const auto run = sc.dump("run");
        EXPECT_EQ(sceneOf(run), "GamePlay");
        EXPECT_EQ(run["timeScale"].get<double>(), 1.0);

        const auto end = sc.dump("end");
        EXPECT_TRUE(activeAt(end, kGameEnd)) << "the vehicle never crashed in 25 s";

        const auto back = sc.dump("back");
        EXPECT_EQ(sceneOf(back), "MainMenu");
        EXPECT_EQ(back["timeScale"].get<double>(), 1.0);
        EXPECT_TRUE(activeAt(back, kMain));
    }
}

// "Pause" stops time; "Home" leaves for the menu, which puts time back, so the next run moves.
TEST(MenuScenario, APausedRunLeftThroughHomeIsFollowedByARunThatMoves) {
    Scenario sc("pause-home");
    std::ostringstream s;
    s << "delete-all\nset Privacy string true\nload MainMenu\nframes 2\npress Play\npress ControlSelectionMenu\npress TiltLayout\n"
      << "wait 4\npress Pause\nframes 2\ndump " << sc.dumpPath("paused") << "\n"
      << "press Home\nframes 3\ndump " << sc.dumpPath("menu") << "\n"
      << "press Play\npress ControlSelectionMenu\npress ButtonLayout\nwait 4\n"
      << "dump " << sc.dumpPath("a") << "\nwait 1\ndump " << sc.dumpPath("b") << "\n";
    ASSERT_EQ(sc.run(s.str()), 0) << sc.errors();
    EXPECT_EQ(sc.dump("paused")["timeScale"].get<double>(), 0.0);
    const auto menu = sc.dump("menu");
    EXPECT_EQ(sceneOf(menu), "MainMenu");
    EXPECT_EQ(menu["timeScale"].get<double>(), 1.0);
    const auto a = sc.dump("a"), b = sc.dump("b");
    EXPECT_EQ(sceneOf(b), "GamePlay");
    EXPECT_EQ(b["timeScale"].get<double>(), 1.0);
    EXPECT_GT(playerZ(b), playerZ(a) + 1.f) << "the second run does not move";
}

// Coins earned elsewhere buy vehicle 1 and gun 1 to the coin; a road and a weather are chosen;
// the program is closed, started again, and every purchase and choice is still there, in the
// loadout and in the next run.
TEST(MenuScenario, PurchasesAndChoicesSurviveARestart) {
    Scenario sc("survive-restart");
    std::ostringstream first;
    first << "delete-all\nset Privacy string true\nset TotalCoins int 1500\nload MainMenu\nframes 2\npress Play\n"
          << "press vehicle\nframes 1\npress Next\npress Buy\nframes 1\ndump " << sc.dumpPath("asked") << "\n"
          << "press YES\npress Select\n"
          << "press Gun\nframes 1\npress Next\npress Buy\npress YES\npress Select\n"
          << "press location\nframes 1\npress beach\nframes 1\npress snow\nframes 1\n"
          << "dump " << sc.dumpPath("bought") << "\nquit\n";
    ASSERT_EQ(sc.run(first.str()), 0) << sc.errors();
    EXPECT_EQ(textAt(sc.dump("asked"), kMenu + "BuyPopup/Card/Question"), "Buy this vehicle for 500 coins?");
    const auto bought = sc.dump("bought");
    EXPECT_EQ(storedInt(bought, "TotalCoins"), 0);
    EXPECT_EQ(storedInt(bought, "isPlayer1Purchased"), 1);
    EXPECT_EQ(storedInt(bought, "isPlayerGun1Purchased"), 1);

    std::ostringstream second;
    second << "load MainMenu\nframes 2\npress Play\nframes 2\ndump " << sc.dumpPath("again") << "\n"
           << "load GamePlay\nframes 2\ndump " << sc.dumpPath("run") << "\n";
    ASSERT_EQ(sc.run(second.str()), 0) << sc.errors();
    const auto again = sc.dump("again");
    for (const auto& [key, value] : {std::pair{"VehicleIndex", 1}, {"gunindex", 1}, {"location", 1}, {"WeatherIndex", 3},
                                     {"isPlayer1Purchased", 1}, {"isPlayerGun1Purchased", 1}, {"TotalCoins", 0}})
        EXPECT_EQ(storedInt(again, key), value) << key;
    EXPECT_TRUE(activeAt(again, kLoadout + "/VehicleCard/Vehicle1"));
    EXPECT_FALSE(activeAt(again, kLoadout + "/VehicleCard/Vehicle0"));
    EXPECT_TRUE(activeAt(again, kLoadout + "/GunCard/Gun1"));
    EXPECT_TRUE(activeAt(again, kLoadout + "/RoadCard/Location1"));
    EXPECT_TRUE(activeAt(again, kLoadout + "/RoadCard/Weather3"));
    const auto run = sc.dump("run");
    const nlohmann::json* car = firstTagged(run, "Player");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ((*car)["name"].get<std::string>(), "Lingo02(Clone)") << "the run drives another vehicle than the one bought";
    EXPECT_TRUE(activeAt(run, "Locations/beach"));
}

// A purchase is saved by the end of the frame it is made in: the program killed in the middle of
// what comes next loses nothing that was bought.
TEST(MenuScenario, APurchaseSurvivesTheProgramBeingKilledRightAfterIt) {
    Scenario sc("killed-after-purchase");
    std::ostringstream s;
    s << "delete-all\nset Privacy string true\nset TotalCoins int 500\nload MainMenu\nframes 2\npress Play\npress vehicle\nframes 1\n"
      << "press Next\npress Buy\npress YES\nframes 1\ndump " << sc.dumpPath("bought") << "\nwait 600\n";
    const pid_t pid = sc.start(s.str());
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 600 && !std::filesystem::exists(sc.dumpPath("bought")); ++i) ::usleep(50 * 1000);
    ::kill(pid, SIGKILL);
    EXPECT_EQ(Scenario::finish(pid), 128 + SIGKILL) << "the program ended before it was killed: " << sc.errors();

    ASSERT_EQ(sc.run("dump " + sc.dumpPath("after") + "\n"), 0) << sc.errors();
    const auto after = sc.dump("after");
    EXPECT_EQ(storedInt(after, "isPlayer1Purchased"), 1);
    EXPECT_EQ(storedInt(after, "TotalCoins"), 0);
}

// A store that can be read but not written (here a folder stands where SQLite keeps its log): the
// player still sees the coins, and the menu says that progress cannot be saved.
TEST(MenuScenario, AStoreThatCannotBeSavedShowsTheProgressAndSaysSo) {
    Scenario sc("read-only-store");
    ASSERT_EQ(sc.run("set TotalCoins int 1234\nquit\n"), 0) << sc.errors();
    std::filesystem::remove(sc.dataDir() / "settings.db-wal");
    std::filesystem::create_directory(sc.dataDir() / "settings.db-wal");
    ASSERT_EQ(sc.run("load MainMenu\nframes 2\ndump " + sc.dumpPath("menu") + "\n"), 0) << sc.errors();
    const auto menu = sc.dump("menu");
    EXPECT_EQ(textAt(menu, kMenu + "TopBar/CoinDisplay/TotalCoinsText"), "1234");
    EXPECT_TRUE(activeAt(menu, kMenu + "SaveWarning"));
    EXPECT_NE(textAt(menu, kMenu + "SaveWarning/Text").find("Progress cannot be saved: "), std::string::npos);
}

// The back key walks back the way the player came, and quits from the main menu.
TEST(MenuScenario, TheBackKeyLeadsBackScreenByScreenAndQuitsFromTheMainMenu) {
    Scenario sc("back-chain");
    std::ostringstream s;
    s << "delete-all\nset Privacy string true\nload MainMenu\nframes 2\npress Play\npress vehicle\nframes 2\n"
      << "key tap Escape\nframes 2\ndump " << sc.dumpPath("loadout") << "\n"
      << "key tap Escape\nframes 2\ndump " << sc.dumpPath("main") << "\n"
      << "press Credits\nkey tap Escape\nframes 2\ndump " << sc.dumpPath("fromCredits") << "\n"
      << "key tap Escape\nframes 5\ndump " << sc.dumpPath("never") << "\n";
    ASSERT_EQ(sc.run(s.str()), 0) << sc.errors();
    const auto loadout = sc.dump("loadout");
    EXPECT_TRUE(activeAt(loadout, kLoadout));
    EXPECT_FALSE(activeAt(loadout, kVehicles));
    EXPECT_FALSE(activeAt(loadout, "Stage")) << "the 3D stage stays up behind the loadout";
    const auto main = sc.dump("main");
    EXPECT_TRUE(activeAt(main, kMain));
    EXPECT_FALSE(activeAt(main, kLoadout));
    EXPECT_TRUE(activeAt(sc.dump("fromCredits"), kMain));
    EXPECT_FALSE(std::filesystem::exists(sc.dumpPath("never"))) << "back on the main menu did not quit";
}

// Values no screen could have written show sensible entries and nothing breaks.
TEST(MenuScenario, AStoreNoScreenCouldHaveWrittenShowsSensibleEntries) {
    Scenario sc("bad-store");
    std::ostringstream s;
    s << "delete-all\nset Privacy string true\nset VehicleIndex int 99\nset gunindex int -1\nset location int 42\nset WeatherIndex int 7\n"
      << "set Nitrous1 int 99\nset Nitrous1Cost int -5\nset TotalCoins int 2147483647\n"
      << "load MainMenu\nframes 2\npress Play\nframes 2\ndump " << sc.dumpPath("loadout") << "\n"
      << "key tap Escape\nframes 1\npress Store\nframes 2\npress Nitrous1\nframes 1\ndump " << sc.dumpPath("store") << "\n"
      << "load GamePlay\nwait 3\ndump " << sc.dumpPath("run") << "\n";
    ASSERT_EQ(sc.run(s.str()), 0) << sc.errors();
    const auto loadout = sc.dump("loadout");
    EXPECT_TRUE(activeAt(loadout, kLoadout + "/VehicleCard/Vehicle0"));
    EXPECT_TRUE(activeAt(loadout, kLoadout + "/GunCard/Gun0"));
    EXPECT_TRUE(activeAt(loadout, kLoadout + "/RoadCard/Location0"));
    EXPECT_TRUE(activeAt(loadout, kLoadout + "/RoadCard/Weather0"));
    const auto store = sc.dump("store");
    EXPECT_EQ(storedInt(store, "TotalCoins"), 2147483647) << "a capped vehicle's charge was sold";
    EXPECT_EQ(textAt(store, kMenu + "Store/Row1/Price"), "500");
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(activeAt(store, kMenu + "Store/Row1/Charge" + std::to_string(c)));
    EXPECT_EQ(sceneOf(sc.dump("run")), "GamePlay");
}

} // namespace
} // namespace rw::test::scenario
