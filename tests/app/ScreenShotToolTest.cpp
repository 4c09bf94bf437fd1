// The screenshot keys in the real program: one capture tool for the whole launch, kept across scene
// loads, so G works in the menu and in a run alike.
#include "ScenarioSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace rw::test::scenario {
namespace {

namespace fs = std::filesystem;

// Compares whole paths, so children of a matching object do not count, while two objects at one
// path count twice, which is how a second tool would show. The snapshot must hold "objects":
// operator[] on a const json cannot add a missing key.
int countPaths(const nlohmann::json& snapshot, const std::string& path) {
    int n = 0;
    for (const auto& o : snapshot["objects"]) n += o["path"] == path ? 1 : 0;
    return n;
}

// A missing folder gives an empty list, where directory_iterator would throw. The order of the
// names is unspecified, so callers must search the list rather than index it.
std::vector<std::string> screenshotsIn(const fs::path& folder) {
    std::vector<std::string> out;
    if (!fs::exists(folder)) return out;
    for (const auto& f : fs::directory_iterator(folder)) {
        const std::string name = f.path().filename().string();
        if (name.rfind("ScreenShot-", 0) == 0 && f.path().extension() == ".png") out.push_back(name);
    }
    return out;
}

TEST(ScreenShotTool, GTakesOnePictureInTheMenuAndInARun) {
    Scenario sc("screenshot-keys");
    // The second GamePlay load comes after the second tap, so the run snapshot also shows the tool
    // and its count outliving a reload of the same scene.
    const std::string script = "load MainMenu\nframes 2\nkey tap G\nframes 2\ndump " + sc.dumpPath("menu") +
                               "\nload GamePlay\nframes 2\nkey tap G\nframes 2\nload GamePlay\nframes 2\ndump " +
                               sc.dumpPath("run") + "\nquit\n";
    ASSERT_EQ(sc.run(script), 0) << sc.errors();
    const nlohmann::json menu = sc.dump("menu");
    const nlohmann::json run = sc.dump("run");
    for (const auto& line : run["log"]) {
        if (line["text"].get<std::string>().find("not written") != std::string::npos)
            GTEST_SKIP() << "no OpenGL here: " << line["text"];
    }
    // The stored number runs one ahead of the file names: it is 1 after the picture ending in
    // -0.png and 2 after the one ending in -1.png.
    EXPECT_EQ(menu["store"]["number"]["value"], 1);
    EXPECT_EQ(run["store"]["number"]["value"], 2);
    // One tool, however many scenes were loaded, and none of them brought its own.
    EXPECT_EQ(countPaths(menu, "ScreenShot"), 1);
    EXPECT_EQ(countPaths(run, "ScreenShot"), 1);
    const nlohmann::json* tool = objectAt(run, "ScreenShot");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->at("components"), nlohmann::json::array({"takeScreenShot"}));

    const std::vector<std::string> files = screenshotsIn(fs::path(sc.dumpPath("menu")).parent_path() / "data");
    ASSERT_EQ(files.size(), 2u);
    for (const char* number : {"-0.png", "-1.png"}) {
        const bool found = std::any_of(files.begin(), files.end(), [&](const std::string& f) {
            // "-0.png" has six characters; the size test keeps the subtraction from wrapping
            // around on a shorter name.
            return f.size() > 6 && f.compare(f.size() - std::string(number).size(), std::string::npos, number) == 0;
        });
        EXPECT_TRUE(found) << "no picture ending in " << number;
    }
}

} // namespace
} // namespace rw::test::scenario
