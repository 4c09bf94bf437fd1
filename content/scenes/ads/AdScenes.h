#pragma once
// Parts the two ad scenes share.
#include <string>

namespace rw {
class Button;
class GameObject;
} // namespace rw

namespace content::adscenes {

// The rewarded-video object: the reward target paying into the wallet and the five networks'
// scripts. In one-button mode one press tries the networks in turn and every outcome shows on
// "StatusRewardOneClick"; otherwise each network has its own button and label.
rw::GameObject* rewardedVideoObject(bool oneButton, const std::string& coinLabel);

// The bar across the top: a back button to the menu (the back key does the same) and the wallet's
// balance in a label named coinLabel.
void topBar(rw::GameObject* canvas, rw::GameObject* rewarded, const std::string& coinLabel);

} // namespace content::adscenes
