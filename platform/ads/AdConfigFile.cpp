/*
 * Turns JSON text into settings per ad network and format, refusing names it does not know instead
 * of skipping them. readAdConfigFile() loads the text, parseAdConfig() parses it, and Reader walks
 * down from networks to formats to single settings, extending a dotted path on the way so that a
 * message can name the exact place. Refusals are thrown as AdConfigError, so a caller gets a whole
 * configuration or none.
 */
#include "platform/ads/AdConfigFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rw {

namespace {

using nlohmann::json;

// Longest latency, expiry or countdown a file may ask for: a day, like the longest script wait.
constexpr double kMaxSeconds = 86400.0;

// Keeps only the name used in messages. The configuration is a local of read(), filled by
// reference, so a throw halfway discards it.
class Reader {
public:
    explicit Reader(std::string name) : name_(std::move(name)) {}

    // Has to throw: callers dereference an optional straight after their check. A message reads
    // like "ads.json: admob.banner.latency: needs a number of seconds".
    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw AdConfigError(name_ + ": " + key + ": " + what);
    }

    AdServiceConfig read(const json& root) const {
        if (!root.is_object()) throw AdConfigError(name_ + ": needs a JSON object of ad networks");
        // Starts from the defaults, so whatever the file leaves out keeps its default value.
        AdServiceConfig config;
        for (const auto& [key, value] : root.items()) {
            const std::optional<AdNetwork> network = parseAdNetwork(key);
            if (!network) fail(key, "unknown ad network (velmo, admob, applovin, chartboost, adcolony)");
            if (!value.is_object()) fail(key, "needs an object of formats");
            readNetwork(*network, key, value, config);
        }
        return config;
    }

private:
    void readNetwork(AdNetwork network, const std::string& path, const json& node, AdServiceConfig& config) const {
        for (const auto& [key, value] : node.items()) {
            const std::string at = path + "." + key;
            // This key sits among the format names, so it is taken out before the name is tried as
            // a format.
            if (key == "placements") {
                readPlacements(network, at, value, config);
                continue;
            }
            const std::optional<AdFormat> format = parseAdFormat(key);
            if (!format) fail(at, "unknown ad format (interstitial, banner, rewarded, or placements)");
            if (!value.is_object()) fail(at, "needs an object of settings");
            readFormat(at, value, config.at(network, *format));
        }
    }

    void readPlacements(AdNetwork network, const std::string& path, const json& node, AdServiceConfig& config) const {
        if (!node.is_object()) fail(path, "needs an object mapping placements to formats");
        for (const auto& [key, value] : node.items()) {
            // A value that is not a string becomes an empty optional, and so gets the same message
            // as an unknown format instead of a JSON type error.
            const std::optional<AdFormat> format =
                value.is_string() ? parseAdFormat(value.get<std::string>()) : std::nullopt;
            if (!format) fail(path + "." + key, "needs a format (interstitial, banner, rewarded)");
            config.placements.push_back({network, key, *format});
        }
    }

    void readFormat(const std::string& path, const json& node, AdFormatSettings& s) const {
        for (const auto& [key, value] : node.items()) {
            const std::string at = path + "." + key;
            if (key == "fill") {
                if (!value.is_boolean()) fail(at, "needs true or false");
                s.fill = value.get<bool>();
            } else if (key == "failCode") {
                // null clears the code, whereas leaving the key out keeps the default. A number
                // written as 3.0 is parsed as floating point and refused.
                if (value.is_null()) s.failCode.reset();
                else if (value.is_number_integer()) s.failCode = value.get<int>();
                else fail(at, "needs a whole number or null");
            } else if (key == "latency") {
                s.latency = seconds(at, value);
            } else if (key == "expire") {
                s.expire = seconds(at, value);
            } else if (key == "duration") {
                s.duration = seconds(at, value);
            } else if (key == "autoClose") {
                if (value.is_null()) s.autoClose.reset();
                else s.autoClose = seconds(at, value);
            } else if (key == "outcome") {
                const std::optional<VideoOutcome> o =
                    value.is_string() ? parseVideoOutcome(value.get<std::string>()) : std::nullopt;
                if (!o) fail(at, "needs finished, skipped or failed");
                s.outcome = *o;
            } else {
                fail(at, "unknown setting (fill, failCode, latency, expire, duration, outcome, autoClose)");
            }
        }
    }

    double seconds(const std::string& at, const json& value) const {
        if (!value.is_number()) fail(at, "needs a number of seconds");
        const double d = value.get<double>();
        // Both ends are allowed: 0 and 86400 pass, -1 and 86400.5 do not.
        if (!std::isfinite(d) || d < 0.0 || d > kMaxSeconds)
            fail(at, "needs seconds from 0 to 86400, not " + value.dump());
        return d;
    }

    std::string name_;
};

} // namespace

AdServiceConfig parseAdConfig(const std::string& text, const std::string& name) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library's message carries the line and column.
        throw AdConfigError(name + ": not valid JSON: " + e.what());
    }
    return Reader(name).read(root);
}

AdServiceConfig readAdConfigFile(const std::string& path) {
    // With an error code the check returns false instead of throwing its own exception, so a
    // missing file or a directory also ends in AdConfigError.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw AdConfigError(path + ": cannot be read: no such file");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file gets past this check, since copying nothing marks `text` as failed and not
    // `in`; the parser then refuses the empty text.
    if (!in || in.bad()) throw AdConfigError(path + ": cannot be read");
    return parseAdConfig(text.str(), path);
}

} // namespace rw
