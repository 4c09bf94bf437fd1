#pragma once
// The script's `ad` command: `ad NETWORK FORMAT SETTING [VALUE]` changes a simulated network's
// settings for the requests made from then on; `ad finish|skip|fail|close` acts on the advert on
// screen. Read when the script is parsed, so a wrong network or value fails before anything runs.
#include "platform/ads/SimulatedAds.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct AdSettingChange {
    rw::AdNetwork network = rw::AdNetwork::Velmo;
    rw::AdFormat format = rw::AdFormat::Interstitial;
    std::function<void(rw::AdFormatSettings&)> apply;
};

using AdScriptCommand = std::variant<rw::AdAction, AdSettingChange>;

// words[0] is "ad". The error is the script's message for the line.
std::variant<AdScriptCommand, std::string> parseAdCommand(const std::vector<std::string>& words);

inline constexpr const char* kAdUsage =
    "ad NETWORK FORMAT fill|nofill, ad NETWORK FORMAT fail CODE|latency S|expire S|duration S|outcome "
    "finished|skipped|failed|autoclose S|off, or ad finish|skip|fail|close";

} // namespace app
