#pragma once
// What the five rewarded scripts share: in one-button mode every outcome goes to one label, and
// every grant goes to the reward target on the same object.
#include <string>

namespace rw {
class Behaviour;
}

namespace ads {

inline constexpr const char* kOneButtonLabel = "StatusRewardOneClick";
inline constexpr const char* kUserRewarded = "User Rewarded";
// AppLovin and AdColony write this in one-button mode.
inline constexpr const char* kUserRewardedLower = "User rewarded";

bool oneButtonMode();
// The label a script reports on: its own, or the shared one in one-button mode.
std::string statusLabel(const char* ownLabel);
void reportStatus(const char* ownLabel, const std::string& text);
// The grant, made on the reward target (the VelmoRewardedAdScript) of `script`'s object.
void grantReward(const rw::Behaviour& script, const char* ownLabel, const std::string& successText);

} // namespace ads
