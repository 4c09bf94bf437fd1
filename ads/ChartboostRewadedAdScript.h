#pragma once
// Chartboost's rewarded videos on the rewarded-video object: one kept in the SDK's cache, and the
// answer to the SDK's "may this video be shown?".
#include "platform/ads/AdSdks.h"
#include "platform/core/Behaviour.h"

#include <functional>
#include <vector>

class ChartboostRewadedAdScript : public rw::Behaviour {
public:
    RW_COMPONENT(ChartboostRewadedAdScript)

    bool showRewardedVideo = true;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    const rw::CallTable& calls() const override;

    void ShowChartboostRewardedVedio();

private:
    void cacheRewardedVideo();
    void unsubscribe();
    // Subscribes to one of the SDK's notifications and remembers how to hand the token back.
    template <class Signal, class Handler>
    void listen(Signal rw::ChartboostSdk::*signal, Handler handler) {
        rw::AdSubscription token = (rw::AdSdks::chartboost().*signal).subscribe(*this, std::move(handler));
        unsubscribers_.push_back([signal, token]() mutable { (rw::AdSdks::chartboost().*signal).unsubscribe(token); });
    }
    std::vector<std::function<void()>> unsubscribers_;
};
