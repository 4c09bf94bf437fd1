#include "platform/settings/SettingsStore.h"

#include "platform/log/Log.h"
#include "platform/settings/SettingsFile.h"

#include <bit>
#include <cstdint>
#include <filesystem>

namespace rw {

namespace {

// Writing the value a key already holds is no change, so a game that sets the same setting every
// frame costs no I/O. Floats compare by bits so that NaN equals itself and -0 differs from 0.
bool sameValue(const SettingValue& a, const SettingValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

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

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() { close(); }

bool SettingsStore::open(const std::string& filePath) {
    close();
    std::string error;
    if (!ensureFolder(filePath, error)) {
        fallBackToMemory(filePath, error);
        return false;
    }
    auto result = SettingsFile::open(filePath, values_);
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
        result = SettingsFile::open(filePath, values_);
        if (result.outcome != SettingsFile::Outcome::Opened) {
            reset();
            Log::warning(moved + ", and a new file could not be made there (" + result.reason +
                         "), so settings will not be kept after the game closes.");
            return false;
        }
        Log::warning(moved + " and the game starts with default settings.");
    }
    file_ = std::move(result.file);
    path_ = filePath;
    Log::info("Settings loaded from " + path_ + " (" + std::to_string(values_.size()) + " keys).");
    return true;
}

void SettingsStore::openInMemory() {
    close();
}

void SettingsStore::close() {
    if (persistent()) {
        commitFrame();
        if (hasPendingChanges()) {
            Log::warning("Settings changes to " + std::to_string(dirty_.size()) + " keys" +
                         (clearAll_ ? " and a delete-all" : "") + " could not be saved to " + path_ +
                         " before it closed and are lost (" + lastError_ + ").");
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
    failing_ = false;
    lastError_.clear();
}

void SettingsStore::fallBackToMemory(const std::string& filePath, const std::string& reason) {
    reset();
    Log::warning("Settings will not be kept after the game closes: " + filePath + " cannot be used (" +
                 reason + "), so they are held in memory only.");
}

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

void SettingsStore::deleteKey(const std::string& key) {
    if (values_.erase(key) != 0 && persistent()) dirty_.insert(key);
}

void SettingsStore::deleteAll() {
    // The copy always equals the file plus what is pending, so with nothing in it there is nothing
    // more to delete; keys already marked as deleted stay pending.
    if (values_.empty()) return;
    values_.clear();
    dirty_.clear();
    clearAll_ = persistent();
}

void SettingsStore::save() { commitFrame(); }

void SettingsStore::commitFrame() {
    if (!persistent() || !hasPendingChanges()) return;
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
    if (!file_->write(clearAll_, dirty_, values_, error)) {
        noteFailure(error);
        return;
    }
    dirty_.clear();
    clearAll_ = false;
    if (failing_) {
        failing_ = false;
        Log::info("Settings are saved to " + path_ + " again.");
    }
}

bool SettingsStore::reattach(std::string& error) {
    // What the file at the path holds now does not matter: the copy in memory is what the player
    // has, so it is written over whatever store is found there.
    if (!ensureFolder(path_, error)) return false;
    std::map<std::string, SettingValue> ignored;
    auto result = SettingsFile::open(path_, ignored);
    if (result.outcome == SettingsFile::Outcome::Unreadable) {
        const std::string aside = moveSettingsFileAside(path_, error);
        if (aside.empty()) {
            error = path_ + " could not be read (" + result.reason + ") nor moved aside (" + error + ")";
            return false;
        }
        Log::warning("Settings file " + path_ + " could not be read (" + result.reason + "); it was moved to " +
                     aside + " and the settings in memory are written to a new file.");
        result = SettingsFile::open(path_, ignored);
    }
    if (result.outcome != SettingsFile::Outcome::Opened) {
        error = result.reason;
        return false;
    }
    file_ = std::move(result.file);
    markEverythingPending();
    return true;
}

void SettingsStore::markEverythingPending() {
    clearAll_ = true;
    for (const auto& [key, value] : values_) dirty_.insert(key);
}

void SettingsStore::noteFailure(const std::string& error) {
    lastError_ = error;
    if (failing_) return;
    failing_ = true;
    Log::warning("Settings could not be saved to " + path_ + " (" + error +
                 "); the changes are kept and saving is retried every frame.");
}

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
