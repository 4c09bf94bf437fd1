#include "EngineTest.h"

#include "platform/app/Application.h"
#include "platform/app/OffscreenGl.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Screen.h"
#include "runui/takeScreenShot.h"
#include "state/Keys.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace rw::test {
namespace {

namespace fs = std::filesystem;

class ScreenShotKeys : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        World::get().addSystem(&InputState::get());
        RenderSystem::get().setOffscreenFactory(makeOffscreenRenderer);
        folder_ = fs::temp_directory_path() / ("rw-shots-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Application::setDataFolder(folder_.string());
        shooter_ = GameObject::create("Shooter")->addComponent<takeScreenShot>();
    }
    void TearDown() override {
        fs::remove_all(folder_);
        EngineTest::TearDown();
    }
    // A picture was either written, or the log names it as not written (no OpenGL here): either
    // way its name is the one the capture asked for.
    bool asked(const std::string& name) const {
        if (fs::exists(folder_ / name)) return true;
        for (const auto& l : Log::lines()) {
            if (l.text.find(name) != std::string::npos && l.text.find("not written") != std::string::npos) return true;
        }
        return false;
    }
    // Width and height from a PNG file's header, when the file exists.
    std::optional<std::pair<int, int>> pngSize(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        if (!in) return std::nullopt;
        unsigned char h[24] = {};
        in.read(reinterpret_cast<char*>(h), sizeof h);
        auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
        return std::make_pair(be(16), be(20));
    }

    // Only a machine without OpenGL may leave the picture unwritten, and there its size goes
    // unchecked: that is reported as a skip rather than passed over in silence.
    void expectPictureSize(const std::string& name, int width, int height) const {
        const auto size = pngSize(name);
        if (!size) {
            std::string why;
            const bool drawable = makeOffscreenRenderer(why) != nullptr;
            ASSERT_FALSE(drawable) << name << " was not written, though OpenGL works here";
            ASSERT_TRUE(asked(name));
            GTEST_SKIP() << "no OpenGL here (" << why << "): the size of " << name << " is unchecked";
        }
        EXPECT_EQ(size->first, width) << name;
        EXPECT_EQ(size->second, height) << name;
    }

    fs::path folder_;
    takeScreenShot* shooter_ = nullptr;
};

TEST_F(ScreenShotKeys, NumbersRiseAndTheNameUsesTheSizeTheScreenReportsAtTheCapture) {
    InputState::get().tapKey(Key::G);
    frames(1);
    // The portrait request takes effect from the next frame on, so the first name still has the
    // size the screen had.
    EXPECT_EQ(shooter_->resolution, "1280X720");
    EXPECT_TRUE(asked("ScreenShot-1280X720-0.png"));
    EXPECT_EQ(Settings::getInt(Keys::number), 1);
    frames(2);
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 1136);
    InputState::get().tapKey(Key::H);
    frames(1);
    EXPECT_EQ(shooter_->resolution, "640X1136");
    EXPECT_TRUE(asked("ScreenShot-640X1136-1.png"));
    EXPECT_EQ(Settings::getInt(Keys::number), 2);
    // Magnification 2 doubles both sides of the picture.
    expectPictureSize("ScreenShot-640X1136-1.png", 1280, 2272);
}

TEST_F(ScreenShotKeys, TwoKeysInOneFrameMakeOnePictureWithTheFirstKeysFactor) {
    InputState::get().tapKey(Key::L);
    InputState::get().tapKey(Key::G);
    frames(1);
    EXPECT_EQ(Settings::getInt(Keys::number), 1);
    EXPECT_TRUE(asked("ScreenShot-1280X720-0.png"));
    expectPictureSize("ScreenShot-1280X720-0.png", 1280, 720);
    // Held keys do not repeat the capture.
    frames(3);
    EXPECT_EQ(Settings::getInt(Keys::number), 1);
}

TEST_F(ScreenShotKeys, TheStoredNumberIsWhereTheSequenceGoesOn) {
    Settings::setInt(Keys::number, 41);
    Screen::setSize(320, 180); // a small screen keeps the fourfold picture small
    InputState::get().tapKey(Key::K);
    frames(1);
    EXPECT_TRUE(asked("ScreenShot-320X180-41.png"));
    EXPECT_EQ(Settings::getInt(Keys::number), 42);
    expectPictureSize("ScreenShot-320X180-41.png", 1280, 720);
}

} // namespace
} // namespace rw::test
