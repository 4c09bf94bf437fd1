#include "runui/GameEnd.h"

#include "platform/app/Format.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "runui/Kel_IngameUiControl.h"
#include "state/Keys.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

constexpr float kCountUpShare = 0.1f; // of the remaining gap, per rendered frame
const char* const kMetres = "  M";

void setText(const rw::Ref<rw::Text>& label, const std::string& text) {
    if (rw::Text* t = label.get()) t->setText(text);
}

void setShown(const rw::Ref<rw::GameObject>& g, bool on) {
    if (rw::GameObject* o = g.get()) o->setActive(on);
}

// One step of a line's count-up; true once the line shows its exact target.
bool countUp(float& shown, float target, const rw::Ref<rw::Text>& label, const char* unit) {
    const float next = shown + (target - shown) * kCountUpShare;
    // Past about eight million a tenth of the last few units no longer moves a float, and the line
    // would stop one short of its target for ever, keeping the buttons hidden.
    shown = next == shown ? target : next;
    setText(label, rw::showWhole(shown) + unit);
    return static_cast<double>(rw::roundHalfEven(shown)) == static_cast<double>(target);
}

} // namespace

// The HUD stores a new record in the same call that shows this panel, and a newly shown behaviour
// starts only at the next frame. Taking the results as the panel is shown compares the run with
// the record as it stood before the run ended, so a record run gets its sticker.
void GameEnd::onEnable() {
    if (!resultsTaken_ && Kel_IngameUiControl::Static) takeResults();
}

void GameEnd::start() {
    if (!resultsTaken_) takeResults();
    presentstate = scorecardstates::show_coins;
    setShown(buttonGroup, false);
    setShown(newSticker, false);
}

void GameEnd::takeResults() {
    resultsTaken_ = true;
    TotalCoins();
    FinalScoreCount();
    FinalDistance();
    BestDistance();
}

void GameEnd::TotalCoins() {
    const Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get();
    toreachCoins = TargetCoinsCount = hud ? static_cast<float>(hud->inGameKillsCount) : 0.f;
}

void GameEnd::FinalScoreCount() {
    const Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get();
    const int cash = hud ? hud->inGameCashCount : 0;
    toreachScore = TargetScoreCount = static_cast<float>(cash);
    // A balance near the top of the int range stays at the top instead of wrapping to a debt.
    const long long paid = static_cast<long long>(rw::Settings::getInt(Keys::TotalCoins, 0)) + cash;
    rw::Settings::setInt(Keys::TotalCoins, static_cast<int>(std::clamp<long long>(paid, INT_MIN, INT_MAX)));
}

void GameEnd::FinalDistance() {
    const Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get();
    toreachDistance = TargetDistanceCount = hud ? static_cast<float>(hud->inGameDistance) : 0.f;
}

void GameEnd::BestDistance() {
    const float stored = rw::Settings::getFloat(Keys::BestDistance, 0.f);
    toreachBestDistance = static_cast<float>(rw::roundHalfEven(stored));
    const Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get();
    const int run = hud ? hud->inGameDistance : 0;
    if (stored < static_cast<float>(run)) {
        isAchivedNewBest = true;
        toreachBestDistance = TargetBestDistanceCount = static_cast<float>(run);
        rw::Settings::setFloat(Keys::BestDistance, static_cast<float>(run));
    }
}

void GameEnd::update() {
    switch (presentstate) {
    case scorecardstates::show_coins:
        if (countUp(valueForCoins, toreachCoins, finalCoins, "")) presentstate = scorecardstates::show_score;
        break;
    case scorecardstates::show_score:
        if (countUp(valueForScore, toreachScore, finalScore, "")) presentstate = scorecardstates::show_distance;
        break;
    case scorecardstates::show_distance:
        if (countUp(valueForDistance, toreachDistance, finalDistance, kMetres))
            presentstate = scorecardstates::show_bestdistance;
        break;
    case scorecardstates::show_bestdistance:
        if (countUp(ValueForBestScore, toreachBestDistance, bestDistance, kMetres))
            presentstate = scorecardstates::show_buttons;
        break;
    case scorecardstates::show_buttons:
        if (isAchivedNewBest) setShown(newSticker, true);
        setShown(buttonGroup, true);
        if (showAds->hasHandlers()) showAds->raise("", rw::EventArgs{});
        presentstate = scorecardstates::None;
        break;
    case scorecardstates::None:
        break;
    }
}

void GameEnd::ChangeCoinsCount(int newCoinCount) { setText(finalCoins, std::to_string(newCoinCount)); }
void GameEnd::ChangeScoreCount(int newScoreCount) { setText(finalScore, std::to_string(newScoreCount)); }
void GameEnd::ChangeDistance(int newDistance) { setText(finalDistance, std::to_string(newDistance)); }
