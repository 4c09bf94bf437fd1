#pragma once
// The Chartboost SDK as the game calls it: interstitials and rewarded videos are cached at a named
// location and shown from the cache. The SDK initialises itself from its own settings (the game
// never does); with automatic caching on it re-caches after every show by itself.
#include "platform/ads/AdSignal.h"

#include <string>

namespace rw {

// Impression errors; a failure code from the --ads file or a script is reported as that value.
enum class CBImpressionError : int {
    Internal = 0,
    InternetUnavailable = 1,
    TooManyConnections = 2,
    WrongOrientation = 3,
    FirstSessionInterstitialsDisabled = 4,
    NetworkFailure = 5,
    NoAdFound = 6,
    SessionNotStarted = 7,
    ImpressionAlreadyVisible = 8,
    UserCancellation = 10,
    InvalidLocation = 11,
    VideoUnAvailable = 12,
    ErrorPlayingVideo = 14,
};
enum class CBClickError : int { UriInvalid = 0, UriUnrecognized = 1, AgeGateFailure = 2, Internal = 3 };

struct CBLocation {
    static constexpr const char* kDefault = "Default";
};

class ChartboostSdk {
public:
    virtual ~ChartboostSdk() = default;
    virtual bool isInitialized() const = 0;
    virtual void setAutoCacheAds(bool on) = 0;
    virtual bool autoCacheAds() const = 0;

    virtual void cacheInterstitial(const std::string& location) = 0;
    virtual bool hasInterstitial(const std::string& location) const = 0;
    virtual void showInterstitial(const std::string& location) = 0;
    virtual void cacheRewardedVideo(const std::string& location) = 0;
    virtual bool hasRewardedVideo(const std::string& location) const = 0;
    virtual void showRewardedVideo(const std::string& location) = 0;

    AdSignal<bool> didInitialize;
    AdSignal<const std::string&, CBImpressionError> didFailToLoadInterstitial;
    AdSignal<const std::string&> didDismissInterstitial;
    AdSignal<const std::string&> didCloseInterstitial;
    AdSignal<const std::string&> didClickInterstitial;
    AdSignal<const std::string&> didCacheInterstitial;
    AdSignal<const std::string&> didDisplayInterstitial;
    AdSignal<const std::string&, CBClickError> didFailToRecordClick;
    AdSignal<const std::string&, CBImpressionError> didFailToLoadRewardedVideo;
    AdSignal<const std::string&> didDismissRewardedVideo;
    AdSignal<const std::string&> didCloseRewardedVideo;
    AdSignal<const std::string&> didClickRewardedVideo;
    AdSignal<const std::string&> didCacheRewardedVideo;
    // Location and the reward amount the SDK's dashboard sets.
    AdSignal<const std::string&, int> didCompleteRewardedVideo;
    AdSignal<const std::string&> didDisplayRewardedVideo;
    AdSignal<> didPauseClickForConfirmation;
    AdSignal<const std::string&> willDisplayVideo;
    // Asked, at the moment of showing, whether a rewarded video at that location may be displayed;
    // with no handler it may.
    AdQuery<bool(const std::string&)> shouldDisplayRewardedVideo;
};

} // namespace rw
