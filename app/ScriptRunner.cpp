/*
 * Plays a checked script against the running game. run hands the commands in order to execute,
 * which finds a handler by the first word; the handler checks its values and then acts on the
 * input, settings, scenes, network or adverts. Only wait and frames ask for game frames, through
 * advance, so input set by other commands is there for the next frame that is stepped. stopped_
 * ends the script quietly, while a bad value or failed action throws a ScriptError with its line.
 */
#include "app/ScriptRunner.h"

#include "app/AdScriptCommand.h"
#include "app/Limits.h"
#include "app/Quote.h"
#include "app/SceneIndex.h"
#include "app/Snapshot.h"
#include "app/WidgetState.h"
#include "platform/ads/AdSdks.h"
#include "platform/app/Application.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/Network.h"
#include "platform/app/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/ui/PointerEvent.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace app {

namespace {
// The whole word must be a finite number. out is written even when the answer is false, so callers
// use it only after success.
bool toDouble(const std::string& s, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && errno == 0 && std::isfinite(out);
}
// Base 10 makes 0x10 stop at the x and fail. A long is 32 bits on some platforms; there a larger
// number sets errno and is refused instead of being cut.
bool toLong(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' && errno == 0;
}
bool toWithin(const std::string& s, double limit, double& out) { return toDouble(s, out) && std::fabs(out) <= limit; }
// out is set only when both numbers are good, so a bad Y cannot leave half a position behind.
bool toPixels(const std::string& x, const std::string& y, glm::vec2& out) {
    double px = 0, py = 0;
    if (!toWithin(x, kMaxPixel, px) || !toWithin(y, kMaxPixel, py)) return false;
    out = {static_cast<float>(px), static_cast<float>(py)};
    return true;
}
std::string pixelsWanted() {
    return "needs pixel coordinates X Y, numbers from -" + shown(kMaxPixel) + " to " + shown(kMaxPixel);
}
} // namespace

ScriptRunner::ScriptRunner(const ScenarioScript& script, double dt, long frameLimit)
    : script_(script), dt_(dt), frameLimit_(frameLimit) {}

// Never returns. Handlers count on that, using a value straight after the check that would have
// failed.
void ScriptRunner::fail(const ScriptCommand& c, const std::string& what) const {
    throw ScriptError(script_.fileName(), c.line, what);
}

// False means the whole script must stop. The limit is tested before each step and frames_ runs on
// across commands: with a limit of 100, two "frames 60" play 60 and then 40. A script that lands
// exactly on the limit gets true, so a dump right after "frames 100" is still written.
bool ScriptRunner::advance(long n) {
    for (long i = 0; i < n; ++i) {
        if (frameLimit_ >= 0 && frames_ >= frameLimit_) return false;
        rw::FrameLoop::step(dt_);
        ++frames_;
        // Asked before the hook, so a quit during the step ends the script without calling
        // afterFrame_ again.
        if (rw::Application::quitRequested()) return false;
        if (afterFrame_ && !afterFrame_()) return false;
    }
    return true;
}

// A finger lands, slides (down again while down) or lifts; several can be down at once.
void ScriptRunner::touch(const ScriptCommand& c) {
    const auto& w = c.words;
    if (w[1] != "down" && w[1] != "up") fail(c, "touch needs down or up, not " + quote(w[1]));
    long id = 0;
    // Fingers are pointers from kFirstTouchPointer on; an id past the int range would wrap into others.
    if (!toLong(w[2], id) || id < 0 || id > INT_MAX - rw::kFirstTouchPointer)
        fail(c, "touch needs a finger ID, a whole number from 0, not " + quote(w[2]));
    glm::vec2 at{0.f};
    if (!toPixels(w[3], w[4], at)) fail(c, "touch " + pixelsWanted());
    auto& in = rw::InputState::get();
    const int finger = static_cast<int>(id);
    // Lifting a finger that is not down is an error in the script. Every check comes before
    // setTouch, so a failed command leaves the input as it was.
    if (w[1] == "up" && !in.touchDown(finger)) fail(c, "touch up " + w[2] + ": no finger " + w[2] + " is down");
    in.setTouch(finger, at, w[1] == "down");
}

void ScriptRunner::run() {
    for (const auto& c : script_.commands()) {
        execute(c);
        // Checked after each command, so nothing that follows a quit or a cut-short wait is
        // carried out.
        if (stopped_) return;
    }
}

// The parser has checked every command's name and word count; each handler checks its values.
void ScriptRunner::execute(const ScriptCommand& c) {
    using Handler = void (ScriptRunner::*)(const ScriptCommand&);
    // down and up share a handler, which tells them apart by the command word.
    static const std::unordered_map<std::string, Handler> handlers{
        {"wait", &ScriptRunner::wait},          {"frames", &ScriptRunner::frames},   {"press", &ScriptRunner::press},
        {"down", &ScriptRunner::widgetPointer}, {"up", &ScriptRunner::widgetPointer}, {"key", &ScriptRunner::key},
        {"pointer", &ScriptRunner::pointer},    {"touch", &ScriptRunner::touch},     {"tilt", &ScriptRunner::tilt},
        {"set", &ScriptRunner::set},            {"delete-all", &ScriptRunner::deleteAll},
        {"load", &ScriptRunner::load},          {"net", &ScriptRunner::net},         {"dump", &ScriptRunner::dump},
        {"screenshot", &ScriptRunner::screenshot}, {"quit", &ScriptRunner::quit},
        {"ad", &ScriptRunner::ad},
    };
    const auto it = handlers.find(c.words[0]);
    if (it != handlers.end()) (this->*(it->second))(c);
}

// At a step of 1/60, half a second is 30 frames and 0.51 s is 30.6, rounded up to 31. Without the
// margin, a quotient a hair above 30 would cost an extra frame. Zero seconds gives no frames. The
// longest wait at the shortest step is 864000000 frames, which fits a 32-bit long.
void ScriptRunner::wait(const ScriptCommand& c) {
    double s = 0;
    if (!toDouble(c.words[1], s) || s < 0 || s > kMaxWaitSeconds)
        fail(c, "wait needs seconds from 0 to " + shown(kMaxWaitSeconds) + " (a day), not " + quote(c.words[1]));
    // Frames of the fixed step that cover the time asked for; a tiny margin absorbs the rounding
    // of a time that is a whole number of frames.
    const long n = static_cast<long>(std::ceil(s / dt_ - 1e-6));
    stopped_ = !advance(n);
}

// The bound applies to one command. Zero is allowed and returns true from advance, even when the
// frame limit is already used up.
void ScriptRunner::frames(const ScriptCommand& c) {
    long n = 0;
    if (!toLong(c.words[1], n) || n < 0 || n > kMaxFrames)
        fail(c, "frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", not " + quote(c.words[1]));
    stopped_ = !advance(n);
}

// pressButton supplies the reason itself; fail adds the script's file and line.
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
    // k is empty for an unknown name, and since fail throws, the uses of *k below only happen with
    // a real key.
    if (!k) fail(c, "unknown key " + quote(w[2]) + " (keys: Left, Right, Up, Down, Escape, Space, Return, A to Z)");
    auto& in = rw::InputState::get();
    if (w[1] == "down") {
        in.setKey(*k, true);
    } else if (w[1] == "up") {
        in.setKey(*k, false);
    } else if (w[1] == "tap") {
        in.tapKey(*k);
    } else {
        fail(c, "key needs down, up or tap, not " + quote(w[1]));
    }
}

// The position is required for up as well as down, because setPointer takes both together.
void ScriptRunner::pointer(const ScriptCommand& c) {
    const auto& w = c.words;
    if (w[1] != "down" && w[1] != "up") fail(c, "pointer needs down or up, not " + quote(w[1]));
    glm::vec2 at{0.f};
    if (!toPixels(w[2], w[3], at)) fail(c, "pointer " + pixelsWanted());
    rw::InputState::get().setPointer(at, w[1] == "down");
}

void ScriptRunner::tilt(const ScriptCommand& c) {
    const auto& w = c.words;
    // Axes left out keep these values, so "tilt 0.5" sends 0.5, 0, -1. They do not carry over from
    // an earlier tilt. The grammar allows at most three numbers, which keeps v[i - 1] inside the
    // array.
    double v[3] = {0, 0, -1};
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (!toWithin(w[i], kMaxTiltG, v[i - 1]))
            fail(c, "tilt needs accelerations from -" + shown(kMaxTiltG) + " to " + shown(kMaxTiltG) + " g, not " + quote(w[i]));
    }
    rw::InputState::get().setAcceleration({static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
}

void ScriptRunner::set(const ScriptCommand& c) {
    const std::string& key = c.words[1];
    const std::string& type = c.words[2];
    const std::string& value = c.words[3];
    if (type == "int") {
        long n = 0;
        // The range is tested by hand because a 64-bit long would take 3000000000, which the cast
        // to int could not keep.
        if (!toLong(value, n) || n < INT32_MIN || n > INT32_MAX) fail(c, quote(value) + " is not a 32-bit int");
        rw::Settings::setInt(key, static_cast<int>(n));
    } else if (type == "float") {
        double d = 0;
        // The check against FLT_MAX comes before the cast, as a double beyond a float's range must
        // not be converted.
        if (!toWithin(value, FLT_MAX, d)) fail(c, quote(value) + " is not a number a float can hold");
        rw::Settings::setFloat(key, static_cast<float>(d));
    } else if (type == "string") {
        rw::Settings::setString(key, value);
    } else {
        fail(c, "set needs the type int, float or string, not " + quote(type));
    }
    // Commits at once instead of leaving it to a later frame, since the next command may not step
    // one.
    rw::Settings::store().commitFrame();
}

void ScriptRunner::deleteAll(const ScriptCommand&) {
    rw::Settings::deleteAll();
    rw::Settings::store().commitFrame();
}

// The scene is loaded within the command itself, so no wait is needed before the next one, and no
// frame is counted against the limit.
void ScriptRunner::load(const ScriptCommand& c) {
    const int i = sceneIndexFor(c.words[1]);
    if (i < 0) fail(c, "no scene " + quote(c.words[1]) + " in the build list");
    rw::SceneManager::loadNow(i);
}

void ScriptRunner::net(const ScriptCommand& c) {
    if (c.words[1] != "on" && c.words[1] != "off") fail(c, "net needs on or off, not " + quote(c.words[1]));
    rw::Network::overrideReachable(c.words[1] == "on" ? 1 : 0);
}

void ScriptRunner::dump(const ScriptCommand& c) {
    std::string error;
    // The path is clipped in the message only; the file is written under the full name.
    if (!writeSnapshot(c.words[1], error)) fail(c, "dump " + clip(c.words[1]) + " failed: " + error);
}

void ScriptRunner::screenshot(const ScriptCommand& c) {
    std::string error;
    if (!rw::ScreenCapture::writeNow(c.words[1], 1, error)) fail(c, "screenshot " + clip(c.words[1]) + " failed: " + error);
}

// Ends the script without asking the application to quit. run returns normally, so Game::run still
// commits the settings and returns 0.
void ScriptRunner::quit(const ScriptCommand&) { stopped_ = true; }

// Settings changes work at any time, while the other actions need a full-screen advert to act on.
void ScriptRunner::ad(const ScriptCommand& c) {
    // The parser has read the command; only what depends on the moment can fail here.
    const AdScriptCommand command = std::get<AdScriptCommand>(parseAdCommand(c.words));
    rw::SimulatedAds& sim = rw::AdSdks::simulation();
    if (const auto* change = std::get_if<AdSettingChange>(&command)) {
        // Reads the current settings, applies the one change and writes them all back, so the
        // format's other settings stay as they were.
        rw::AdFormatSettings s = sim.settings(change->network, change->format);
        change->apply(s);
        sim.configure(change->network, change->format, s);
        return;
    }
    // Fetched before act so the message can tell how long is left. Within this function the name
    // hides the shown function from Quote.h.
    const auto shown = sim.fullScreenAd();
    if (!shown) fail(c, "ad " + c.words[1] + ": no advert is on screen");
    if (!sim.act(std::get<rw::AdAction>(command)))
        fail(c, "ad close: the rewarded video can be closed only after its countdown (" +
                    std::to_string(rw::AdScreen::countdownSeconds(shown->remaining)) + " s left); ad skip closes it early");
}

} // namespace app
