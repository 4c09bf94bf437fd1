/*
 * Turns the words of one script line into an advert action or a settings change, or into a message
 * saying why the line is wrong. Two words go to the action lookup; four or five are checked from
 * left to right as network, format, setting and value, so the first wrong word is the one
 * reported. Nothing is changed here: a setting becomes a function that holds its value already
 * parsed, to be applied to a network's settings later.
 */
#include "app/AdScriptCommand.h"

#include "app/Quote.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

using rw::AdFormatSettings;

// The longest latency, expiry or countdown a script may set: a day, like the longest wait.
constexpr double kMaxAdSeconds = 86400.0;

std::optional<double> seconds(const std::string& s) {
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(s.c_str(), &end);
    // strtod does not clear errno on success, hence the reset above. An empty string leaves end on
    // the terminator, so it needs its own test; "1.5s" stops at the s, and "nan" would pass both
    // range comparisons without isfinite.
    if (s.empty() || *end != '\0' || errno != 0 || !std::isfinite(d) || d < 0.0 || d > kMaxAdSeconds) return std::nullopt;
    return d;
}

std::optional<int> code(const std::string& s) {
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(s.c_str(), &end, 10);
    // Where long is wider than int, 3000000000 parses without an error and only the INT_MAX test
    // keeps the cast from altering it.
    if (s.empty() || *end != '\0' || errno != 0 || n < INT_MIN || n > INT_MAX) return std::nullopt;
    return static_cast<int>(n);
}

std::optional<rw::AdAction> action(const std::string& w) {
    if (w == "finish") return rw::AdAction::Finish;
    if (w == "skip") return rw::AdAction::Skip;
    if (w == "fail") return rw::AdAction::Fail;
    if (w == "close") return rw::AdAction::Close;
    return std::nullopt;
}

// The change a SETTING [VALUE] pair makes, or the message saying what is wrong.
std::variant<std::function<void(AdFormatSettings&)>, std::string> setting(const std::string& name,
                                                                          const std::string* value) {
    using Change = std::function<void(AdFormatSettings&)>;
    if (name == "fill" || name == "nofill") {
        if (value) return "ad ... " + name + " takes no value";
        const bool fill = name == "fill";
        return Change([fill](AdFormatSettings& s) {
            s.fill = fill;
            // Both words drop the code an earlier fail set, so "fail 3" followed by "fill" leaves
            // no code behind.
            s.failCode.reset();
        });
    }
    if (!value) return "ad ... " + name + " needs a value (" + kAdUsage + ")";
    if (name == "fail") {
        const auto c = code(*value);
        if (!c) return "ad ... fail needs a whole-number error code, not " + quote(*value);
        return Change([c](AdFormatSettings& s) { s.failCode = *c; });
    }
    if (name == "outcome") {
        const auto o = rw::parseVideoOutcome(*value);
        if (!o) return "ad ... outcome needs finished, skipped or failed, not " + quote(*value);
        return Change([o](AdFormatSettings& s) { s.outcome = *o; });
    }
    // Has to come before the number parsing below, which would refuse "off"; "latency off" still
    // ends in the seconds message.
    if (name == "autoclose" && *value == "off") return Change([](AdFormatSettings& s) { s.autoClose.reset(); });
    double AdFormatSettings::*field = name == "latency"    ? &AdFormatSettings::latency
                                      : name == "expire"   ? &AdFormatSettings::expire
                                      : name == "duration" ? &AdFormatSettings::duration
                                                           : nullptr;
    // A null field means either autoclose, which can be unset and so is no plain double to point
    // at, or an unknown name.
    if (!field && name != "autoclose") return "unknown ad setting " + quote(name) + " (" + kAdUsage + ")";
    const auto s = seconds(*value);
    if (!s) return "ad ... " + name + " needs seconds from 0 to 86400, not " + quote(*value);
    if (!field) return Change([v = *s](AdFormatSettings& a) { a.autoClose = v; });
    return Change([field, v = *s](AdFormatSettings& a) { a.*field = v; });
}

} // namespace

std::variant<AdScriptCommand, std::string> parseAdCommand(const std::vector<std::string>& words) {
    if (words.size() == 2) {
        if (const auto a = action(words[1])) return AdScriptCommand(*a);
        return "ad " + quote(words[1]) + ": expected " + kAdUsage;
    }
    if (words.size() < 4 || words.size() > 5) return std::string("expected '") + kAdUsage + "'";
    const auto network = rw::parseAdNetwork(words[1]);
    if (!network) return "unknown ad network " + quote(words[1]) + " (velmo, admob, applovin, chartboost, adcolony)";
    const auto format = rw::parseAdFormat(words[2]);
    if (!format) return "unknown ad format " + quote(words[2]) + " (interstitial, banner, rewarded)";
    // The pointer into words is read only during this call; the change keeps copies, so it can
    // outlive the line.
    auto change = setting(words[3], words.size() == 5 ? &words[4] : nullptr);
    if (auto* error = std::get_if<std::string>(&change)) return *error;
    return AdScriptCommand(
        AdSettingChange{*network, *format, std::get<std::function<void(AdFormatSettings&)>>(std::move(change))});
}

} // namespace app
