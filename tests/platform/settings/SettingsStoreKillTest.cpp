// A process killed at any moment, over and over on the same file, loses at most the frame it was
// writing and never leaves a file the next start cannot open.
#include "platform/settings/SettingsStore.h"

#include "platform/log/Log.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <new>
#include <chrono>
#include <random>
#include <thread>

namespace rw {
namespace {

// The keys of frame n. "a" is written first and "b" last, so a frame written in part shows as a != b;
// the delete-all every fifth frame and the key that comes and goes show a frame that lost its deletes.
std::string padding(int n) { return std::string(1000 + n % 3000, static_cast<char>('a' + n % 26)); }

void writeFrame(SettingsStore& store, int n) {
    if (n % 5 == 0) store.deleteAll();
    store.setInt("a", n);
    store.setString("c", std::to_string(n));
    store.setFloat("f", static_cast<float>(n));
    store.setString("pad", padding(n));
    if (n % 2 == 0) {
        store.setInt("even", n);
    } else {
        store.deleteKey("even");
    }
    store.setInt("b", n);
}

// The frame the file holds, after checking it holds all of that frame and nothing else.
int checkFrame(const SettingsStore& store) {
    if (!store.hasKey("a")) {
        EXPECT_TRUE(store.entries().empty());
        return 0;
    }
    const int n = store.getInt("a");
    EXPECT_EQ(store.getInt("b", -1), n);
    EXPECT_EQ(store.getString("c"), std::to_string(n));
    EXPECT_EQ(store.getFloat("f"), static_cast<float>(n));
    EXPECT_TRUE(store.getString("pad") == padding(n)) << "the padding is not frame " << n << "'s";
    EXPECT_EQ(store.hasKey("even"), n % 2 == 0);
    if (n % 2 == 0) {
        EXPECT_EQ(store.getInt("even"), n);
    }
    EXPECT_EQ(store.entries().size(), n % 2 == 0 ? 6u : 5u);
    return n;
}

// The child: frame after frame until killed, publishing each frame once it is committed.
[[noreturn]] void playFrames(const std::string& path, std::atomic<int>* committed) {
    SettingsStore store;
    if (!store.open(path)) _exit(2);
    int n = store.getInt("a");
    // Bounded, so a child whose parent died never spins on.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp) {
        ++n;
        writeFrame(store, n);
        store.commitFrame();
        if (store.hasPendingChanges()) _exit(3);
        committed->store(n, std::memory_order_release);
    }
    _exit(4);
}

TEST(SettingsStoreKill, AKilledProcessLosesAtMostTheFrameInFlight) {
    test::TempFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("settings.db");

    // Shared with the child, and still readable after the child is gone.
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* committed = new (shared) std::atomic<int>(0);

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    constexpr int kKills = 40;
    int onDisk = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        committed->store(onDisk);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) playFrames(path, committed);

        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself, status " << status;
        const int reported = committed->load(std::memory_order_acquire);

        Log::clear();
        SettingsStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(test::warnings().empty()) << test::warnings().front();
        EXPECT_TRUE(folder.filesStartingWith("settings.db.unreadable").empty());
        const int found = checkFrame(store);
        // Killed after a commit but before telling us, the file is one frame ahead of the report.
        EXPECT_TRUE(found == reported || found == reported + 1)
            << "file holds frame " << found << ", last reported " << reported;
        if (testing::Test::HasFailure()) break;
        onDisk = found;
    }
    // Kills that all landed before the first commit would prove nothing.
    EXPECT_GT(onDisk, kKills);
    munmap(shared, sizeof(std::atomic<int>));
}

} // namespace
} // namespace rw
