// An external link's opener is collected once it has finished, however late that is, so a long
// session that opens links leaves no zombie processes behind.
#include "EngineTest.h"

#include "platform/app/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace rw::test {
namespace {

namespace fs = std::filesystem;

class Opener : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A stand-in opener on the path that takes a moment before it returns, as a real one does.
        bin_ = fs::path(::testing::TempDir()) / ("rw-opener-" + std::to_string(::getpid()));
        fs::create_directories(bin_);
        std::ofstream(bin_ / "xdg-open") << "#!/bin/sh\nsleep 0.2\necho \"$1\" > \"$(dirname \"$0\")/opened\"\n";
        fs::permissions(bin_ / "xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", (bin_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(bin_);
        EngineTest::TearDown();
    }
    fs::path bin_;
    std::string oldPath_;
};

TEST_F(Opener, AFinishedOpenerIsCollectedByALaterFrame) {
    ASSERT_TRUE(Application::openURL("https://example.com/roadwrath"));
    EXPECT_EQ(Application::reapOpeners(), 1u) << "the opener is still at work";
    // Frames go on while it works; one of them finds it done. The bound only keeps a broken
    // machine from hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Application::reapOpeners() > 0 && std::chrono::steady_clock::now() < giveUp) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Application::reapOpeners(), 0u);
    std::ifstream opened(bin_ / "opened");
    std::string url;
    std::getline(opened, url);
    EXPECT_EQ(url, "https://example.com/roadwrath") << "the link reached the opener as one argument";
    // No child of this process is left to collect: no zombie.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
} // namespace rw::test
