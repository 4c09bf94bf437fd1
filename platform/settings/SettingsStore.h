#pragma once
// The game's persistent key-value store: int, float and string values under string keys, each reader
// supplying its own default. Reads come from a copy held in memory; writes change the copy and are
// written to the file together when the frame ends, in one transaction, so a crash or a pulled
// battery loses at most the frame in flight and never leaves a half-written file.
// Main thread only.
#include "platform/settings/SettingValue.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rw {

class SettingsFile;
struct FileIdentity;

class SettingsStore {
public:
    using Type = SettingType;

    struct Entry {
        std::string key;
        Type type = Type::Int;
        int i = 0;
        float f = 0.f;
        std::string s;
    };

    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Loads the store kept at filePath, creating the file and its folder when missing. A file that
    // is not a readable store of ours is moved aside and replaced by an empty one; a row that cannot
    // be read is left out, and left in the file. A file that can be read but not written is loaded
    // read-only: changes are kept and saved once writing works (see readOnlyReason). Returns false
    // when no file can be used there; the store then runs in memory and the log says why.
    bool open(const std::string& filePath);
    // An empty store that is never written anywhere.
    void openInMemory();
    // Commits what is pending, then leaves the store empty and in memory.
    void close();

    // True while the store is backed by a file.
    bool persistent() const { return !path_.empty(); }
    // The file behind the store; empty in memory.
    const std::string& filePath() const { return path_; }
    // Why changes cannot be saved right now, in plain words for the player; empty while they can,
    // and for a store opened in memory on purpose.
    const std::string& readOnlyReason() const { return readOnlyReason_; }

    // Seconds on a clock that runs at real speed, whatever the game's time scale; the retries of a
    // store that cannot be written are spaced by it. Steady system time unless replaced.
    using Clock = std::function<double()>;
    void setClock(Clock clock);

    // A key read as a type other than the one it holds gives the reader's default.
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.f) const;
    std::string getString(const std::string& key, const std::string& def = "") const;

    // Setting a key that holds another type replaces the type too.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Commits now, even while retries are being spaced out.
    void save();
    // Called by the main loop as each frame ends: writes every pending change in one transaction.
    // When that fails the changes stay pending and are tried again after 1 s, then 2 s, 4 s and so
    // on up to 30 s, so a store that cannot be written costs nothing in the frames between.
    void commitFrame();
    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

    // Every key with its type and value, sorted by key.
    std::vector<Entry> entries() const;

private:
    void commit(bool now);
    void set(const std::string& key, SettingValue value);
    void loadReadOnly(const std::string& filePath, const std::string& reason, const FileIdentity& identity);
    void warnReadOnly() const;
    // Finds a usable file at path_ again after the one we had was removed or could not be opened.
    bool reattach(std::string& error);
    void markEverythingPending();
    bool retryDue() const;
    void noteFailure(const std::string& error);
    void reportSkipped(const std::string& filePath, const std::vector<std::string>& keys) const;
    void fallBackToMemory(const std::string& filePath, const std::string& reason);
    void reset();

    std::map<std::string, SettingValue> values_;
    // Keys written or deleted since the last commit; a key absent from values_ is a delete.
    std::set<std::string> dirty_;
    bool clearAll_ = false;

    std::string path_;
    std::unique_ptr<SettingsFile> file_;
    // The file loaded read-only at launch: once it can be written, only the keys changed since need
    // writing to it. Any other file found at the path then is written in full.
    std::unique_ptr<FileIdentity> readFrom_;
    // Set while changes cannot be saved, so the log gets one line per outage instead of one per frame.
    std::string readOnlyReason_;
    Clock clock_;
    double retryDelay_ = 0.0;
    double nextAttempt_ = 0.0;
};

} // namespace rw
