/*
 * Drives a settings store through typed reads, round trips to disk, frame commits, write outages
 * and unreadable files. A change goes into the open store first and into the file on commitFrame,
 * save or close, so the tests compare two views: the getters of the store that made the change,
 * and onDisk, which opens another store on the same path. The log belongs to the whole process, so
 * it is cleared before a step whose warnings are counted. The bytes of a store's file are edited
 * only after the store that wrote them is closed.
 */
#include "platform/settings/SettingsStore.h"

#include "platform/log/Log.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>

namespace rw {
namespace {

using test::contains;
using test::execSql;
using test::listing;
using test::onDisk;
using test::readBytes;
using test::warnings;
using test::writeBytes;
namespace fs = std::filesystem;

// googletest builds a new fixture for each test, so no test sees another's files. A fatal failure
// in SetUp skips the test body, so no test runs without its folder.
class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        Log::clear();
    }

    test::TempFolder folder;
    // Members are initialised in the order they are declared, so folder has to stay above path,
    // which is built from it.
    std::string path = folder.file("settings.db");
};

// Reads each key through all three getters. The defaults -1, -1.f and "def" are values no key
// holds, so a getter that converted, say 2.5 read as the int 2, would show.
TEST_F(SettingsStoreTest, ReadersGetTheValueOnlyForTheTypeTheKeyHolds) {
    SettingsStore store;
    store.openInMemory();
    store.setInt("i", 7);
    store.setFloat("f", 2.5f);
    store.setString("s", "text");

    struct Read {
        const char* key;
        int i;
        float f;
        const char* s;
    };
    const Read reads[] = {
        {"i", 7, -1.f, "def"},
        {"f", -1, 2.5f, "def"},
        {"s", -1, -1.f, "text"},
        {"missing", -1, -1.f, "def"},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.key);
        EXPECT_EQ(store.getInt(read.key, -1), read.i);
        EXPECT_EQ(store.getFloat(read.key, -1.f), read.f);
        EXPECT_EQ(store.getString(read.key, "def"), read.s);
    }
    // Without a default argument a missing key reads as zero or as the empty string.
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getFloat("missing"), 0.f);
    EXPECT_EQ(store.getString("missing"), "");
    // hasKey looks at the key alone, so it finds "f" although getInt gives the default for it.
    EXPECT_TRUE(store.hasKey("f"));
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_FALSE(store.persistent());
}

TEST_F(SettingsStoreTest, EntriesListEveryKeySortedWithItsType) {
    SettingsStore store;
    store.openInMemory();
    store.setString("b", "bee");
    store.setFloat("c", 0.5f);
    store.setInt("a", 3);
    store.setInt("B", 4);

    // Keys come back in byte order, not in the order they were set (b, c, a, B) and not
    // alphabetically: 'B' is 0x42 and sorts before 'a' at 0x61.
    const auto list = store.entries();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].key, "B");
    EXPECT_EQ(list[1].key, "a");
    EXPECT_EQ(list[1].type, SettingsStore::Type::Int);
    EXPECT_EQ(list[1].i, 3);
    EXPECT_EQ(list[2].key, "b");
    EXPECT_EQ(list[2].type, SettingsStore::Type::String);
    EXPECT_EQ(list[2].s, "bee");
    EXPECT_EQ(list[3].key, "c");
    EXPECT_EQ(list[3].type, SettingsStore::Type::Float);
    EXPECT_EQ(list[3].f, 0.5f);
}

TEST_F(SettingsStoreTest, SettingAnotherTypeReplacesTheTypeOnDiskToo) {
    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("k", 3);
    store.commitFrame();
    // The int is committed before the string is set, so the change has to replace a row already in
    // the file, not just a value in memory.
    store.setString("k", "now text");
    store.commitFrame();

    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k"), "now text");
    EXPECT_EQ(onDisk(path), std::vector<std::string>{"k=s:now text"});

    store.setFloat("k", 1.5f);
    store.commitFrame();
    // The first store is still open here, so the second can know the float only from what
    // commitFrame wrote.
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(path));
    EXPECT_EQ(reopened.getString("k", "def"), "def");
    EXPECT_EQ(reopened.getFloat("k"), 1.5f);
}

TEST_F(SettingsStoreTest, ValuesSurviveReopenExactly) {
    // If keys were pasted into a statement instead of bound to it, this one would end the quoted
    // text early and delete rows.
    const std::string sqlLookingKey = "x'); DELETE FROM settings; --";
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(path));
        store.setInt("int max", INT_MAX);
        store.setInt("int min", INT_MIN);
        store.setFloat("pi", 3.14159265f);
        store.setFloat("smallest", std::numeric_limits<float>::denorm_min());
        store.setFloat("largest", FLT_MAX);
        store.setFloat("minus zero", -0.f);
        store.setFloat("infinity", -std::numeric_limits<float>::infinity());
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.setString("empty", "");
        store.setString("unicode", "Z\xC3\xBCrich \xF0\x9F\x9A\x97");
        // The length is given because a std::string built from a plain literal stops at the first
        // NUL, which would leave just "a".
        store.setString("nul inside", std::string("a\0b", 3));
        store.setString("long", std::string(100000, 'z'));
        store.setInt("", 1);
        store.setString(sqlLookingKey, "'; DROP TABLE settings; --");
        store.setInt(std::string("k\0ey", 4), 2);
        store.save();

        // Opened while the first store is still open, so it reads what save wrote. The end of the
        // block destroys both, and the checks after it read the file they leave behind.
        SettingsStore second;
        ASSERT_TRUE(second.open(path));
        EXPECT_EQ(listing(second).size(), 15u);
        EXPECT_EQ(listing(second), listing(store));
    }
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(path));
    EXPECT_TRUE(std::isnan(reopened.getFloat("nan")));
    EXPECT_TRUE(std::signbit(reopened.getFloat("minus zero")));
    EXPECT_EQ(reopened.getString(sqlLookingKey), "'; DROP TABLE settings; --");
    EXPECT_EQ(reopened.getString("nul inside"), std::string("a\0b", 3));
    EXPECT_EQ(reopened.getInt(std::string("k\0ey", 4)), 2);
    // A key cut off at its NUL would turn up here as "k".
    EXPECT_FALSE(reopened.hasKey("k"));
    EXPECT_TRUE(warnings().empty());
}

TEST_F(SettingsStoreTest, ChangesReachTheFileOnlyWhenTheFrameCommits) {
    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("a", 1);
    store.setInt("b", 1);
    store.commitFrame();

    // One change of each kind: a key overwritten, a key added and a key removed. None of them may
    // show in the file before the commit.
    store.setInt("a", 2);
    store.setString("c", "x");
    store.deleteKey("b");
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(onDisk(path), (std::vector<std::string>{"a=i:1", "b=i:1"}));
    store.commitFrame();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(onDisk(path), (std::vector<std::string>{"a=i:2", "c=s:x"}));

    // The order counts: deleteAll drops what came before it, and a key set afterwards in the same
    // frame survives.
    store.deleteAll();
    store.setInt("after", 1);
    EXPECT_EQ(onDisk(path), (std::vector<std::string>{"a=i:2", "c=s:x"}));
    store.save();
    EXPECT_EQ(onDisk(path), std::vector<std::string>{"after=i:1"});

    store.deleteAll();
    store.commitFrame();
    EXPECT_TRUE(onDisk(path).empty());

    // No commit is asked for here. close writes what is pending and then forgets the values, so
    // hasKey is false while the file holds the key.
    store.setString("last", "kept by close");
    store.close();
    EXPECT_FALSE(store.hasKey("last"));
    EXPECT_EQ(onDisk(path), std::vector<std::string>{"last=s:kept by close"});
}

// Walks through one outage: a commit fails while another connection holds the lock, later changes
// join the pending ones, and a commit after the lock is gone writes them together. The clock is a
// plain variable, so time passes without sleeping.
TEST_F(SettingsStoreTest, AFailedCommitKeepsTheChangesAndRetriesLater) {
    double now = 0.0;
    SettingsStore store;
    store.setClock([&now] { return now; });
    ASSERT_TRUE(store.open(path));
    store.setInt("kept", 1);
    store.setInt("gone", 1);
    store.commitFrame();
    Log::clear();

    // Another connection holding the write lock makes every write attempt fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything, and keeps it until
    // the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Frames without a change, including a write of the value a key already holds, leave the file alone.
    store.commitFrame();
    store.setInt("kept", 1);
    store.commitFrame();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_TRUE(warnings().empty());

    store.setInt("a", 5);
    store.deleteKey("gone");
    store.commitFrame();
    EXPECT_TRUE(store.hasPendingChanges());
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_TRUE(contains(warnings()[0], path));

    // now is still 0. Whether or not this frame tries the file again, its change has to stay
    // pending.
    store.setInt("b", 6);
    store.commitFrame();
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(warnings().size(), 1u) << "one line per outage, not one per frame";

    // The reason is set during the outage and is empty again after the commit that succeeds.
    EXPECT_FALSE(store.readOnlyReason().empty());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Retries are spaced by the store's clock, so it has to move on before the commit is tried
    // again.
    now = 1.0;
    store.commitFrame();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_TRUE(store.readOnlyReason().empty());
    EXPECT_EQ(onDisk(path), (std::vector<std::string>{"a=i:5", "b=i:6", "kept=i:1"}));
}

TEST_F(SettingsStoreTest, RemovedDataIsWrittenAgainInFull) {
    const std::string data = folder.file("data");
    const std::string file = folder.file("data/settings.db");
    SettingsStore store;
    ASSERT_TRUE(store.open(file));
    store.setInt("a", 1);
    store.commitFrame();
    Log::clear();

    // As a player clearing the game's data would: the folder, the file and its -wal and -shm.
    ASSERT_TRUE(fs::exists(file + "-wal"));
    // remove_all counts the folder itself, so more than 2 means that the folder and at least two
    // files in it were removed.
    ASSERT_GT(fs::remove_all(data), 2u);
    store.setInt("b", 2);
    store.commitFrame();

    EXPECT_FALSE(store.hasPendingChanges());
    // Key a was committed earlier and is no longer a pending change, so finding it here shows that
    // the whole contents were written again, not just b.
    EXPECT_EQ(onDisk(file), (std::vector<std::string>{"a=i:1", "b=i:2"}));
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_TRUE(contains(warnings()[0], file));
    // The store keeps writing to the new file, not the removed one.
    store.setInt("c", 3);
    store.commitFrame();
    EXPECT_EQ(onDisk(file), (std::vector<std::string>{"a=i:1", "b=i:2", "c=i:3"}));
}

// A store of ours with enough rows to span several pages.
void makeStore(const std::string& path) {
    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    // 200 values of 100 bytes come to 20,000 bytes, which needs at least five pages of 4096.
    for (int i = 0; i < 200; ++i) store.setString("key " + std::to_string(i), std::string(100, 'v'));
    // Closing the last connection moves what is in the -wal into the main file, which is the one
    // the cases below edit and compare.
    store.close();
}

// A fixed seed gives the same bytes on each run, so a failing case can be repeated.
std::string garbage(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Each case makes one file the store cannot use. The loop then expects the same outcome for all of
// them: the original moved aside byte for byte, one warning, and an empty store that saves under
// the old path.
TEST_F(SettingsStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"random bytes", [](const std::string& p) { writeBytes(p, garbage(4096, 1)); }},
        {"a text file", [](const std::string& p) { writeBytes(p, "volume=0.8\nmusic=on\n"); }},
        {"another program's database",
         [](const std::string& p) { execSql(p, "CREATE TABLE scores(name TEXT, points INTEGER);"
                                               "INSERT INTO scores VALUES('ann', 12);"); }},
        {"a newer format",
         [](const std::string& p) {
             makeStore(p);
             // The rows stay as makeStore wrote them, so the version number alone has to make the
             // store refuse the file.
             execSql(p, "PRAGMA user_version = 2");
         }},
        {"other columns",
         [](const std::string& p) {
             makeStore(p);
             // The table keeps its name, so finding one called settings is not enough to accept
             // the file.
             execSql(p, "DROP TABLE settings; CREATE TABLE settings(k TEXT, v)");
         }},
        {"a schema of an unknown format",
         [](const std::string& p) {
             makeStore(p);
             std::string bytes = readBytes(p);
             bytes[47] = 9; // the schema format number, 1 to 4 in any file SQLite writes
             writeBytes(p, bytes);
         }},
        {"a damaged page",
         [](const std::string& p) {
             makeStore(p);
             std::string bytes = readBytes(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Starts at offset 4096 and leaves the bytes before it whole, so the file header
             // still looks sound and the damage shows only when later pages are read.
             std::fill_n(bytes.begin() + 4096, 64, '\xff');
             writeBytes(p, bytes);
         }},
        {"a record longer than any memory",
         [](const std::string& p) {
             // One 512-byte page whose only cell claims a payload of about 2^64 bytes: SQLite
             // reports it out of memory, which no real shortage explains for a file this small.
             std::string bytes(513, '\0');
             bytes.replace(0, 16, std::string("SQLite format 3\0", 16));
             // Two-byte numbers are big-endian here: bytes 16 and 17 give 2 * 256 + 0 = 512, and
             // bytes 108 and 109 give 1 * 256 + 129 = 385.
             bytes[16] = 2;                                       // page size 512
             bytes[21] = 64, bytes[22] = 32, bytes[23] = 32;      // payload fractions
             bytes[100] = 13, bytes[104] = 1;                     // a leaf table page with one cell
             bytes[108] = 1, bytes[109] = static_cast<char>(129); // ... at offset 385
             std::fill_n(bytes.begin() + 385, 12, '\xff');
             bytes[398] = 33, bytes[403] = 33;
             writeBytes(p, bytes);
         }},
        {"a record longer than SQLite allows",
         [](const std::string& p) {
             // Found by the store's fuzzer: a damaged length makes SQLite report "string or blob
             // too big" while it reads the file, which no store this game writes can hold.
             fs::copy_file(fs::path(__FILE__).parent_path() / "fixtures" / "blob-too-big.db", p,
                           fs::copy_options::overwrite_existing);
         }},
        {"random bytes with -wal and -shm files",
         [](const std::string& p) {
             writeBytes(p, garbage(8192, 2));
             writeBytes(p + "-wal", garbage(5000, 3));
             writeBytes(p + "-shm", garbage(32768, 4));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.file(std::string(c.name) + ".db");
        c.make(file);
        // Read before open, which moves the file away. The log is cleared after make, because some
        // cases open a store of their own.
        const std::string before = readBytes(file);
        const bool hadWal = fs::exists(file + "-wal");
        const std::string walBefore = hadWal ? readBytes(file + "-wal") : "";
        Log::clear();

        SettingsStore store;
        EXPECT_TRUE(store.open(file));
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.entries().empty());

        // The main file, then whichever of its -shm and -wal files there were.
        const auto moved = folder.filesStartingWith(fs::path(file).filename().string() + ".unreadable-");
        ASSERT_FALSE(moved.empty());
        // The list is sorted, and a name sorts before longer names that begin with it, so the main
        // file comes ahead of its -shm and -wal.
        const std::string& aside = moved[0];
        EXPECT_EQ(readBytes(aside), before);
        for (size_t i = 1; i < moved.size(); ++i) {
            EXPECT_TRUE(moved[i] == aside + "-shm" || moved[i] == aside + "-wal") << moved[i];
        }
        if (hadWal) {
            EXPECT_EQ(readBytes(aside + "-wal"), walBefore);
            // The -shm need only be there. Its bytes are not compared, as SQLite can rebuild that
            // index from the -wal.
            EXPECT_TRUE(fs::exists(aside + "-shm"));
        }
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_TRUE(contains(warnings()[0], file));
        EXPECT_TRUE(contains(warnings()[0], aside));
        EXPECT_FALSE(contains(warnings()[0], "\n"));

        // The new file has to work as an ordinary store: it takes a key, and opening it again logs
        // nothing.
        store.setInt("fresh", 1);
        store.close();
        Log::clear();
        SettingsStore reopened;
        EXPECT_TRUE(reopened.open(file));
        EXPECT_EQ(reopened.getInt("fresh"), 1);
        EXPECT_TRUE(warnings().empty());
    }
}

TEST_F(SettingsStoreTest, AFileOfANewerWriteFormatIsCopiedToANewFileThatSaves) {
    SettingsStore writer;
    ASSERT_TRUE(writer.open(path));
    writer.setInt("TotalCoins", 900);
    writer.setString("Privacy", "true");
    // Closed first so that the whole store is in the main file, whose bytes are read and edited
    // next.
    writer.close();
    std::string bytes = readBytes(path);
    bytes[18] = 3; // SQLite reads such a file but will never write it
    writeBytes(path, bytes);
    Log::clear();

    SettingsStore store;
    EXPECT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("TotalCoins"), 900);
    // Empty because the store now writes to a new file under the old path; the one SQLite will not
    // write is the one moved aside.
    EXPECT_TRUE(store.readOnlyReason().empty());
    // The main file first, then its -shm and -wal files.
    const auto moved = folder.filesStartingWith("settings.db.unreadable-");
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(readBytes(moved[0]), bytes);
    ASSERT_FALSE(warnings().empty());
    EXPECT_TRUE(contains(warnings()[0], "newer file format"));
    EXPECT_TRUE(contains(warnings()[0], moved[0]));

    store.setInt("TotalCoins", 950);
    store.commitFrame();
    EXPECT_FALSE(store.hasPendingChanges());
    store.close();
    // Privacy was not set again after the move, so it is here only if the old entries were carried
    // over along with the changed one.
    EXPECT_EQ(onDisk(path), (std::vector<std::string>{"Privacy=s:true", "TotalCoins=i:950"}));
}

TEST_F(SettingsStoreTest, AMissingOrEmptyFileStartsANewStore) {
    const std::string nested = folder.file("not/made/yet/settings.db");
    // A file of zero bytes counts as a new store, not an unreadable one, so nothing is moved
    // aside. The nested path has three folders for open to make.
    writeBytes(path, "");
    for (const std::string& file : {nested, path}) {
        SCOPED_TRACE(file);
        SettingsStore store;
        EXPECT_TRUE(store.open(file));
        EXPECT_EQ(store.filePath(), file);
        store.setInt("a", 1);
        store.close();
        EXPECT_EQ(onDisk(file), std::vector<std::string>{"a=i:1"});
    }
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(folder.filesStartingWith("settings.db.unreadable").empty());
}

TEST_F(SettingsStoreTest, AnUnusableFolderFallsBackToMemoryAndSaysSo) {
    // A plain file where the folder should be: no folder, no file, whoever runs the test.
    writeBytes(folder.file("plain"), "x");
    const std::string file = folder.file("plain/settings.db");

    SettingsStore store;
    // open returns false yet leaves a usable store: values are held in memory, and commitFrame
    // leaves nothing pending although nothing reaches a file.
    EXPECT_FALSE(store.open(file));
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_TRUE(contains(warnings()[0], "not be kept"));
    EXPECT_TRUE(contains(warnings()[0], file));
    EXPECT_FALSE(store.readOnlyReason().empty());

    store.setInt("a", 4);
    store.commitFrame();
    EXPECT_EQ(store.getInt("a"), 4);
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(readBytes(folder.file("plain")), "x");
}

} // namespace
} // namespace rw
