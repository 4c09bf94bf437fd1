/*
 * Chooses the label for each outcome by the current mode and passes grants to the reward target
 * beside the calling script.
 */
#include "ads/RewardedStatus.h"

#include "ads/StatusLabel.h"
#include "ads/VelmoRewardedAdScript.h"
#include "platform/core/GameObject.h"

namespace ads {

bool oneButtonMode() { return VelmoRewardedAdScript::isRewardedAdsOneButtonClickStatic; }

std::string statusLabel(const char* ownLabel) { return oneButtonMode() ? kOneButtonLabel : ownLabel; }

void reportStatus(const char* ownLabel, const std::string& text) { writeStatus(statusLabel(ownLabel), text); }

void grantReward(const rw::Behaviour& script, const char* ownLabel, const std::string& successText) {
    if (auto* target = script.gameObject().getComponent<VelmoRewardedAdScript>()) {
        target->grant(statusLabel(ownLabel), successText);
    } else {
        // Without a target the success text is still written, but no balance changes.
        reportStatus(ownLabel, successText);
    }
}

} // namespace ads
