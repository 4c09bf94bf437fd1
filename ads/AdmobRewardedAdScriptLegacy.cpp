/*
 * Gives each load its own AdMob ad object: create it, attach the handlers, then send the request.
 * rewardedAd holds the newest one, and a press shows it only once it reports itself loaded.
 * Closing the video starts the next load, so the cycle keeps itself going after start. Rewards and
 * failed shows leave through the shared status functions, which pick the label according to
 * one-button mode.
 */
#include "ads/AdmobRewardedAdScriptLegacy.h"

#include "ads/AdObject.h"
#include "ads/AppLovinRewardedAdScript.h"
#include "ads/RewardedStatus.h"
#include "ads/TestModesAllNetworks.h"
#include "platform/ads/AdSdks.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <sstream>

namespace {
constexpr const char* kOwnLabel = "StatusAdmob";
constexpr const char* kRequestKeyword = "game";

// The amount as the SDK's number prints: "10", "2.5".
std::string amountText(double amount) {
    // Default stream formatting drops a trailing ".0" and keeps six significant digits, so 10.0
    // gives "10" but 1234567 gives "1.23457e+06". The text is used for the log only.
    std::ostringstream out;
    out << amount;
    return out.str();
}
} // namespace

void AdmobRewardedAdScriptLegacy::start() { CreateAndLoadRewardedAd(); }

const rw::CallTable& AdmobRewardedAdScriptLegacy::calls() const {
    using Self = AdmobRewardedAdScriptLegacy;
    static const rw::CallTable table = rw::CallTable()
                                           .on("ShowRewardedAdAdmob", &Self::ShowRewardedAdAdmob)
                                           .on("LoadRewardedAddAdmob", &Self::LoadRewardedAddAdmob)
                                           .on("CreateAndLoadRewardedAd", &Self::CreateAndLoadRewardedAd);
    return table;
}

// The previous ad object is let go, not destroyed; the SDK drops what it would still have said.
// A failed load is neither logged nor retried: the next load comes with the next close or request.
void AdmobRewardedAdScriptLegacy::CreateAndLoadRewardedAd() {
    // Without an ad object nothing is requested, and rewardedAd keeps whatever it held before.
    rw::GameObject* adObject = ads::findAdObject();
    if (!adObject) return;
    // The switch is read afresh for each load, so an ad already loaded keeps the unit it was
    // requested with.
    const std::string unit = TestModesAllNetworks::admobUnit(adObject, AdmobRewardedAdID, rw::AdMobTestUnits::kRewarded);
    rewardedAd = rw::AdSdks::admob().createRewardedAd(unit);
    if (!rewardedAd) return;
    // The handlers belong to this one ad object, so each new object needs its own set, attached
    // before loadAd so that no event of the load is missed.
    rewardedAd->onAdLoaded.subscribe(*this, [] { rw::Log::info("HandleRewardedAdLoaded event received"); });
    rewardedAd->onAdOpening.subscribe(*this, [] { rw::Log::info("HandleRewardedAdOpening event received"); });
    rewardedAd->onAdFailedToShow.subscribe(*this, [](const rw::AdMobError& error) {
        rw::Log::info("HandleRewardedAdFailedToShow event received with message: " + error.message);
        ads::reportStatus(kOwnLabel, "User Failed");
    });
    rewardedAd->onUserEarnedReward.subscribe(*this, [this](const rw::AdMobReward& reward) {
        rw::Log::info("HandleRewardedAdRewarded event received for " + amountText(reward.amount) + " " + reward.type);
        // The grant hangs on the earned event and not on the close, so closing a video does not
        // pay by itself.
        ads::grantReward(*this, kOwnLabel, ads::kUserRewarded);
    });
    rewardedAd->onAdClosed.subscribe(*this, [this] {
        rw::Log::info("HandleRewardedAdClosed event received");
        CreateAndLoadRewardedAd();
    });
    rewardedAd->loadAd(rw::AdMobRequest{{kRequestKeyword}});
}

void AdmobRewardedAdScriptLegacy::ShowRewardedAdAdmob() { ShowRewardedAd(); }

void AdmobRewardedAdScriptLegacy::ShowRewardedAd() {
    // Null covers a load that never got an ad object; isLoaded covers one still under way or
    // failed. No reload is ordered after show, because the close handler does that.
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    rw::Log::info("Rewarded ad is not ready yet");
    // Outside one-button mode the press ends here, and this method starts no load of its own.
    if (!ads::oneButtonMode()) return;
    if (auto* next = gameObject().getComponent<AppLovinRewardedAdScript>()) next->ShowRewardedAdApplovin();
}

void AdmobRewardedAdScriptLegacy::LoadRewardedAddAdmob() { CreateAndLoadRewardedAd(); }
