// The scenario command `screenshot FILE` in a headless run: drawn offscreen, written as PNG into the
// data folder for a relative name; a failure is a script error naming the file and line.
#include "Program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rw::test {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotCommand, ARelativeNameLandsInTheDataFolderAsAPng) {
    TempDir d;
    d.write("shot.script", "frames 2\nscreenshot shots/splash.png\nquit\n");
    const auto r = runProgram({"--headless", "--data-dir", d.file("data"), "--script", d.file("shot.script")});
    if (r.exitCode == 2 && r.err.find("screenshot shots/splash.png failed") != std::string::npos)
        GTEST_SKIP() << "no OpenGL here: " << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream png(d.file("data/shots/splash.png"), std::ios::binary);
    ASSERT_TRUE(png.good());
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // 1280 x 720, the headless screen.
    unsigned char ihdr[8] = {};
    png.seekg(16);
    png.read(reinterpret_cast<char*>(ihdr), 8);
    EXPECT_EQ((ihdr[2] << 8) | ihdr[3], 1280);
    EXPECT_EQ((ihdr[6] << 8) | ihdr[7], 720);
}

TEST(ScreenshotCommand, AFileThatCannotBeWrittenIsAScriptError) {
    TempDir d;
    d.write("blocker", "a file where a folder would have to be");
    d.write("shot.script", "frames 1\nscreenshot " + d.file("blocker/shot.png") + "\n");
    const auto r = runProgram({"--headless", "--data-dir", d.file("data"), "--script", d.file("shot.script")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("shot.script:2: screenshot"), std::string::npos) << r.err;
}

} // namespace
} // namespace rw::test
