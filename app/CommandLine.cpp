/*
 * Turns the program's arguments into an Options value and builds the help text. parseCommandLine
 * walks the list once, and an option that takes a value pulls the next argument through a small
 * lambda that also moves the loop on. Numbers pass through parseSeconds or parseWhole, which
 * accept a word only when all of it is a number within the limits. Whatever is wrong leaves as a
 * UsageError, so the caller never gets half-filled options.
 */
#include "app/CommandLine.h"

#include "app/Limits.h"
#include "app/Quote.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {
double parseSeconds(const std::string& opt, const std::string& v) {
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would fail a good number.
    errno = 0;
    const double d = std::strtod(v.c_str(), &end);
    // An empty word leaves end on the terminator and needs its own test. 1.5s stops at the s, and
    // nan compares false with both limits, so only isfinite turns it away.
    if (v.empty() || *end != '\0' || errno != 0 || !std::isfinite(d) || d < kMinFrameSeconds || d > kMaxFrameSeconds)
        throw UsageError(opt + " needs a frame length in seconds from " + shown(kMinFrameSeconds) + " to " +
                         shown(kMaxFrameSeconds) + ", not " + quote(v));
    return d;
}

// long long, not long: a long is 32 bits on wasm32 and 32-bit ARM phones, where the seed's limit
// 4294967295 would read as -1.
long long parseWhole(const std::string& opt, const std::string& v, long long min, long long max) {
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || errno != 0 || n < min || n > max)
        throw UsageError(opt + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", not " + quote(v));
    return n;
}
} // namespace

// A repeated option overwrites the earlier value. Parsing goes on past --help, so a bad option
// after it is still an error.
Options parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i past the value so the loop does not read it as an option. In "--seed --dev" the
        // value is --dev, which parseWhole refuses. The reference a was bound before the step and
        // still names the option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dt") {
            o.dt = parseSeconds(a, value());
        } else if (a == "--seed") {
            o.seed = static_cast<unsigned>(parseWhole(a, value(), 0, kMaxSeed));
        } else if (a == "--data-dir") {
            o.dataDir = value();
            if (o.dataDir.empty()) throw UsageError("--data-dir needs a folder");
        } else if (a == "--scene") {
            o.scene = value();
        } else if (a == "--script") {
            o.script = value();
            if (o.script.empty()) throw UsageError("--script needs a file");
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--ads") {
            o.adsFile = value();
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--frames") {
            o.frames = static_cast<long>(parseWhole(a, value(), 0, kMaxFrames));
        } else if (a == "--window") {
            const std::string& v = value();
            // For 1280x720 the x is at 4, giving "1280" and "720". 1280x leaves an empty height
            // and 1280x720x2 leaves "720x2", and parseWhole rejects both.
            const auto x = v.find('x');
            if (x == std::string::npos) throw UsageError("--window needs a size like 1280x720, not " + quote(v));
            o.windowWidth = static_cast<int>(parseWhole(a, v.substr(0, x), 160, 16384));
            o.windowHeight = static_cast<int>(parseWhole(a, v.substr(x + 1), 120, 16384));
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            throw UsageError("unknown option " + quote(a) + " (try --help)");
        }
    }
    return o;
}

std::string usageText() {
    return "usage: roadwrath [options]\n"
           "  --headless          no window, no sound device, fixed frame step\n"
           "  --dt S              frame step in seconds, " +
           shown(kMinFrameSeconds) + " to " + shown(kMaxFrameSeconds) +
           " (default 1/60)\n"
           "  --seed N            seed of the game's random numbers\n"
           "  --data-dir DIR      folder of the settings store and screenshots\n"
           "  --scene NAME|INDEX  start in this scene instead of the splash\n"
           "  --script FILE       run a scenario script\n"
           "  --frames N          stop after N frames, at most " +
           std::to_string(kMaxFrames) +
           "\n"
           "  --offline           report no network\n"
           "  --ads FILE          simulated ad networks' configuration\n"
           "  --dev               development keyboard shortcuts that fill or wipe the store\n"
           "  --autopilot         a built-in driver plays the run (with --script it only drives)\n"
           "  --window WxH        window size\n"
           "  --help, --version\n";
}

} // namespace app
