// A seeded run of "GamePlay" with scripted steering and gunfire, checked against a recording of the
// "no longer rendered" hooks it fired: on which frame, on which object. The recording was made
// with the walk over the whole scene tree that the visibility pass replaced; the pass must tell the
// same objects on the same frames, with a drawing back end (as in a window) and without (headless).
//
// Particle effects draw their streams from a counter that lives as long as the process, so a run
// repeats only as the first in its process: each case runs itself in a fresh copy of this program.
//
// To record again after a change that is meant to move the hooks, run this test with
// ROADWRATH_RECORD_VISIBILITY set to the fixture's path.
#include "EngineTest.h"

#include "content/BuildList.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"
#include "run/playerCarControl.h"
#include "runui/Kel_IngameUiControl.h"
#include "state/Keys.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace rw::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr long kFrames = 2400; // 40 s: zombies on both sides come and go past the camera
constexpr long kFireEvery = 15;
constexpr unsigned kSeed = 20261223;

std::vector<std::string>* hooks = nullptr;

// Rides along on every object that has behaviours and notes each hook it is given.
class HookProbe : public Behaviour {
public:
    RW_COMPONENT(HookProbe)
    int id = 0;
    void onBecameInvisible() override {
        if (hooks) hooks->push_back(std::to_string(Time::frameCount()) + " " + std::to_string(id) + " " + gameObject().path());
    }
};

void attachProbes(GameObject& g, int& nextId) {
    bool hasBehaviour = false, hasProbe = false;
    for (const auto& c : g.components()) {
        hasProbe = hasProbe || dynamic_cast<HookProbe*>(c.get()) != nullptr;
        hasBehaviour = hasBehaviour || dynamic_cast<Behaviour*>(c.get()) != nullptr;
    }
    if (hasBehaviour && !hasProbe) g.addComponent<HookProbe>()->id = nextId++;
    for (const auto& ch : g.children()) attachProbes(*ch, nextId);
}

// Steers by a slow weave and keeps the guns going, so things enter and leave the view on both sides.
std::vector<std::string> recordRun() {
    std::vector<std::string> out;
    hooks = &out;
    World& w = World::get();
    w.addSystem(&InputState::get());
    w.addSystem(&UiSystem::get());
    w.addSystem(&PhysicsSystem::get());
    w.addSystem(&SoundLog::system());
    RenderSystem::get();
    Random::seed(kSeed);
    Settings::setInt(Keys::location, 0);
    content::installBuildList();
    SceneManager::loadNow(SceneManager::indexOf("GamePlay"));
    int nextId = 0;
    for (long i = 0; i < kFrames; ++i) {
        const float weave = static_cast<float>((i / 90) % 3) - 1.f;
        InputState::get().setAcceleration(glm::vec3(weave * 0.6f, 0.f, -1.f));
        if (Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get(); hud && i % kFireEvery == 0) {
            for (const char* gun : {"Topleft", "BottomLeft", "TopRight", "BottomRight "}) hud->OnButtonClick(gun);
        }
        for (Scene* s : w.loadedScenes()) {
            for (const auto& root : s->roots()) attachProbes(*root, nextId);
        }
        FrameLoop::step(kFrame);
    }
    hooks = nullptr;
    return out;
}

std::filesystem::path fixturePath() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "gameplay-hooks.txt";
}

std::vector<std::string> readLines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

extern "C" char** environ;

constexpr const char* kInChild = "ROADWRATH_VISIBILITY_CHILD";

// Runs only the current test case in a fresh process; its exit status is the verdict.
int runInFreshProcess() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char* argv[] = {self.data(), filter.data(), nullptr};
    std::vector<std::string> env{std::string(kInChild) + "=1"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class RecordedVisibility : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RecordedVisibility, TellsTheRecordedObjectsOnTheRecordedFrames) {
    if (!std::getenv(kInChild)) {
        EXPECT_EQ(runInFreshProcess(), 0) << "the run in a fresh process failed; its output is above";
        return;
    }
    if (GetParam()) RenderSystem::get().setRenderer(std::make_unique<NullRenderer>());
    const std::vector<std::string> got = recordRun();
    RenderSystem::get().setRenderer(nullptr);

    if (const char* to = std::getenv("ROADWRATH_RECORD_VISIBILITY"); to && !GetParam()) {
        std::ofstream out(to);
        out << "# frame, probe (in order of discovery), object path: one line per hook\n";
        for (const auto& line : got) out << line << "\n";
        GTEST_SKIP() << "recorded " << got.size() << " hooks to " << to;
    }
    const std::vector<std::string> want = readLines(fixturePath());
    ASSERT_GT(want.size(), 10u) << "no recording at " << fixturePath();
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutBackEnd, RecordedVisibility, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Drawing" : "Headless"; });

} // namespace
} // namespace rw::test
