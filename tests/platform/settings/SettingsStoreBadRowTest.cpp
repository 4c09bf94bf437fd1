// One row the store cannot read costs that key only: every other key loads, the file stays where
// it is, and the row stays in it until the player's own write replaces it.
#include "platform/settings/SettingsStore.h"

#include "platform/log/Log.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace rw {
namespace {

using test::contains;
using test::execSql;
using test::listing;
using test::readBytes;
using test::rowsUnder;
using test::warnings;

struct BadRow {
    const char* name;
    const char* insert; // the row, as SQL values (key, type, value)
    const char* key;    // the key as the store sees it and the log names it
};

const BadRow kBadRows[] = {
    {"an unknown type", "('Nitrous1', 9, 3)", "Nitrous1"},
    {"an int holding text", "('Nitrous1', 0, 'three')", "Nitrous1"},
    {"an int too big for 32 bits", "('Nitrous1', 0, 1099511627776)", "Nitrous1"},
    {"a float holding bytes", "('BestDistance', 1, x'00ff')", "BestDistance"},
    {"a string holding a number", "('Privacy', 2, 1)", "Privacy"},
    {"a type that is text", "('Nitrous1', 'int', 3)", "Nitrous1"},
};

class SettingsStoreBadRowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        Log::clear();
    }

    test::TempFolder folder;
};

TEST_F(SettingsStoreBadRowTest, OneBadRowIsSkippedAndEveryOtherKeyLoads) {
    for (const BadRow& bad : kBadRows) {
        SCOPED_TRACE(bad.name);
        const std::string file = folder.file(std::string(bad.name) + ".db");
        {
            SettingsStore store;
            ASSERT_TRUE(store.open(file));
            store.setInt("TotalCoins", 1234);
            store.setInt("isPlayer4Purchased", 1);
            store.setString("Zeta", "last");
            store.close();
        }
        execSql(file, std::string("INSERT INTO settings(key, type, value) VALUES ") + bad.insert);
        const std::string before = readBytes(file);
        Log::clear();

        SettingsStore store;
        ASSERT_TRUE(store.open(file));
        EXPECT_EQ(listing(store), (std::vector<std::string>{"TotalCoins=i:1234", "Zeta=s:last", "isPlayer4Purchased=i:1"}));
        EXPECT_FALSE(store.hasKey(bad.key));
        EXPECT_TRUE(store.readOnlyReason().empty());
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_TRUE(contains(warnings()[0], std::string("\"") + bad.key + "\""));
        EXPECT_TRUE(contains(warnings()[0], file));
        EXPECT_TRUE(folder.filesStartingWith(std::string(bad.name) + ".db.unreadable").empty());

        // Loading alone does not rewrite the file, and other writes leave the bad row where it is.
        store.close();
        EXPECT_EQ(readBytes(file), before);
        ASSERT_TRUE(store.open(file));
        store.setInt("TotalCoins", 1300);
        store.commitFrame();
        EXPECT_EQ(rowsUnder(file, bad.key), 1);

        // The player's own write of that key is what replaces it.
        store.setInt(bad.key, 4);
        store.close();
        Log::clear();
        SettingsStore reopened;
        ASSERT_TRUE(reopened.open(file));
        EXPECT_EQ(reopened.getInt(bad.key), 4);
        EXPECT_EQ(reopened.getInt("TotalCoins"), 1300);
        EXPECT_TRUE(warnings().empty());
    }
}

} // namespace
} // namespace rw
