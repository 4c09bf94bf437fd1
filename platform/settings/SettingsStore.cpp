/*
 * Keeps the settings as a map in memory and answers reads from it, while writes update the map and
 * gather as a set of touched keys plus a delete-all flag. A commit hands both to SettingsFile,
 * which writes them in one transaction. Opening a path ends with a writable file attached, with
 * contents loaded from a file that cannot be written for now, or with memory alone. When a commit
 * fails, the pending changes stay and a reason is recorded; that reason also marks the failing
 * state and slows later frame commits until one succeeds. Without an attached file, a commit first
 * goes through reattach.
 */
#include "platform/settings/SettingsStore.h"

#include "platform/log/Log.h"
#include "platform/settings/DeviceStorage.h"
#include "platform/settings/SettingsFile.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>

namespace rw {

namespace {

// Writing the value a key already holds is no change, so a game that sets the same setting every
// frame costs no I/O. Floats compare by bits so that NaN equals itself and -0 differs from 0.
bool sameValue(const SettingValue& a, const SettingValue& b) {
    // An int 1 and a float 1.0 count as different, so changing only a key's type is still written.
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Creates missing parent folders, since SQLite creates a file but not its folder. A bare file name
// has no parent path and needs none, so it succeeds at once.
bool ensureFolder(const std::string& filePath, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    if (folder.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "its folder " + folder.string() + " cannot be created (" + ec.message() + ")";
        return false;
    }
    return true;
}

// The spacing of retries while changes cannot be saved, in seconds on the store's clock.
constexpr double kFirstRetrySeconds = 1.0;
constexpr double kLongestRetrySeconds = 30.0;

// A steady clock does not follow changes to the system time, so setting the date neither hurries
// nor delays a retry.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

SettingsStore::SettingsStore() : clock_(steadySeconds) {}

// An empty clock brings back the steady one, so the retry code has something to call.
void SettingsStore::setClock(Clock clock) { clock_ = clock ? std::move(clock) : Clock(steadySeconds); }

// Closing here gives pending changes a last commit even when nobody called close.
SettingsStore::~SettingsStore() { close(); }

// Returns true when the file's contents are in use, even if they cannot be written yet or the old
// file was moved aside and a new one started. False means the store holds its values in memory
// only. The previous store is closed first, so its pending changes go to its own file.
bool SettingsStore::open(const std::string& filePath) {
    close();
    std::string error;
    if (!ensureFolder(filePath, error)) {
        fallBackToMemory(filePath, error);
        return false;
    }
    auto result = SettingsFile::open(filePath, values_, SettingsFile::Attempt::Launch);
    // A file that can be neither read nor written is left where it is, because it may only be
    // locked or out of reach for now.
    if (result.outcome == SettingsFile::Outcome::Unavailable) {
        fallBackToMemory(filePath, result.reason);
        return false;
    }
    if (result.outcome == SettingsFile::Outcome::Unreadable) {
        const std::string aside = moveSettingsFileAside(filePath, error);
        if (aside.empty()) {
            fallBackToMemory(filePath, "it could not be read (" + result.reason + ") nor moved aside (" + error + ")");
            return false;
        }
        const std::string moved = "Settings file " + filePath + " could not be read (" + result.reason +
                                  "); it was moved to " + aside;
        // The unreadable file has left the path, so this second open normally finds nothing there
        // and creates an empty store.
        result = SettingsFile::open(filePath, values_, SettingsFile::Attempt::Launch);
        if (result.outcome != SettingsFile::Outcome::Opened) {
            // A read-only result may have filled the values, so they are dropped along with the
            // rest before the reason is set.
            reset();
            readOnlyReason_ = "a new settings file could not be made (" + result.reason + ")";
            Log::warning(moved + ", and a new file could not be made there (" + result.reason +
                         "), so settings will not be kept after the game closes.");
            return false;
        }
        Log::warning(moved + " and the game starts with default settings.");
    }
    reportSkipped(filePath, result.skipped);
    if (result.outcome == SettingsFile::Outcome::ReadOnly) {
        loadReadOnly(filePath, result.reason, result.identity);
        // No later attempt could write that file: its contents move to a new one at once.
        if (result.newerFormat) {
            // Marking everything makes save() fill the new file completely. No file is attached
            // yet, so the commit goes through reattach, which moves the newer-format file aside.
            // Success clears the reason, and the read-only warning below is then skipped.
            markEverythingPending();
            save();
        }
        if (!readOnlyReason_.empty()) warnReadOnly();
        return true;
    }
    file_ = std::move(result.file);
    path_ = filePath;
    Log::info("Settings loaded from " + path_ + " (" + std::to_string(values_.size()) + " keys).");
    return true;
}

// Leaves the store without an attached file but remembers which file was read. If reattach later
// opens that same file, the pending changes alone are enough. The first retry is due one second
// from now.
void SettingsStore::loadReadOnly(const std::string& filePath, const std::string& reason,
                                 const FileIdentity& identity) {
    path_ = filePath;
    readFrom_ = std::make_unique<FileIdentity>(identity);
    readOnlyReason_ = reason;
    retryDelay_ = kFirstRetrySeconds;
    nextAttempt_ = clock_() + retryDelay_;
}

void SettingsStore::warnReadOnly() const {
    Log::warning("Settings are loaded from " + path_ + " (" + std::to_string(values_.size()) +
                 " keys), but progress cannot be saved there because " + readOnlyReason_ +
                 "; changes are kept and saved as soon as the file can be written again.");
}

void SettingsStore::reportSkipped(const std::string& filePath, const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
        Log::warning("Settings key " + key + " in " + filePath +
                     " holds a value this build cannot read; it is left out and kept in the file.");
    }
}

void SettingsStore::openInMemory() {
    close();
}

void SettingsStore::close() {
    if (persistent()) {
        // A forced commit ignores the retry delay, as this is the last chance to write before the
        // state is cleared.
        commit(true);
        if (hasPendingChanges()) {
            Log::warning("Settings changes to " + std::to_string(dirty_.size()) + " keys" +
                         (clearAll_ ? " and a delete-all" : "") + " could not be saved to " + path_ +
                         " before it closed and are lost (" + readOnlyReason_ + ").");
        }
    }
    reset();
}

void SettingsStore::reset() {
    file_.reset();
    path_.clear();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    readFrom_.reset();
    readOnlyReason_.clear();
    retryDelay_ = 0.0;
    nextAttempt_ = 0.0;
}

// The reset comes first because it also clears the reason, which must outlive it.
void SettingsStore::fallBackToMemory(const std::string& filePath, const std::string& reason) {
    reset();
    readOnlyReason_ = reason;
    Log::warning("Settings will not be kept after the game closes: " + filePath + " cannot be used (" +
                 reason + "), so they are held in memory only.");
}

// A key that holds another type gives the default, not a converted value: a stored float 2.0 read
// here returns def. The other getters follow the same rule.
int SettingsStore::getInt(const std::string& key, int def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return def;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : def;
}

float SettingsStore::getFloat(const std::string& key, float def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return def;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : def;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return def;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : def;
}

void SettingsStore::setInt(const std::string& key, int value) { set(key, value); }
void SettingsStore::setFloat(const std::string& key, float value) { set(key, value); }
void SettingsStore::setString(const std::string& key, const std::string& value) { set(key, value); }

// The key is marked, not the value, so several changes in one frame lead to one row written with
// the last value.
void SettingsStore::set(const std::string& key, SettingValue value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (sameValue(found->second, value)) return;
        found->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    if (persistent()) dirty_.insert(key);
}

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

// A marked key that is absent from the map tells the file write to delete its row. Deleting a key
// the map does not hold marks nothing.
void SettingsStore::deleteKey(const std::string& key) {
    if (values_.erase(key) != 0 && persistent()) dirty_.insert(key);
}

void SettingsStore::deleteAll() {
    // The copy always equals the file plus what is pending, so with nothing in it there is nothing
    // more to delete; keys already marked as deleted stay pending.
    if (values_.empty()) return;
    // The delete-all flag replaces the individual marks. Keys set afterwards are marked anew and
    // survive, because the file write removes the old rows before it inserts.
    values_.clear();
    dirty_.clear();
    clearAll_ = persistent();
}

void SettingsStore::save() { commit(true); }

void SettingsStore::commitFrame() { commit(false); }

// With now set, the attempt is made whatever the retry delay says; a frame commit waits for it
// while saving is failing.
void SettingsStore::commit(bool now) {
    if (!persistent() || !hasPendingChanges()) return;
    if (!now && !readOnlyReason_.empty() && !retryDue()) return;
    std::string error;
    if (file_ && !file_->stillAtPath()) {
        file_.reset();
        Log::warning("Settings file " + path_ +
                     " was removed or replaced while the game ran; all settings are written to a new file there.");
        markEverythingPending();
    }
    if (!file_ && !reattach(error)) {
        noteFailure(error);
        return;
    }
    // A failed write is rolled back as a whole, so the marks and the flag must stay as they are
    // for the next attempt. They are cleared only after success.
    if (!file_->write(clearAll_, dirty_, values_, error)) {
        noteFailure(error);
        return;
    }
    dirty_.clear();
    clearAll_ = false;
    handFilesToDeviceStorage();
    if (!readOnlyReason_.empty()) {
        readOnlyReason_.clear();
        retryDelay_ = 0.0;
        Log::info("Settings are saved to " + path_ + " again.");
    }
}

// Attaches a writable file before a commit and decides how much that commit must write. On failure
// no file is attached and the pending changes stay.
bool SettingsStore::reattach(std::string& error) {
    // What the file at the path holds now does not matter: the copy in memory is what the player
    // has, so it is written over whatever store is found there. Only the very file loaded read-only
    // at launch already holds everything but the pending changes, rows we could not read included.
    if (!ensureFolder(path_, error)) return false;
    // The file's contents are loaded into a throwaway map, since loading them into values_ would
    // overwrite changes not yet saved.
    std::map<std::string, SettingValue> ignored;
    auto result = SettingsFile::open(path_, ignored, SettingsFile::Attempt::Retry);
    // A file in a format this build cannot write would never take a save: it goes aside like an
    // unreadable one, its contents already in memory.
    if (result.outcome == SettingsFile::Outcome::Unreadable || result.newerFormat) {
        const std::string aside = moveSettingsFileAside(path_, error);
        const std::string problem = result.newerFormat ? "cannot be written (" + result.reason + ")"
                                                       : "could not be read (" + result.reason + ")";
        if (aside.empty()) {
            error = path_ + " " + problem + " nor moved aside (" + error + ")";
            return false;
        }
        Log::warning("Settings file " + path_ + " " + problem + "; it was moved to " + aside +
                     " and the settings in memory are written to a new file.");
        // Forgetting the file read at launch makes the comparison below fail, so the new file gets
        // every key. This holds even if the next open fails and a later attempt succeeds.
        readFrom_.reset();
        result = SettingsFile::open(path_, ignored, SettingsFile::Attempt::Retry);
    }
    if (result.outcome != SettingsFile::Outcome::Opened) {
        error = result.reason;
        return false;
    }
    file_ = std::move(result.file);
    const bool sameFile = readFrom_ && *readFrom_ == file_->identity();
    readFrom_.reset();
    if (!sameFile) markEverythingPending();
    return true;
}

// Turns the next write into a full replacement: all rows go, then each key in memory is inserted.
// Marks left from deleted keys do no harm, as the write skips absent keys when it clears
// everything.
void SettingsStore::markEverythingPending() {
    clearAll_ = true;
    for (const auto& [key, value] : values_) dirty_.insert(key);
}

// After a failure at 100 with a delay of 4, the next attempt is at 104: a time of 102 is too
// early, 104 is due, and 99 is due because it lies before the failure.
bool SettingsStore::retryDue() const {
    const double time = clock_();
    // A clock set back (a fresh application in tests) before the failure makes the retry due.
    return time >= nextAttempt_ || time < nextAttempt_ - retryDelay_;
}

void SettingsStore::noteFailure(const std::string& error) {
    // Must be read before the reason is overwritten, since an empty reason is what marks a new run
    // of failures.
    const bool first = readOnlyReason_.empty();
    readOnlyReason_ = error;
    // The delays run 1, 2, 4, 8, 16 and then 30 seconds, where 32 would pass the limit. A store
    // loaded read-only already has a reason, so its first failed retry goes straight to 2. Failed
    // forced saves lengthen the delay too.
    retryDelay_ = first ? kFirstRetrySeconds : std::min(retryDelay_ * 2.0, kLongestRetrySeconds);
    nextAttempt_ = clock_() + retryDelay_;
    if (!first) return;
    Log::warning("Settings could not be saved to " + path_ + " because " + error +
                 "; the changes are kept and saving is tried again, less often the longer it fails.");
}

// Returns copies in key order, so later changes to the store do not affect the list. Only the
// field that matches the entry's type is filled from the value.
std::vector<SettingsStore::Entry> SettingsStore::entries() const {
    std::vector<Entry> list;
    list.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        Entry entry;
        entry.key = key;
        entry.type = settingType(value);
        if (const int* number = std::get_if<int>(&value)) entry.i = *number;
        if (const float* real = std::get_if<float>(&value)) entry.f = *real;
        if (const std::string* text = std::get_if<std::string>(&value)) entry.s = *text;
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace rw
