#pragma once
// The end-of-run scorecard on the game-end panel: it takes the run's results from the HUD, pays the
// run's cash into the coin balance, records a new best distance, then counts its four lines up one
// after another (kills, cash, distance, best distance) and finally shows the new-best sticker, when
// earned, and the panel's buttons.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace rw {
class Text;
}

enum class scorecardstates { show_coins = 0, show_score = 1, show_distance = 2, show_bestdistance = 3, show_buttons = 4, None = 5 };

class GameEnd : public rw::Behaviour {
public:
    RW_COMPONENT(GameEnd)

    float startCoinsCount = 0.f;
    float TargetCoinsCount = 0.f;
    float startScoreCount = 0.f;
    float startBestDistanceCount = 0.f;
    float TargetScoreCount = 0.f;
    float TargetBestDistanceCount = 0.f;
    float startDistanceCount = 0.f;
    float TargetDistanceCount = 0.f;
    float toreachCoins = 0.f;
    float toreachScore = 0.f;
    float toreachBestDistance = 0.f;
    float toreachDistance = 0.f;
    float valueForScore = 0.f;
    float ValueForBestScore = 0.f;
    float valueForCoins = 0.f;
    float valueForDistance = 0.f;
    rw::Ref<rw::Text> finalDistance;
    rw::Ref<rw::Text> finalCoins;
    rw::Ref<rw::Text> finalScore;
    rw::Ref<rw::Text> bestDistance;
    rw::Ref<rw::GameObject> buttonGroup;
    rw::Ref<rw::GameObject> newSticker;
    scorecardstates presentstate = scorecardstates::show_coins;
    static inline rw::ClassField<rw::Event> showAds{rw::Event{}};
    bool isAchivedNewBest = false;

    void onEnable() override;
    void start() override;
    void update() override;

    void TotalCoins();
    void FinalScoreCount();
    void FinalDistance();
    void BestDistance();
    void ChangeCoinsCount(int newCoinCount);
    void ChangeScoreCount(int newScoreCount);
    void ChangeDistance(int newDistance);

private:
    void takeResults();

    bool resultsTaken_ = false;
};
