/*
 * Keeps an AppLovin rewarded video on order through the SDK's shared notifications. A hidden or
 * undisplayable video leads straight to a new load, while a failed load goes through a delayed
 * retry whose length depends on retryAttempt. A successful load resets that count. A press shows
 * the ready video or, in one-button mode, hands over to Chartboost.
 */
#include "ads/AppLovinRewardedAdScript.h"

#include "ads/ChartboostRewadedAdScript.h"
#include "ads/RetryDelay.h"
#include "ads/RewardedStatus.h"
#include "platform/ads/AdSdks.h"
#include "platform/core/GameObject.h"

namespace {
constexpr const char* kOwnLabel = "StatusAppLovin";
} // namespace

void AppLovinRewardedAdScript::start() { InitializeRewardedAds(); }

const rw::CallTable& AppLovinRewardedAdScript::calls() const {
    using Self = AppLovinRewardedAdScript;
    static const rw::CallTable table = rw::CallTable()
                                           .on("LoadRewardedAd", &Self::LoadRewardedAd)
                                           .on("ShowRewardedAdApplovin", &Self::ShowRewardedAdApplovin);
    return table;
}

// The AppLovin notifications are SDK-wide; subscribing once keeps one failure one retry.
void AppLovinRewardedAdScript::InitializeRewardedAds() {
    // The flag guards only the subscriptions; calling this again still orders a load.
    if (!subscribed_) {
        subscribed_ = true;
        rw::AppLovinSdk& sdk = rw::AdSdks::appLovin();
        using Info = const rw::MaxAdInfo&;
        using Unit = const std::string&;
        // One success ends the run of failures, so the next failure waits 2 s again and not the
        // longer delay reached before.
        sdk.onRewardedAdLoaded.subscribe(*this, [this](Unit, Info) { retryAttempt = 0; });
        sdk.onRewardedAdLoadFailed.subscribe(*this, [this](Unit, const rw::MaxErrorInfo&) { OnRewardedAdLoadFailedEvent(); });
        sdk.onRewardedAdDisplayed.subscribe(*this, [](Unit, Info) {});
        sdk.onRewardedAdClicked.subscribe(*this, [](Unit, Info) {});
        sdk.onRewardedAdHidden.subscribe(*this, [this](Unit, Info) { LoadRewardedAd(); });
        // A video that could not be shown is replaced at once, without the back-off, and
        // retryAttempt stays as it is.
        sdk.onRewardedAdFailedToDisplay.subscribe(*this, [this](Unit, const rw::MaxErrorInfo&, Info) { LoadRewardedAd(); });
        sdk.onRewardedAdReceivedReward.subscribe(*this, [this](Unit, const rw::MaxReward&, Info) {
            // The mode is read when the reward arrives, so it decides the wording at that moment.
            ads::grantReward(*this, kOwnLabel, ads::oneButtonMode() ? ads::kUserRewardedLower : ads::kUserRewarded);
        });
        sdk.onRewardedAdRevenuePaid.subscribe(*this, [](Unit, Info) {});
    }
    LoadRewardedAd();
}

void AppLovinRewardedAdScript::LoadRewardedAd() { rw::AdSdks::appLovin().loadRewardedAd(adUnitId); }

void AppLovinRewardedAdScript::OnRewardedAdLoadFailedEvent() {
    // Counting comes before the delay is worked out: the first failure makes retryAttempt 1 and
    // waits 2 s, the third waits 8 s, and the seventh still waits 64 s.
    retryAttempt += 1;
    // The method is named by text, which has to match its entry in calls().
    invoke("LoadRewardedAd", ads::appLovinRetryDelay(retryAttempt));
    // Background loads report here too, so the label can show a failure that no press caused.
    ads::reportStatus(kOwnLabel, "User Fail");
}

void AppLovinRewardedAdScript::ShowRewardedAdApplovin() {
    rw::AppLovinSdk& sdk = rw::AdSdks::appLovin();
    if (sdk.isRewardedAdReady(adUnitId)) {
        sdk.showRewardedAd(adUnitId);
    } else if (ads::oneButtonMode()) {
        if (auto* next = gameObject().getComponent<ChartboostRewadedAdScript>()) next->ShowChartboostRewardedVedio();
    }
}
