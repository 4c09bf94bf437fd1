#pragma once
// The --ads file: the simulated networks' settings as JSON, one object per network ("velmo",
// "admob", "applovin", "chartboost", "adcolony"), in it one object per format ("interstitial",
// "banner", "rewarded") with any of "fill" (bool), "failCode" (integer or null), "latency",
// "expire", "duration" (seconds, 0 up), "outcome" ("finished", "skipped", "failed") and "autoClose"
// (seconds or null); and "placements" mapping a Velmo placement or AdColony zone to its format.
// What the file leaves out keeps its default.
#include "platform/ads/SimulatedAds.h"

#include <stdexcept>
#include <string>

namespace rw {

// The message names the file and the key or line at fault.
struct AdConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

AdServiceConfig readAdConfigFile(const std::string& path);
// The same from text; `name` is what the messages call it.
AdServiceConfig parseAdConfig(const std::string& text, const std::string& name);

} // namespace rw
