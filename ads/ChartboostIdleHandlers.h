#pragma once
// The mediation listens to every Chartboost notification while it is enabled and acts on none of
// them; one list of the seventeen keeps subscribing and unsubscribing in step.
#include "platform/ads/ChartboostSdk.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ads {

template <class Visit>
void forEachChartboostNotification(rw::ChartboostSdk& sdk, Visit&& visit) {
    visit(sdk.didInitialize);
    visit(sdk.didFailToLoadInterstitial);
    visit(sdk.didDismissInterstitial);
    visit(sdk.didCloseInterstitial);
    visit(sdk.didClickInterstitial);
    visit(sdk.didCacheInterstitial);
    visit(sdk.didDisplayInterstitial);
    visit(sdk.didFailToRecordClick);
    visit(sdk.didFailToLoadRewardedVideo);
    visit(sdk.didDismissRewardedVideo);
    visit(sdk.didCloseRewardedVideo);
    visit(sdk.didClickRewardedVideo);
    visit(sdk.didCacheRewardedVideo);
    visit(sdk.didCompleteRewardedVideo);
    visit(sdk.didDisplayRewardedVideo);
    visit(sdk.didPauseClickForConfirmation);
    visit(sdk.willDisplayVideo);
}

inline void subscribeIdleChartboost(rw::ChartboostSdk& sdk, const rw::Object& owner,
                                    std::vector<rw::AdSubscription>& tokens) {
    forEachChartboostNotification(sdk, [&](auto& signal) { tokens.push_back(signal.subscribe(owner, [](auto&&...) {})); });
}

inline void unsubscribeIdleChartboost(rw::ChartboostSdk& sdk, std::vector<rw::AdSubscription>& tokens) {
    if (tokens.empty()) return;
    std::size_t i = 0;
    forEachChartboostNotification(sdk, [&](auto& signal) {
        if (i < tokens.size()) signal.unsubscribe(tokens[i]);
        ++i;
    });
    tokens.clear();
}

} // namespace ads
