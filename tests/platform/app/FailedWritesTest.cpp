// Files are written whole or not at all: a write that fails says so and leaves no empty, partial
// or temporary file behind.
#include "EngineTest.h"

#include "platform/app/Application.h"
#include "platform/app/ReplaceFile.h"
#include "platform/app/ScreenCapture.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rw::test {
namespace {

namespace fs = std::filesystem;

// Gives each case a scratch folder named after the process id, so that test processes running side
// by side do not share one. It holds an empty folder, a regular file and a file with known text
// for the failing writes to aim at.
class FailedWrites : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = fs::path(::testing::TempDir()) / ("rw-writes-" + std::to_string(::getpid()));
        // An earlier process with the same id may have died before its TearDown(); its leftovers
        // would upset the exact listings.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "folder");
        std::ofstream(dir_ / "file.txt") << "a file where a folder would have to be";
        std::ofstream(dir_ / "kept.txt") << "old";
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }
    // Lists files and folders alike by relative path, so a leftover temporary shows up under
    // whatever name it has. Directory iteration has no fixed order, hence the sort before two
    // listings are compared.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir_)) out.push_back(fs::relative(e.path(), dir_).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // A file that cannot be opened reads as an empty string, which differs from both texts the
    // cases expect.
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string at(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

const auto kWriteNew = [](const std::string& file, std::string&) {
    std::ofstream(file) << "new";
    return true;
};

TEST_F(FailedWrites, AFileIsReplacedWholeOrLeftAsItWas) {
    struct Case {
        const char* what;
        std::string target;
        bool writerFails;
        const char* reason; // in the error
    };
    // In the first three rows the writer succeeds and the target is what makes the write fail:
    // file.txt/out.txt, for one, would need file.txt to be a folder. In the last row the target is
    // fine and the writer itself gives up.
    const Case cases[] = {
        {"below a regular file", "file.txt/out.txt", false, "Not a directory"},
        {"in a missing folder", "missing/out.txt", false, "No such file or directory"},
        {"over a folder", "folder", false, "cannot write"},
        {"the writer fails half-way", "kept.txt", true, "disk full"},
    };
    const std::vector<std::string> before = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const bool ok = replaceFile(
            at(c.target),
            [&](const std::string& file, std::string& why) {
                // Puts something on disk before the writer reports failure, so there is a partial
                // file to clean up.
                std::ofstream(file) << "half";
                // Names the path the writer was handed, while the error checked below has to name
                // the target the caller asked for.
                why = "disk full writing " + file;
                return !c.writerFails;
            },
            error);
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(at(c.target)), std::string::npos) << "the error names the file asked for: " << error;
        EXPECT_EQ(files(), before);
        EXPECT_EQ(read(dir_ / "kept.txt"), "old");
    }

    std::string error;
    ASSERT_TRUE(replaceFile(at("kept.txt"), kWriteNew, error)) << error;
    EXPECT_EQ(read(dir_ / "kept.txt"), "new");
    // The text has changed but the set of files has not, so a successful write leaves no temporary
    // behind either.
    EXPECT_EQ(files(), before);
}

// The screenshot keys' pictures are written after the frame is drawn; one that cannot be written is
// one line in the log, and no file.
TEST_F(FailedWrites, AScreenshotKeyPictureThatCannotBeWrittenIsOneLogLine) {
    Application::setDataFolder(dir_.string());
    const std::vector<std::string> before = files();
    // The relative name is resolved against the data folder set above. It lies below the regular
    // file file.txt, so the picture can never be written.
    ScreenCapture::captureScreenshot("file.txt/ScreenShot-1280X720-0.png", 1);
    frames(1);
    const long lines = std::count_if(Log::lines().begin(), Log::lines().end(), [](const LogLine& l) {
        return l.text.find("ScreenShot-1280X720-0.png not written") != std::string::npos;
    });
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(files(), before);
    frames(1);
    EXPECT_EQ(std::count_if(Log::lines().begin(), Log::lines().end(),
                            [](const LogLine& l) { return l.text.find("not written") != std::string::npos; }),
              1)
        << "a request is written, or not, once";
}

} // namespace
} // namespace rw::test
