#pragma once
// The game's view of the settings store: static reads and writes on the store the application
// opened. Writes are committed at the end of the frame they happen in.
#include "platform/core/World.h"
#include "platform/settings/SettingsStore.h"

#include <string>

namespace rw {

class Settings {
public:
    static int getInt(const std::string& key, int def = 0) { return store().getInt(key, def); }
    static float getFloat(const std::string& key, float def = 0.f) { return store().getFloat(key, def); }
    static std::string getString(const std::string& key, const std::string& def = "") {
        return store().getString(key, def);
    }
    static void setInt(const std::string& key, int value) { store().setInt(key, value); }
    static void setFloat(const std::string& key, float value) { store().setFloat(key, value); }
    static void setString(const std::string& key, const std::string& value) { store().setString(key, value); }
    static bool hasKey(const std::string& key) { return store().hasKey(key); }
    static void deleteKey(const std::string& key) { store().deleteKey(key); }
    static void deleteAll() { store().deleteAll(); }
    static void save() { store().save(); }

    // The store in use; an in-memory one until the application opens a file.
    static SettingsStore& store();
    // Opens the store file in the data folder, or falls back to memory (the store says why).
    static void openFile(const std::string& path);
    static void useMemory();
};

// Commits the frame's writes at the end of every frame.
class SettingsCommit : public System {
public:
    static SettingsCommit& get();
    void endFrame() override { Settings::store().commitFrame(); }
};

} // namespace rw
