/*
 * Keeps an AdColony rewarded ad on order, shows it on request and grants the reward when the SDK
 * reports one. The callbacks are attached first, then an ad is requested; a fill lands in _ad, and
 * showing it orders the next. The reward depends on the SDK's callback, not on the show call.
 */
#include "ads/AdColonyRewardedAdScript.h"

#include "ads/RewardedStatus.h"
#include "platform/ads/AdSdks.h"
#include "platform/log/Log.h"

namespace {
constexpr const char* kOwnLabel = "StatusAdColony";
} // namespace

void AdColonyRewardedAdScript::start() {
    RegisterForAdsCallbacks();
    RequestAd();
}

const rw::CallTable& AdColonyRewardedAdScript::calls() const {
    using Self = AdColonyRewardedAdScript;
    static const rw::CallTable table = rw::CallTable()
                                           .on("ShowAdColonyRewardedAd", &Self::ShowAdColonyRewardedAd)
                                           .on("LoadAdcolonyRewardedAd", &Self::LoadAdcolonyRewardedAd)
                                           .on("RequestAd", &Self::RequestAd);
    return table;
}

void AdColonyRewardedAdScript::RequestAd() {
    rw::AdColonyAdOptions options;
    // Asks AdColony for its dialogs before and after the video; the plain interstitial requests
    // pass no options.
    options.showPrePopup = true;
    options.showPostPopup = true;
    rw::AdSdks::adColony().requestInterstitialAd(AdColonyRewardedZoneID, options);
}

void AdColonyRewardedAdScript::RegisterForAdsCallbacks() {
    rw::AdColonySdk& sdk = rw::AdSdks::adColony();
    sdk.onAdViewLoaded.subscribe(*this, [this](const rw::AdColonyAdView& view) { adView = view; });
    sdk.onAdViewFailedToLoad.subscribe(*this, [](const rw::AdColonyAdView&) { rw::Log::info("Banner ad failed to load"); });
    sdk.onRequestInterstitial.subscribe(*this, [this](const rw::AdColonyInterstitial& ad) { _ad = ad; });
    sdk.onExpiring.subscribe(*this, [](const rw::AdColonyInterstitial& ad) {
        rw::AdSdks::adColony().requestInterstitialAd(ad.zoneId, std::nullopt);
    });
    // Runs for both outcomes: success grants the reward with a status text chosen by
    // oneButtonMode, failure only reports a status. Either way another ad is requested.
    sdk.onRewardGranted.subscribe(*this, [this](const std::string&, bool success, const std::string&, int) {
        if (success) {
            ads::grantReward(*this, kOwnLabel, ads::oneButtonMode() ? ads::kUserRewardedLower : ads::kUserRewarded);
        } else {
            ads::reportStatus(kOwnLabel, "User Fail");
        }
        RequestAd();
    });
}

void AdColonyRewardedAdScript::ShowAdColonyRewardedAd() {
    // With no valid ad the call ends without requesting one; LoadAdcolonyRewardedAd does that.
    if (!_ad.valid()) return;
    rw::AdSdks::adColony().showAd(_ad);
    RequestAd();
}

void AdColonyRewardedAdScript::LoadAdcolonyRewardedAd() { RequestAd(); }
