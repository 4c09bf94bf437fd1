#pragma once
// The game's persistent key-value store: int, float and string values under string keys, each reader
// supplying its own default. Reads come from a copy held in memory; writes change the copy and are
// written to the file together when the frame ends, in one transaction, so a crash or a pulled
// battery loses at most the frame in flight and never leaves a half-written file.
// Main thread only.
#include "platform/settings/SettingValue.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rw {

class SettingsFile;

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
    // is not a readable store of ours is moved aside and replaced by an empty one. Returns false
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

    // Commits now.
    void save();
    // Called by the main loop as each frame ends: writes every pending change in one transaction.
    // When that fails the changes stay pending and the next frame tries again.
    void commitFrame();
    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

    // Every key with its type and value, sorted by key.
    std::vector<Entry> entries() const;

private:
    void set(const std::string& key, SettingValue value);
    // Finds a usable file at path_ again after the one we had was removed or could not be opened.
    bool reattach(std::string& error);
    void markEverythingPending();
    void noteFailure(const std::string& error);
    void fallBackToMemory(const std::string& filePath, const std::string& reason);
    void reset();

    std::map<std::string, SettingValue> values_;
    // Keys written or deleted since the last commit; a key absent from values_ is a delete.
    std::set<std::string> dirty_;
    bool clearAll_ = false;

    std::string path_;
    std::unique_ptr<SettingsFile> file_;
    // Set while commits keep failing, so the log gets one line per outage instead of one per frame.
    bool failing_ = false;
    std::string lastError_;
};

} // namespace rw
