/*
 * Builds the two pieces the ad scenes have in common: an object carrying the reward settings and
 * one rewarded-video script per network, and the bar with the way back and the coin balance. The
 * object comes first, because the bar binds its back button to a script on it. The two are also
 * tied by coinLabel, which is stored as the text to update on one side and used as the label's
 * name on the other.
 */
#include "content/scenes/ads/AdScenes.h"
#include "content/scenes/ads/AdSettings.h"
#include "content/scenes/menu/MenuKit.h"

#include "ads/AdColonyRewardedAdScript.h"
#include "ads/AdmobRewardedAdScriptLegacy.h"
#include "ads/AppLovinRewardedAdScript.h"
#include "ads/ChartboostRewadedAdScript.h"
#include "ads/VelmoRewardedAdScript.h"
#include "frontend/BackToScene.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"
#include "state/Keys.h"

namespace content::adscenes {

namespace {
using rw::RectLayout;
constexpr const char* kMenuScene = "MainMenu";
// BackToScene takes the menu by name while the bar's button passes this text, so a change of menu
// scene touches both constants.
constexpr const char* kMenuIndex = "1";
} // namespace

rw::GameObject* rewardedVideoObject(bool oneButton, const std::string& coinLabel) {
    using namespace adsettings;
    rw::GameObject* object = rw::GameObject::create("RewardedVideo");
    // Holds the reward settings besides its own network's identifiers. The top bar and the rewards
    // scene fetch it by type, so it must stay on this object.
    auto* target = object->addComponent<VelmoRewardedAdScript>();
    target->DB_Key = Keys::TotalCoins;
    target->textObjName = coinLabel;
    target->IsRewardedValueInt = true;
    target->RewardedValueInt = kRewardCoins;
    target->isRewardedAdsOneButtonClick = oneButton;
    target->gameId = kVelmoGameId;
    target->myPlacementId = kVelmoRewardedPlacement;
    object->addComponent<AdmobRewardedAdScriptLegacy>()->AdmobRewardedAdID = kAdmobRewarded;
    object->addComponent<AppLovinRewardedAdScript>()->adUnitId = kAppLovinRewarded;
    object->addComponent<ChartboostRewadedAdScript>();
    auto* adColony = object->addComponent<AdColonyRewardedAdScript>();
    adColony->AdColonyAppID = kAdColonyAppId;
    adColony->AdColonyRewardedZoneID = kAdColonyRewardedZone;
    object->addComponent<BackToScene>()->sceneName = kMenuScene;
    return object;
}

void topBar(rw::GameObject* canvas, rw::GameObject* rewarded, const std::string& coinLabel) {
    using namespace menu;
    // Anchored to both top corners with a width of 0, so it stretches with the canvas and hangs
    // down by kTopBarHeight.
    rw::GameObject* bar = rw::ui::makePanel(
        canvas, "TopBar", RectLayout{{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, kTopBarHeight}}, colours::kBar);
    button(bar, "BackButton", "<  MENU", RectLayout::pinned({0.f, 0.5f}, {200.f, 76.f}, {14.f, 0.f}), nullptr, "",
           ButtonStyle::Secondary, 30.f)
        ->bind(rewarded->getComponent<VelmoRewardedAdScript>(), "OpenMenuScene", kMenuIndex);
    // The right end of the bar, as in the menu: a banner sits in the middle of the top edge.
    rw::GameObject* coins = rw::ui::makePanel(bar, "CoinDisplay", RectLayout::pinned({1.f, 0.5f}, {260.f, 80.f}, {-10.f, 0.f}));
    picture(coins, "CoinIcon", "coin", RectLayout::pinned({0.f, 0.5f}, {46.f, 46.f}, {0.f, 0.f}), colours::kCoin);
    // Starts 10 units after the 46-wide icon; the "0" is a placeholder until the balance is
    // written.
    rw::Text* balance = label(coins, coinLabel, "0", RectLayout::pinned({0.f, 0.5f}, {200.f, 60.f}, {56.f, 0.f}), 34.f,
                              rw::TextAlign::Left, colours::kCoin);
    balance->bold = true;
}

} // namespace content::adscenes
