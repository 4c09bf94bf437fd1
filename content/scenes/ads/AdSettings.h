#pragma once
// The ad layer's scene settings in one place: the identifiers each network's dashboard gave the
// game, the priority orders and the rewarded videos' pay. In test mode (the ad object's default)
// AdMob requests go to AdMob's own test units whatever is configured here.
#include <string>
#include <vector>

namespace content::adsettings {

inline constexpr const char* kVelmoGameId = "3961207";
inline constexpr const char* kVelmoBannerPlacement = "banner";
inline constexpr const char* kVelmoRewardedPlacement = "rewardedVideo";

inline constexpr const char* kAdmobInterstitial = "ca-app-pub-5270180317340001/2851694031";
inline constexpr const char* kAdmobBanner = "ca-app-pub-5270180317340001/6710946254";
inline constexpr const char* kAdmobRewarded = "ca-app-pub-5270180317340001/9137402617";

inline constexpr const char* kAppLovinSdkKey = "roadwrath-applovin-sdk-key";
inline constexpr const char* kAppLovinInterstitial = "9d1e2c7a5b3f4e01";
inline constexpr const char* kAppLovinBanner = "4c8a0f6e2d1b7a93";
inline constexpr const char* kAppLovinRewarded = "e7b31d5c9a2f0846";

inline constexpr const char* kAdColonyAppId = "app5d2c9e41b7f34a61b0";
inline constexpr const char* kAdColonyInterstitialZone = "vz1f6a2c8e3d9b4a07c5";
inline constexpr const char* kAdColonyRewardedZone = "vz7b0d4e2a6c1f8e93d2";
inline constexpr const char* kAdColonyBannerZone = "vz3e8c1a7d5b2f0e64a9";
// The zones the AdColony SDK is configured with: the interstitial zone first, then the rewarded one.
inline const std::vector<std::string> kAdColonyZones{kAdColonyInterstitialZone, kAdColonyRewardedZone};

// The splash scene's build index: the ad object starts there, and only there are the networks started.
inline constexpr int kAdStartSceneIndex = 0;

// Coins a finished rewarded video pays into the wallet.
inline constexpr int kRewardCoins = 50;

} // namespace content::adsettings
