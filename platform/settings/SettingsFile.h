#pragma once
// The SQLite file behind SettingsStore. Only the store uses it, so SQLite stays inside this folder.
#include "platform/settings/SettingValue.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/types.h>

struct sqlite3;
struct sqlite3_stmt;

namespace rw {

// Which file a path named when it was read, so a later open can tell the same file from a new one.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

class SettingsFile {
public:
    enum class Outcome {
        Opened,
        ReadOnly,    // the contents were read but the file cannot be written now (read-only, locked, full)
        Unreadable,  // the file is there but is not a store of ours we can read: move it aside
        Unavailable, // the file can be neither written nor read (folder unusable, a locked or unreadable file)
    };

    // At launch the player's progress must be shown even when it cannot be written, and waiting a
    // few seconds for another copy of the game is acceptable; a retry during play must not stall a
    // frame and only wants a file it can write.
    enum class Attempt { Launch, Retry };

    struct OpenResult {
        Outcome outcome = Outcome::Unavailable;
        std::string reason;                 // plain words, for the log and the player
        std::unique_ptr<SettingsFile> file; // set only when opened
        FileIdentity identity;              // the file read, when opened or read-only
        std::vector<std::string> skipped;   // one line for each row that could not be read, naming its key
        // The file is in a newer SQLite format that this build reads but can never write: keeping
        // it would keep the player's progress unsaved for good, so its contents go to a new file.
        bool newerFormat = false;
    };

    // Opens the store at path, or makes a new one when the file is missing or empty, and loads its
    // contents into values. Rows that cannot be read are left out of values and left in the file.
    // On failure values is left empty.
    static OpenResult open(const std::string& path, std::map<std::string, SettingValue>& values,
                           Attempt attempt);

    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Writes, in one transaction: the removal of every row when clearAll is set, then each of keys
    // as it stands in values (deleted when absent from it). On failure nothing is written and error
    // says why in plain words.
    bool write(bool clearAll, const std::set<std::string>& keys,
               const std::map<std::string, SettingValue>& values, std::string& error);

    // False once the path no longer names the file we have open. SQLite on a unix system would go
    // on writing to a removed file without complaint, and those writes would be lost.
    bool stillAtPath() const;
    const FileIdentity& identity() const { return identity_; }

private:
    enum class Access { ReadWrite, ReadOnly, Immutable };

    SettingsFile() = default;
    static OpenResult openAs(const std::string& path, Access access, int busyMillis,
                             std::map<std::string, SettingValue>& values);
    static OpenResult openForReading(const std::string& path, std::map<std::string, SettingValue>& values);
    Outcome check(bool& fresh, std::string& reason);
    Outcome readFailure(int rc, std::string& reason) const;
    Outcome makeWritable(bool fresh, std::string& reason);
    Outcome initialise(std::string& reason);
    Outcome load(std::map<std::string, SettingValue>& values, std::vector<std::string>& skipped,
                 std::string& reason);
    Outcome recordIdentity(std::string& reason);
    Outcome failure(int rc, std::string& reason) const;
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
    FileIdentity identity_;
};

// Renames an unreadable store, and its -wal and -shm companions, to a dated name beside it, so the
// player's data is kept for a developer to look at. Returns the new name of the main file, or an
// empty string with error set.
std::string moveSettingsFileAside(const std::string& path, std::string& error);

} // namespace rw
