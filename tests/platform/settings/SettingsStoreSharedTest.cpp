// Two copies of the game on one store take turns at the file instead of failing each other's
// commits.
#include "platform/settings/SettingsStore.h"

#include "platform/log/Log.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace rw {
namespace {

constexpr int kFrames = 400;

// One copy: a commit every frame, each writing its own key and one both copies write. Exits with
// the number of frames whose commit did not go through, at most 100.
[[noreturn]] void playCopy(const std::string& path, const std::string& name) {
    Log::setEcho(LogLevel::Warning, false);
    SettingsStore store;
    // Every frame is as far from the last as the longest wait between retries, so each frame's
    // commit is really tried and a failure shows in that frame alone.
    int frame = 0;
    store.setClock([&frame] { return frame * 30.0; });
    if (!store.open(path)) _exit(100);
    int failed = 0;
    for (frame = 1; frame <= kFrames; ++frame) {
        store.setInt(name, frame);
        store.setString("last", name + " " + std::to_string(frame));
        store.commitFrame();
        if (store.hasPendingChanges()) ++failed;
    }
    store.close();
    _exit(failed < 100 ? failed : 100);
}

TEST(SettingsStoreShared, TwoCopiesOnOneStoreWaitForEachOther) {
    test::TempFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("settings.db");
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(path));
        store.setInt("TotalCoins", 1234);
    }

    pid_t copies[2] = {};
    const std::string names[2] = {"first", "second"};
    for (int i = 0; i < 2; ++i) {
        copies[i] = fork();
        ASSERT_GE(copies[i], 0);
        if (copies[i] == 0) playCopy(path, names[i]);
    }
    int failedFrames[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        ASSERT_EQ(waitpid(copies[i], &status, 0), copies[i]);
        ASSERT_TRUE(WIFEXITED(status)) << names[i] << " ended with status " << status;
        failedFrames[i] = WEXITSTATUS(status);
    }

    // Without waiting, a copy finds the file locked by the other in many of its frames. A frame
    // that waited longer than a commit may, on a machine far too busy, is not a fault of the store.
    EXPECT_LE(failedFrames[0], 2) << "frames of the first copy whose commit failed";
    EXPECT_LE(failedFrames[1], 2) << "frames of the second copy whose commit failed";
    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("first"), kFrames);
    EXPECT_EQ(store.getInt("second"), kFrames);
    EXPECT_EQ(store.getInt("TotalCoins"), 1234);
}

} // namespace
} // namespace rw
