// A store that can be read but not written still shows the player's progress, keeps every change
// and saves it once writing works again, without trying every frame in between.
#include "platform/settings/SettingsStore.h"

#include "platform/log/Log.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace rw {
namespace {

using test::contains;
using test::onDisk;
using test::warnings;
namespace fs = std::filesystem;

const std::vector<std::string> kProgress = {"TotalCoins=i:1234", "isPlayer4Purchased=i:1"};

// A store written and closed by an earlier launch.
void writeProgress(const std::string& path) {
    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("TotalCoins", 1234);
    store.setInt("isPlayer4Purchased", 1);
    store.close();
}

class SettingsStoreReadOnlyTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        Log::clear();
        store.setClock([this] { return now; });
    }

    test::TempFolder folder;
    std::string path = folder.file("settings.db");
    double now = 100.0;
    SettingsStore store;
};

// chmod stops a normal user, never root; a directory where SQLite wants its -wal file stops both.
struct Blocker {
    const char* name;
    bool rootIgnoresIt;
    std::function<void(const std::string& folder, const std::string& file)> block;
    std::function<void(const std::string& folder, const std::string& file)> unblock;
};

const Blocker kBlockers[] = {
    {"a directory in place of the -wal file", false,
     [](const std::string&, const std::string& file) { fs::create_directory(file + "-wal"); },
     [](const std::string&, const std::string& file) { fs::remove(file + "-wal"); }},
    {"a read-only data folder", true,
     [](const std::string& folder, const std::string&) { chmod(folder.c_str(), 0555); },
     [](const std::string& folder, const std::string&) { chmod(folder.c_str(), 0755); }},
    {"a read-only file", true,
     [](const std::string&, const std::string& file) { chmod(file.c_str(), 0444); },
     [](const std::string&, const std::string& file) { chmod(file.c_str(), 0644); }},
};

TEST_F(SettingsStoreReadOnlyTest, AStoreThatCannotBeWrittenIsShownAndSavedOnceItCanBe) {
    for (const Blocker& blocker : kBlockers) {
        SCOPED_TRACE(blocker.name);
        if (blocker.rootIgnoresIt && geteuid() == 0) {
            std::printf("skipped as root, where chmod does not stop writes: %s\n", blocker.name);
            continue;
        }
        const std::string file = folder.file(std::string(blocker.name) + "/settings.db");
        const std::string data = fs::path(file).parent_path().string();
        writeProgress(file);
        // A row this build cannot read must come through the read-only spell still in the file.
        test::execSql(file, "INSERT INTO settings(key, type, value) VALUES('Nitrous1', 9, 3)");
        blocker.block(data, file);
        Log::clear();

        SettingsStore readOnly;
        readOnly.setClock([this] { return now; });
        EXPECT_TRUE(readOnly.open(file));
        EXPECT_TRUE(readOnly.persistent());
        EXPECT_EQ(test::listing(readOnly), kProgress);
        EXPECT_FALSE(readOnly.readOnlyReason().empty());
        ASSERT_EQ(warnings().size(), 2u) << "the skipped row and the read-only store";
        EXPECT_TRUE(contains(warnings()[1], file));
        EXPECT_TRUE(contains(warnings()[1], readOnly.readOnlyReason()));

        readOnly.setInt("TotalCoins", 1500);
        for (int frame = 0; frame < 5; ++frame) readOnly.commitFrame();
        now += 1.0;
        readOnly.commitFrame();
        EXPECT_TRUE(readOnly.hasPendingChanges());
        EXPECT_EQ(readOnly.getInt("TotalCoins"), 1500);
        EXPECT_EQ(warnings().size(), 2u) << "one warning for the whole outage";

        blocker.unblock(data, file);
        now += 2.0;
        readOnly.commitFrame();
        EXPECT_FALSE(readOnly.hasPendingChanges());
        EXPECT_TRUE(readOnly.readOnlyReason().empty());
        readOnly.close();
        EXPECT_EQ(onDisk(file), (std::vector<std::string>{"TotalCoins=i:1500", "isPlayer4Purchased=i:1"}));
        EXPECT_EQ(test::rowsUnder(file, "Nitrous1"), 1);
    }
}

TEST_F(SettingsStoreReadOnlyTest, RetriesAreSpacedOutWhileCommitsFail) {
    ASSERT_TRUE(store.open(path));
    store.setInt("TotalCoins", 1);
    store.commitFrame();

    // Another connection holding the write lock for good makes every attempt fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    auto lock = [other] { ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); };
    auto unlock = [other] { sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr); };
    lock();
    store.setInt("TotalCoins", 2);
    store.commitFrame();
    ASSERT_TRUE(store.hasPendingChanges());

    // Freeing the file just before each retry is due shows no attempt came early; taking it again
    // for the due time shows the attempt did come, or the next probe would find it still due.
    const double waits[] = {1, 2, 4, 8, 16, 30, 30};
    for (double wait : waits) {
        SCOPED_TRACE("wait " + std::to_string(wait));
        const double failedAt = now;
        unlock();
        now = failedAt + wait - 0.01;
        store.commitFrame();
        EXPECT_TRUE(store.hasPendingChanges()) << "a commit was tried before its time";
        lock();
        now = failedAt + wait;
        store.commitFrame();
        ASSERT_TRUE(store.hasPendingChanges());
    }

    // save() is the game asking for it now; it does not wait for the next retry.
    unlock();
    store.save();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_TRUE(store.readOnlyReason().empty());
    EXPECT_EQ(warnings().size(), 1u);

    // A new outage starts again from the shortest wait.
    lock();
    store.setInt("TotalCoins", 3);
    store.commitFrame();
    unlock();
    now += 1.0;
    store.commitFrame();
    EXPECT_FALSE(store.hasPendingChanges());

    // A clock set back to before the failure, as a fresh application's is, does not hold retries off.
    lock();
    store.setInt("TotalCoins", 4);
    store.commitFrame();
    unlock();
    now = 0.0;
    store.commitFrame();
    EXPECT_FALSE(store.hasPendingChanges());
    sqlite3_close(other);
    EXPECT_EQ(onDisk(path), std::vector<std::string>{"TotalCoins=i:4"});
}

// Files written past a size limit fail as on a full disk, for root too; the limit is lifted on
// leaving the scope, and the signal it raises is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool ok() const { return ok_; }
    void lift() {
        if (!ok_) return;
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
        ok_ = false;
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
    bool ok_ = false;
};

TEST_F(SettingsStoreReadOnlyTest, AFullDiskAtLaunchKeepsTheProgressAndSavesWhenThereIsRoom) {
    writeProgress(path);
    FileSizeLimit full(64 * 1024);
    ASSERT_TRUE(full.ok());

    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(test::listing(store), kProgress);
    // Bigger than the room left, so its commit cannot be written.
    store.setString("Privacy", std::string(256 * 1024, 't'));
    store.setInt("TotalCoins", 1300);
    store.commitFrame();
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_FALSE(store.readOnlyReason().empty());
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_TRUE(contains(warnings()[0], path));
    EXPECT_EQ(store.getInt("TotalCoins"), 1300);

    full.lift();
    now += 1.0;
    store.commitFrame();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_TRUE(store.readOnlyReason().empty());
    store.close();
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(path));
    EXPECT_EQ(reopened.getInt("TotalCoins"), 1300);
    EXPECT_EQ(reopened.getString("Privacy").size(), 256u * 1024u);
}

} // namespace
} // namespace rw
