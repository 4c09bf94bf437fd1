#pragma once
// The SQLite file behind SettingsStore. Only the store uses it, so SQLite stays inside this folder.
#include "platform/settings/SettingValue.h"

#include <map>
#include <memory>
#include <set>
#include <string>

#include <sys/types.h>

struct sqlite3;
struct sqlite3_stmt;

namespace rw {

class SettingsFile {
public:
    enum class Outcome {
        Opened,
        Unreadable,  // the file is there but is not a store of ours we can read: move it aside
        Unavailable, // the file cannot be used at all (folder not writable, read-only, locked)
    };

    struct OpenResult {
        Outcome outcome = Outcome::Unavailable;
        std::string reason;                // plain words, for the log
        std::unique_ptr<SettingsFile> file; // set only when opened
    };

    // Opens the store at path, or makes a new one when the file is missing or empty, and loads its
    // contents into values. On failure values is left empty.
    static OpenResult open(const std::string& path, std::map<std::string, SettingValue>& values);

    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Writes, in one transaction: the removal of every row when clearAll is set, then each of keys
    // as it stands in values (deleted when absent from it). On failure nothing is written.
    bool write(bool clearAll, const std::set<std::string>& keys,
               const std::map<std::string, SettingValue>& values, std::string& error);

    // False once the path no longer names the file we have open. SQLite on a unix system would go
    // on writing to a removed file without complaint, and those writes would be lost.
    bool stillAtPath() const;

private:
    SettingsFile() = default;
    Outcome prepare(std::string& reason);
    Outcome initialise(std::string& reason);
    Outcome load(std::map<std::string, SettingValue>& values, std::string& reason);
    bool run(sqlite3_stmt* statement, std::string& error);
    void rollback();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteEvery_ = nullptr;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// Renames an unreadable store, and its -wal and -shm companions, to a dated name beside it, so the
// player's data is kept for a developer to look at. Returns the new name of the main file, or an
// empty string with error set.
std::string moveSettingsFileAside(const std::string& path, std::string& error);

} // namespace rw
