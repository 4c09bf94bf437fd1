#include "platform/app/Application.h"

#include "platform/log/Log.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/Page.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <vector>

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace rw {

namespace {
std::string& folder() {
    static std::string f;
    return f;
}

// Openers started and not yet collected. An opener hands the link over and returns within moments,
// rarely at once, so each frame looks again rather than waiting.
std::vector<pid_t>& openers() {
    static std::vector<pid_t> pids;
    return pids;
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
#ifdef __EMSCRIPTEN__
    web::openWindow(url);
    return true;
#else
    std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::warning("Could not open " + url + ": no xdg-open on this system.");
        return false;
    }
    openers().push_back(pid);
    reapOpeners();
    return true;
#endif
}

std::size_t Application::reapOpeners() {
    auto& pids = openers();
#ifndef __EMSCRIPTEN__
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // -1: not our child any more (collected elsewhere), nothing left to wait for.
        return r == pid || r == -1;
    });
#endif
    return pids.size();
}

} // namespace rw
