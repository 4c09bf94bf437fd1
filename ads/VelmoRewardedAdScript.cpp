#include "ads/VelmoRewardedAdScript.h"

#include "ads/AdObject.h"
#include "ads/AdmobRewardedAdScriptLegacy.h"
#include "ads/RewardedStatus.h"
#include "ads/StatusLabel.h"
#include "ads/TestModesAllNetworks.h"
#include "platform/ads/AdSdks.h"
#include "platform/app/Format.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <climits>

namespace {
constexpr const char* kOwnLabel = "StatusVelmo";
constexpr int kStartingValue = 100;

// A reward on a balance near the top stops there rather than wrapping round to a negative one.
int saturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
} // namespace

void VelmoRewardedAdScript::start() {
    isRewardedAdsOneButtonClickStatic = isRewardedAdsOneButtonClick;
    if (!rw::Settings::hasKey(DB_Key)) {
        if (IsRewardedValueInt) {
            rw::Settings::setInt(DB_Key, kStartingValue);
        } else {
            rw::Settings::setFloat(DB_Key, static_cast<float>(kStartingValue));
        }
        rw::Settings::save();
    }
    UpdateCoins();
    registerVelmoListener();
    // Without the ad object there is no test-mode switch to read, so Velmo is left as it is.
    if (rw::GameObject* adObject = ads::findAdObject())
        rw::AdSdks::velmo().initialize(gameId, TestModesAllNetworks::isTestModeOn(adObject));
}

const rw::CallTable& VelmoRewardedAdScript::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("ShowRewardedAdVelmo", &VelmoRewardedAdScript::ShowRewardedAdVelmo)
                                           .on("UpdateCoins", &VelmoRewardedAdScript::UpdateCoins)
                                           .on("OpenMenuScene", &VelmoRewardedAdScript::OpenMenuScene);
    return table;
}

// Registered for the behaviour's life: the subscriptions go with it.
void VelmoRewardedAdScript::registerVelmoListener() {
    rw::VelmoSdk& sdk = rw::AdSdks::velmo();
    sdk.onReady.subscribe(*this, [](const std::string&) {});
    sdk.onError.subscribe(*this, [](const std::string&) {});
    sdk.onStart.subscribe(*this, [](const std::string&) {});
    sdk.onFinish.subscribe(*this, [this](const std::string& placement, rw::VelmoShowResult result) {
        OnVelmoAdsDidFinish(placement, result);
    });
}

void VelmoRewardedAdScript::ShowRewardedAdVelmo() {
    rw::VelmoSdk& sdk = rw::AdSdks::velmo();
    if (sdk.isReady(myPlacementId)) {
        sdk.show(myPlacementId);
    } else if (ads::oneButtonMode()) {
        if (auto* next = gameObject().getComponent<AdmobRewardedAdScriptLegacy>()) next->ShowRewardedAdAdmob();
    }
}

// Any Velmo advert that ends counts, whatever its placement: a Velmo interstitial watched to its
// end pays like a rewarded video while this listener is registered.
void VelmoRewardedAdScript::OnVelmoAdsDidFinish(const std::string& /*placementId*/, rw::VelmoShowResult result) {
    switch (result) {
    case rw::VelmoShowResult::Failed:
        rw::Log::warning("The ad did not finish due to an error.");
        ads::reportStatus(kOwnLabel, "User Failed");
        break;
    case rw::VelmoShowResult::Skipped: ads::reportStatus(kOwnLabel, "User Skip"); break;
    case rw::VelmoShowResult::Finished: grant(ads::statusLabel(kOwnLabel), ads::kUserRewarded); break;
    }
}

void VelmoRewardedAdScript::grant(const std::string& label, const std::string& successText) {
    ads::writeStatus(label, successText);
    if (!rw::Settings::hasKey(DB_Key)) return;
    if (IsRewardedValueInt) {
        rw::Settings::setInt(DB_Key, saturatingAdd(rw::Settings::getInt(DB_Key, 0), RewardedValueInt));
    } else {
        rw::Settings::setFloat(DB_Key, rw::Settings::getFloat(DB_Key, 0.f) + RewardedValueFloat);
    }
    rw::Settings::save();
    UpdateCoins();
}

// A float target is shown rounded to a whole number; an int read of its key would give 0.
void VelmoRewardedAdScript::UpdateCoins() {
    rw::GameObject* label = rw::GameObject::find(textObjName);
    rw::Text* text = label ? label->getComponent<rw::Text>() : nullptr;
    if (!text) return;
    if (IsRewardedValueInt) {
        text->setText(std::to_string(rw::Settings::getInt(DB_Key, 0)));
    } else {
        text->setText(rw::showWhole(rw::Settings::getFloat(DB_Key, 0.f)));
    }
}

void VelmoRewardedAdScript::OpenMenuScene(int levelIndex) { rw::SceneManager::loadScene(levelIndex); }
