#pragma once
// Application services behaviours may ask for: quitting, the data folder, the development switch,
// external links, screen-awake requests.
#include <cstddef>
#include <string>

namespace rw {

class Application {
public:
    static void quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void clearQuit() { quitRequested_ = false; }

    // $XDG_DATA_HOME/roadwrath, else ~/.local/share/roadwrath, unless --data-dir names one.
    static const std::string& dataFolder();
    static void setDataFolder(const std::string& dir);
    static std::string defaultDataFolder();

    // The development shortcuts that fill or wipe the store exist only when the game runs with --dev.
    static bool devMode() { return dev_; }
    static void setDevMode(bool on) { dev_ = on; }

    // Opens a link with the desktop's opener, started directly without a shell; false when none ran.
    static bool openURL(const std::string& url);
    // Collects the openers that have finished, so none is left behind as a zombie process; the
    // main loop calls it every frame. Returns how many are still running.
    static std::size_t reapOpeners();

    static void setKeepScreenAwake(bool on) { keepAwake_ = on; }
    static bool keepScreenAwake() { return keepAwake_; }

private:
    static inline bool quitRequested_ = false;
    static inline bool dev_ = false;
    static inline bool keepAwake_ = false;
};

} // namespace rw
