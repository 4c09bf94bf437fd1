// Scene 2: free coins for a rewarded video. One button tries the five networks in turn and the
// outcome shows under it; a finished video pays into the wallet.
#include "content/scenes/Scenes.h"
#include "content/scenes/ads/AdScenes.h"
#include "content/scenes/ads/AdSettings.h"
#include "content/scenes/menu/MenuKit.h"
#include "content/visuals/Sprites.h"

#include "ads/RewardedStatus.h"
#include "ads/VelmoRewardedAdScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiBuild.h"

#include <string>

namespace content {

namespace {
using rw::RectLayout;
using namespace menu;
// Given to both the rewarded-video object and the top bar, which must agree on it for the balance
// to update.
constexpr const char* kCoinLabel = "RewardCoinsText";
} // namespace

void buildRewardsScene(rw::Scene&) {
    buildSoundManager();
    rw::GameObject* canvas = rw::ui::makeCanvas("RewardsCanvas");
    rw::GameObject* backdrop = rw::ui::makePanel(canvas, "Backdrop", RectLayout::fill(), glm::vec4(0.16f, 0.07f, 0.05f, 1.f));
    visuals::dressBackdrop(*backdrop, "backdropMenu");
    // True selects one-button mode. It comes before the top bar and the watch button because both
    // bind to a script on this object.
    rw::GameObject* rewarded = adscenes::rewardedVideoObject(true, kCoinLabel);
    adscenes::topBar(canvas, rewarded, kCoinLabel);

    rw::GameObject* screenPanel = screen(canvas, "Rewards", "FREE COINS", true);
    rw::GameObject* box = card(screenPanel, "Card", RectLayout::centred({760.f, 400.f}, {0.f, -10.f}));
    picture(box, "Coin", "coin", RectLayout::pinned({0.5f, 1.f}, {96.f, 96.f}, {0.f, -30.f}), colours::kCoin);
    // The amount comes from the constant that rewardedVideoObject pays out, so offer and payment
    // change together; with 50 it reads "earn 50 coins."
    label(box, "Offer", "Watch a video to the end: earn " + std::to_string(adsettings::kRewardCoins) + " coins.",
          RectLayout::pinned({0.5f, 1.f}, {700.f, 60.f}, {0.f, -132.f}), 32.f);
    // The target is one network's script, but the mode set above makes this single press go
    // through the networks in turn.
    button(box, "WatchVideo", "WATCH A VIDEO", RectLayout::pinned({0.5f, 0.f}, {440.f, 104.f}, {0.f, 74.f}),
           rewarded->getComponent<VelmoRewardedAdScript>(), "ShowRewardedAdVelmo", ButtonStyle::Primary, 42.f);
    // Empty until there is an outcome. It fills 16 to 66 from the card's bottom, under the button
    // that starts at 74.
    label(box, ads::kOneButtonLabel, "", RectLayout::pinned({0.5f, 0.f}, {680.f, 50.f}, {0.f, 16.f}), 28.f,
          rw::TextAlign::Centre, colours::kHeading);
}

} // namespace content
