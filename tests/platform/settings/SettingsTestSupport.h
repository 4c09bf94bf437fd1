/*
 * Gives the tests a throwaway folder and two ways to look at a store's file in it. readBytes,
 * writeBytes, execSql and rowsUnder go to the file itself, past the store, while onDisk opens
 * another SettingsStore and turns its entries into text through listing. Comparing those lines
 * checks keys, types and values in one go. warnings reads the log of the whole process, so a test
 * clears that log before it counts.
 */
#pragma once
// Helpers shared by the settings store tests.
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rw::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "rw-settings-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the string's own buffer. If it fails,
        // path_ stays empty, which is what made() reports.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

    // Names in the folder that start with prefix, sorted.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& item : std::filesystem::directory_iterator(path_)) {
            const std::string name = item.path().filename().string();
            // Matches on the bare name but keeps the full path, ready to pass to readBytes.
            if (name.rfind(prefix, 0) == 0) found.push_back(item.path().string());
        }
        // Directory order is unspecified, and callers rely on a file coming before its -shm and
        // -wal.
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::string path_;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every entry as one line; floats by their bits, so -0 and NaN compare exactly.
inline std::vector<std::string> listing(const SettingsStore& store) {
    std::vector<std::string> lines;
    for (const SettingsStore::Entry& entry : store.entries()) {
        switch (entry.type) {
        case SettingsStore::Type::Int: lines.push_back(entry.key + "=i:" + std::to_string(entry.i)); break;
        case SettingsStore::Type::Float: {
            char bits[16];
            // Eight hex digits and the NUL fit in the buffer: 1.5 gives 3fc00000 and -0 gives
            // 80000000.
            std::snprintf(bits, sizeof bits, "%08x", static_cast<unsigned>(std::bit_cast<std::uint32_t>(entry.f)));
            lines.push_back(entry.key + "=f:" + bits);
            break;
        }
        case SettingsStore::Type::String: lines.push_back(entry.key + "=s:" + entry.s); break;
        }
    }
    return lines;
}

// What the file holds right now, as a store opened afresh on it finds it.
inline std::vector<std::string> onDisk(const std::string& path) {
    // open is more than a read: it starts a new store where there is no file and moves an
    // unreadable one aside.
    SettingsStore reader;
    EXPECT_TRUE(reader.open(path));
    return listing(reader);
}

inline void execSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// How many rows the file holds under a key, read with SQLite directly so skipped rows count too.
inline long long rowsUnder(const std::string& path, const std::string& sqlKey) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM settings WHERE key = ?1", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, sqlKey.c_str(), -1, SQLITE_TRANSIENT);
    // Stays -1 when the query gives no row, for example without a settings table, so a failure is
    // not taken for a count of zero.
    long long count = -1;
    if (sqlite3_step(query) == SQLITE_ROW) count = sqlite3_column_int64(query, 0);
    sqlite3_finalize(query);
    sqlite3_close(db);
    return count;
}

inline std::vector<std::string> warnings() {
    std::vector<std::string> found;
    for (const LogLine& line : Log::lines()) {
        // Errors are collected too, since only Info lines are left out.
        if (line.level != LogLevel::Info) found.push_back(line.text);
    }
    return found;
}

} // namespace rw::test
