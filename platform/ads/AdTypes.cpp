/*
 * Converts networks, formats and outcomes to text and back, using each enumerator's numeric value
 * as its index into a table of strings. Naming indexes the table directly, while parsing scans the
 * same key table and turns the matching index back into the enumerator.
 */
#include "platform/ads/AdTypes.h"

namespace rw {

namespace {

// Entries stand in enumerator order; reordering either side alone would silently misname networks.
constexpr std::array<std::string_view, kAdNetworks.size()> kNetworkNames{"Velmo", "AdMob", "AppLovin", "Chartboost",
                                                                          "AdColony"};
constexpr std::array<std::string_view, kAdNetworks.size()> kNetworkKeys{"velmo", "admob", "applovin", "chartboost",
                                                                         "adcolony"};
constexpr std::array<std::string_view, kAdFormats.size()> kFormatKeys{"interstitial", "banner", "rewarded"};
constexpr std::array<std::string_view, 3> kOutcomeKeys{"finished", "skipped", "failed"};

// Matching is exact and case-sensitive: "rewarded" is found at index 2 and becomes
// AdFormat::Rewarded, while "Rewarded" or an empty key gives nullopt.
template <class E, std::size_t N>
std::optional<E> lookup(const std::array<std::string_view, N>& keys, std::string_view key) {
    for (std::size_t i = 0; i < N; ++i) {
        if (keys[i] == key) return static_cast<E>(i);
    }
    return std::nullopt;
}

} // namespace

std::string_view adNetworkName(AdNetwork n) { return kNetworkNames[std::size_t(n)]; }
std::string_view adNetworkKey(AdNetwork n) { return kNetworkKeys[std::size_t(n)]; }
std::string_view adFormatKey(AdFormat f) { return kFormatKeys[std::size_t(f)]; }
std::string_view videoOutcomeKey(VideoOutcome o) { return kOutcomeKeys[std::size_t(o)]; }
std::optional<AdNetwork> parseAdNetwork(std::string_view key) { return lookup<AdNetwork>(kNetworkKeys, key); }
std::optional<AdFormat> parseAdFormat(std::string_view key) { return lookup<AdFormat>(kFormatKeys, key); }
std::optional<VideoOutcome> parseVideoOutcome(std::string_view key) { return lookup<VideoOutcome>(kOutcomeKeys, key); }

} // namespace rw
