/*
 * Ties the Chartboost subscriptions to the enabled state: onEnable attaches them and stores a
 * matching undo for each, and onDisable runs those undos. Videos are cached ahead at start, after
 * each dismiss or close, and on every press. A press with nothing cached moves on to AdColony in
 * one-button mode.
 */
#include "ads/ChartboostRewadedAdScript.h"

#include "ads/AdColonyRewardedAdScript.h"
#include "ads/RewardedStatus.h"
#include "platform/ads/AdSdks.h"
#include "platform/core/GameObject.h"

namespace {
constexpr const char* kOwnLabel = "StatusChartboost";
} // namespace

void ChartboostRewadedAdScript::start() { cacheRewardedVideo(); }

const rw::CallTable& ChartboostRewadedAdScript::calls() const {
    static const rw::CallTable table =
        rw::CallTable().on("ShowChartboostRewardedVedio", &ChartboostRewadedAdScript::ShowChartboostRewardedVedio);
    return table;
}

void ChartboostRewadedAdScript::onEnable() {
    // Clears anything still attached first, since a second set of handlers would grant one
    // completed video twice.
    unsubscribe();
    using Sdk = rw::ChartboostSdk;
    using Location = const std::string&;
    listen(&Sdk::didFailToLoadRewardedVideo, [](Location, rw::CBImpressionError) { ads::reportStatus(kOwnLabel, "User Fail"); });
    listen(&Sdk::didDismissRewardedVideo, [this](Location) { cacheRewardedVideo(); });
    listen(&Sdk::didCloseRewardedVideo, [this](Location) { cacheRewardedVideo(); });
    // Payment follows completion, not closing; the reward amount from the SDK is ignored, as the
    // target applies its own.
    listen(&Sdk::didCompleteRewardedVideo, [this](Location, int) { ads::grantReward(*this, kOwnLabel, ads::kUserRewarded); });
    listen(&Sdk::didClickRewardedVideo, [](Location) {});
    listen(&Sdk::didCacheRewardedVideo, [](Location) {});
    listen(&Sdk::didDisplayRewardedVideo, [](Location) {});
    // The field is read each time the SDK asks, so a change needs no new subscription.
    listen(&Sdk::shouldDisplayRewardedVideo, [this](Location) { return showRewardedVideo; });
}

void ChartboostRewadedAdScript::onDisable() { unsubscribe(); }

void ChartboostRewadedAdScript::unsubscribe() {
    // Each entry carries its own signal and token, so the list must be emptied only after all have
    // run.
    for (auto& handBack : unsubscribers_) handBack();
    unsubscribers_.clear();
}

void ChartboostRewadedAdScript::cacheRewardedVideo() { rw::AdSdks::chartboost().cacheRewardedVideo(rw::CBLocation::kDefault); }

void ChartboostRewadedAdScript::ShowChartboostRewardedVedio() {
    rw::ChartboostSdk& sdk = rw::AdSdks::chartboost();
    if (sdk.hasRewardedVideo(rw::CBLocation::kDefault)) {
        sdk.showRewardedVideo(rw::CBLocation::kDefault);
        cacheRewardedVideo();
        return;
    }
    // Ordered before the mode test, so a press that finds nothing still prepares for a later one.
    cacheRewardedVideo();
    if (!ads::oneButtonMode()) return;
    if (auto* next = gameObject().getComponent<AdColonyRewardedAdScript>()) next->ShowAdColonyRewardedAd();
}
