#include "app/ScriptRunner.h"

#include "app/Snapshot.h"
#include "app/WidgetState.h"
#include "platform/app/Application.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/Network.h"
#include "platform/app/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/ui/PointerEvent.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace app {

namespace {
bool toDouble(const std::string& s, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && errno == 0 && std::isfinite(out);
}
bool toLong(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' && errno == 0;
}
} // namespace

ScriptRunner::ScriptRunner(const ScenarioScript& script, double dt, long frameLimit)
    : script_(script), dt_(dt), frameLimit_(frameLimit) {}

void ScriptRunner::fail(const ScriptCommand& c, const std::string& what) const {
    throw ScriptError(script_.fileName(), c.line, what);
}

bool ScriptRunner::advance(long n) {
    for (long i = 0; i < n; ++i) {
        if (frameLimit_ >= 0 && frames_ >= frameLimit_) return false;
        rw::FrameLoop::step(dt_);
        ++frames_;
        if (rw::Application::quitRequested()) return false;
        if (afterFrame_ && !afterFrame_()) return false;
    }
    return true;
}

// A finger lands, slides (down again while down) or lifts; several can be down at once.
void ScriptRunner::touch(const ScriptCommand& c) {
    const auto& w = c.words;
    if (w[1] != "down" && w[1] != "up") fail(c, "touch needs down or up, not '" + w[1] + "'");
    long id = 0;
    // Fingers are pointers from kFirstTouchPointer on; an id past the int range would wrap into others.
    if (!toLong(w[2], id) || id < 0 || id > INT_MAX - rw::kFirstTouchPointer)
        fail(c, "touch needs a finger ID, a whole number from 0, not '" + w[2] + "'");
    double x = 0, y = 0;
    if (!toDouble(w[3], x) || !toDouble(w[4], y)) fail(c, "touch needs pixel coordinates X Y");
    auto& in = rw::InputState::get();
    const int finger = static_cast<int>(id);
    if (w[1] == "up" && !in.touchDown(finger)) fail(c, "touch up " + w[2] + ": no finger " + w[2] + " is down");
    in.setTouch(finger, {static_cast<float>(x), static_cast<float>(y)}, w[1] == "down");
}

void ScriptRunner::run() {
    for (const auto& c : script_.commands()) {
        execute(c);
        if (stopped_) return;
    }
}

// The parser has checked every command's name and word count; each handler checks its values.
void ScriptRunner::execute(const ScriptCommand& c) {
    using Handler = void (ScriptRunner::*)(const ScriptCommand&);
    static const std::unordered_map<std::string, Handler> handlers{
        {"wait", &ScriptRunner::wait},          {"frames", &ScriptRunner::frames},   {"press", &ScriptRunner::press},
        {"down", &ScriptRunner::widgetPointer}, {"up", &ScriptRunner::widgetPointer}, {"key", &ScriptRunner::key},
        {"pointer", &ScriptRunner::pointer},    {"touch", &ScriptRunner::touch},     {"tilt", &ScriptRunner::tilt},
        {"set", &ScriptRunner::set},            {"delete-all", &ScriptRunner::deleteAll},
        {"load", &ScriptRunner::load},          {"net", &ScriptRunner::net},         {"dump", &ScriptRunner::dump},
        {"screenshot", &ScriptRunner::screenshot}, {"quit", &ScriptRunner::quit},
    };
    const auto it = handlers.find(c.words[0]);
    if (it != handlers.end()) (this->*(it->second))(c);
}

void ScriptRunner::wait(const ScriptCommand& c) {
    double s = 0;
    if (!toDouble(c.words[1], s) || s < 0) fail(c, "wait needs seconds, not '" + c.words[1] + "'");
    // Frames of the fixed step that cover the time asked for; a tiny margin absorbs the rounding
    // of a time that is a whole number of frames.
    const long n = static_cast<long>(std::ceil(s / dt_ - 1e-6));
    stopped_ = !advance(n);
}

void ScriptRunner::frames(const ScriptCommand& c) {
    long n = 0;
    if (!toLong(c.words[1], n) || n < 0) fail(c, "frames needs a whole number, not '" + c.words[1] + "'");
    stopped_ = !advance(n);
}

void ScriptRunner::press(const ScriptCommand& c) {
    std::string error;
    if (!pressButton(c.words[1], error)) fail(c, error);
}

void ScriptRunner::widgetPointer(const ScriptCommand& c) {
    std::string error;
    if (!pointerOnWidget(c.words[1], c.words[0] == "down", error)) fail(c, error);
}

void ScriptRunner::key(const ScriptCommand& c) {
    const auto& w = c.words;
    const auto k = rw::keyFromName(w[2]);
    if (!k) fail(c, "unknown key '" + w[2] + "' (keys: Left, Right, Up, Down, Escape, Space, Return, A to Z)");
    auto& in = rw::InputState::get();
    if (w[1] == "down") {
        in.setKey(*k, true);
    } else if (w[1] == "up") {
        in.setKey(*k, false);
    } else if (w[1] == "tap") {
        in.tapKey(*k);
    } else {
        fail(c, "key needs down, up or tap, not '" + w[1] + "'");
    }
}

void ScriptRunner::pointer(const ScriptCommand& c) {
    const auto& w = c.words;
    double x = 0, y = 0;
    if (w[1] != "down" && w[1] != "up") fail(c, "pointer needs down or up, not '" + w[1] + "'");
    if (!toDouble(w[2], x) || !toDouble(w[3], y)) fail(c, "pointer needs pixel coordinates X Y");
    rw::InputState::get().setPointer({static_cast<float>(x), static_cast<float>(y)}, w[1] == "down");
}

void ScriptRunner::tilt(const ScriptCommand& c) {
    const auto& w = c.words;
    double v[3] = {0, 0, -1};
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (!toDouble(w[i], v[i - 1])) fail(c, "tilt needs accelerations in g, not '" + w[i] + "'");
    }
    rw::InputState::get().setAcceleration({static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
}

void ScriptRunner::set(const ScriptCommand& c) {
    const std::string& key = c.words[1];
    const std::string& type = c.words[2];
    const std::string& value = c.words[3];
    if (type == "int") {
        long n = 0;
        if (!toLong(value, n) || n < INT32_MIN || n > INT32_MAX) fail(c, "'" + value + "' is not a 32-bit int");
        rw::Settings::setInt(key, static_cast<int>(n));
    } else if (type == "float") {
        double d = 0;
        if (!toDouble(value, d)) fail(c, "'" + value + "' is not a number");
        rw::Settings::setFloat(key, static_cast<float>(d));
    } else if (type == "string") {
        rw::Settings::setString(key, value);
    } else {
        fail(c, "set needs the type int, float or string, not '" + type + "'");
    }
    rw::Settings::store().commitFrame();
}

void ScriptRunner::deleteAll(const ScriptCommand&) {
    rw::Settings::deleteAll();
    rw::Settings::store().commitFrame();
}

void ScriptRunner::load(const ScriptCommand& c) {
    long index = -1;
    const int i = toLong(c.words[1], index) ? static_cast<int>(index) : rw::SceneManager::indexOf(c.words[1]);
    if (i < 0 || i >= static_cast<int>(rw::SceneManager::buildList().size()))
        fail(c, "no scene '" + c.words[1] + "' in the build list");
    rw::SceneManager::loadNow(i);
}

void ScriptRunner::net(const ScriptCommand& c) {
    if (c.words[1] != "on" && c.words[1] != "off") fail(c, "net needs on or off, not '" + c.words[1] + "'");
    rw::Network::overrideReachable(c.words[1] == "on" ? 1 : 0);
}

void ScriptRunner::dump(const ScriptCommand& c) {
    std::string error;
    if (!writeSnapshot(c.words[1], error)) fail(c, error);
}

void ScriptRunner::screenshot(const ScriptCommand& c) {
    std::string error;
    if (!rw::ScreenCapture::writeNow(c.words[1], 1, error)) fail(c, "screenshot " + c.words[1] + " failed: " + error);
}

void ScriptRunner::quit(const ScriptCommand&) { stopped_ = true; }

} // namespace app
