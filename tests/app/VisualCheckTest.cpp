// The visual check: the real program in a real window under Xvfb shows the menu, then plays twenty
// seconds of a run with the autopilot at the wheel, writing screenshots. A picture of one colour
// means nothing was drawn; a run whose pictures do not change means the drawing froze. The pictures
// stay in visual-check/ beside the program (the path is printed) so a person can look at them.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "";
    std::size_t from = 0;
    while (from <= p.size()) {
        const std::size_t to = p.find(':', from);
        const std::string dir = p.substr(from, to == std::string::npos ? std::string::npos : to - from);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return false;
}

int run(std::vector<std::string> args, const fs::path& log) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    // Under the sanitizers the window's system libraries (D-Bus, the GL driver SDL unloads when the
    // window closes) leave allocations behind at exit that are theirs, not the game's: leak checks
    // stay with the headless runs and the unit tests, every other check stays on here.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("ASAN_OPTIONS=", 0) == 0) continue;
        env.push_back(v);
    }
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0");
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Image load(const fs::path& file) {
    Image img;
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &img.width, &img.height, &n, 3);
    if (data) {
        img.rgb.assign(data, data + static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 3u);
        stbi_image_free(data);
    }
    return img;
}

std::size_t distinctColours(const Image& img) {
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 2 < img.rgb.size(); i += 3)
        colours.insert((unsigned(img.rgb[i]) << 16) | (unsigned(img.rgb[i + 1]) << 8) | img.rgb[i + 2]);
    return colours.size();
}

double changedShare(const Image& a, const Image& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 0.0;
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
        const int d = std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) + std::abs(a.rgb[i + 2] - b.rgb[i + 2]);
        changed += d > 24;
    }
    return static_cast<double>(changed) / static_cast<double>(a.rgb.size() / 3);
}

TEST(VisualCheck, TheMenuAndARunInARealWindowShowPicturesThatChange) {
    const char* bin = std::getenv("ROADWRATH_BIN");
    ASSERT_TRUE(bin && *bin) << "ROADWRATH_BIN is not set; run this test through CTest";
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps brings it)";

    // Beside the program, so each build keeps its own pictures and two builds' runs never meet.
    const fs::path dir = fs::absolute(fs::path(bin)).parent_path() / "visual-check";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    constexpr int kRunShots = 8; // one every 2.5 s: twenty seconds of the run
    std::string script = "wait 5\nscreenshot " + (dir / "menu.png").string() + "\nload GamePlay\n";
    for (int i = 0; i < kRunShots; ++i) script += "wait 2.5\nscreenshot " + (dir / ("run-" + std::to_string(i) + ".png")).string() + "\n";
    script += "quit\n";
    std::ofstream(dir / "visual.script") << script;

    const int code = run({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", bin, "--window", "1280x720", "--seed", "7",
                          "--autopilot", "--data-dir", (dir / "data").string(), "--script", (dir / "visual.script").string()},
                         dir / "output.txt");
    std::ifstream out(dir / "output.txt");
    const std::string output((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    ASSERT_EQ(code, 0) << output;
    std::printf("visual check pictures: %s\n", dir.c_str());

    const Image menu = load(dir / "menu.png");
    ASSERT_EQ(menu.width, 1280);
    ASSERT_EQ(menu.height, 720);
    EXPECT_GT(distinctColours(menu), 16u) << "the menu picture is blank";

    std::vector<Image> shots;
    for (int i = 0; i < kRunShots; ++i) {
        SCOPED_TRACE("run-" + std::to_string(i));
        shots.push_back(load(dir / ("run-" + std::to_string(i) + ".png")));
        ASSERT_EQ(shots.back().width, 1280);
        EXPECT_GT(distinctColours(shots.back()), 64u) << "a picture of the run is blank";
    }
    for (int i = 1; i < kRunShots; ++i) {
        SCOPED_TRACE("run-" + std::to_string(i - 1) + " to run-" + std::to_string(i));
        EXPECT_GT(changedShare(shots[static_cast<std::size_t>(i - 1)], shots[static_cast<std::size_t>(i)]), 0.02)
            << "the run's frames do not change";
    }
}

// Every screen of the front end, walked as a player walks it (menu-walk.script beside this file),
// in a real window: each picture has content and differs from the one before, so no screen comes
// up blank or fails to open.
TEST(VisualCheck, EveryMenuScreenDrawsInARealWindow) {
    const char* bin = std::getenv("ROADWRATH_BIN");
    ASSERT_TRUE(bin && *bin) << "ROADWRATH_BIN is not set; run this test through CTest";
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps brings it)";

    const fs::path walk = fs::path(__FILE__).parent_path() / "menu-walk.script";
    std::vector<std::string> shots;
    std::ifstream in(walk);
    ASSERT_TRUE(in) << "cannot read " << walk;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("screenshot ", 0) == 0) shots.push_back(line.substr(11));
    ASSERT_FALSE(shots.empty());

    // Relative screenshot names land in the data folder.
    const fs::path dir = fs::absolute(fs::path(bin)).parent_path() / "visual-check-menus";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const int code = run({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", bin, "--window", "1280x720", "--data-dir",
                          dir.string(), "--script", walk.string()},
                         dir / "output.txt");
    std::ifstream out(dir / "output.txt");
    const std::string output((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    ASSERT_EQ(code, 0) << output;
    std::printf("menu pictures: %s\n", dir.c_str());

    Image previous;
    for (const std::string& name : shots) {
        SCOPED_TRACE(name);
        const Image shot = load(dir / name);
        ASSERT_EQ(shot.width, 1280);
        ASSERT_EQ(shot.height, 720);
        EXPECT_GT(distinctColours(shot), 64u) << "the screen is blank";
        if (!previous.rgb.empty()) {
            EXPECT_GT(changedShare(previous, shot), 0.01) << "the screen did not change";
        }
        previous = shot;
    }
}

} // namespace
