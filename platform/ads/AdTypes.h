#pragma once
// What every ad network has in common: the networks, the three formats, how a shown video ends.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rw {

enum class AdNetwork { Velmo, AdMob, AppLovin, Chartboost, AdColony };
enum class AdFormat { Interstitial, Banner, Rewarded };
// How a shown full-screen advert ends.
enum class VideoOutcome { Finished, Skipped, Failed };

inline constexpr std::array<AdNetwork, 5> kAdNetworks{AdNetwork::Velmo, AdNetwork::AdMob, AdNetwork::AppLovin,
                                                      AdNetwork::Chartboost, AdNetwork::AdColony};
inline constexpr std::array<AdFormat, 3> kAdFormats{AdFormat::Interstitial, AdFormat::Banner, AdFormat::Rewarded};

// Display names ("AdMob"), as the overlay shows them.
std::string_view adNetworkName(AdNetwork n);
// Lower-case keys ("admob", "interstitial", "finished") as the --ads file and scripts write them.
std::string_view adNetworkKey(AdNetwork n);
std::string_view adFormatKey(AdFormat f);
std::string_view videoOutcomeKey(VideoOutcome o);
std::optional<AdNetwork> parseAdNetwork(std::string_view key);
std::optional<AdFormat> parseAdFormat(std::string_view key);
std::optional<VideoOutcome> parseVideoOutcome(std::string_view key);

// Where a banner strip sits on screen, whatever the network calls its positions.
enum class BannerEdge { Top, Centre, Bottom };
enum class BannerAlign { Left, Centre, Right };
struct BannerPlacement {
    BannerEdge edge = BannerEdge::Bottom;
    BannerAlign align = BannerAlign::Centre;
};
// A banner's size in density-independent points (320 x 50 for the standard banner); a width of 0
// spans the whole screen (the smart banner).
struct BannerSize {
    int width = 320;
    int height = 50;
};

} // namespace rw
