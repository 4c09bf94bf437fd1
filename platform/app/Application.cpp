#include "platform/app/Application.h"

#include "platform/log/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace rw {

namespace {
std::string& folder() {
    static std::string f;
    return f;
}
} // namespace

std::string Application::defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/roadwrath";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/roadwrath";
    return "roadwrath-data";
}

const std::string& Application::dataFolder() {
    if (folder().empty()) folder() = defaultDataFolder();
    return folder();
}

void Application::setDataFolder(const std::string& dir) { folder() = dir; }

bool Application::openURL(const std::string& url) {
    // Only web links: anything else could make the opener start a local program.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::warning("Not opening '" + url + "': only http and https links are opened.");
        return false;
    }
    std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::warning("Could not open " + url + ": no xdg-open on this system.");
        return false;
    }
    // Reap it in the background so no zombie process is left; the opener returns at once.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

} // namespace rw
