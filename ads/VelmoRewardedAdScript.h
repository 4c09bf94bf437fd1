#pragma once
// The rewarded-video object's reward target: the settings key that rewards are added to, its label,
// the amounts, and the one-button switch every rewarded script reads. It also plays Velmo's
// rewarded videos, and counts any Velmo advert that plays to its end as one.
#include "platform/ads/VelmoSdk.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"

#include <string>

class VelmoRewardedAdScript : public rw::Behaviour {
public:
    RW_COMPONENT(VelmoRewardedAdScript)

    std::string DB_Key;
    std::string textObjName;
    bool IsRewardedValueInt = true;
    int RewardedValueInt = 0;
    float RewardedValueFloat = 0.f;
    bool isRewardedAdsOneButtonClick = false;
    static inline rw::ClassField<bool> isRewardedAdsOneButtonClickStatic{false};
    std::string gameId;
    std::string myPlacementId;

    void start() override;
    const rw::CallTable& calls() const override;

    void ShowRewardedAdVelmo();
    void UpdateCoins();
    void OpenMenuScene(int levelIndex);
    void OnVelmoAdsDidFinish(const std::string& placementId, rw::VelmoShowResult result);

    // Adds the configured amount to DB_Key after writing successText on label; a key the store no
    // longer holds (it was cleared while the video played) gets nothing.
    void grant(const std::string& label, const std::string& successText);

private:
    void registerVelmoListener();
};
