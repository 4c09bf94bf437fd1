/*
 * Runs the HUD of a run: its counters, buttons, nitrous boost and the change to the end panel.
 * update refreshes the counters until the run's isgameOver flag is set, and keeps serving the keys
 * after that. Screen buttons, keyboard and most back key actions meet in OnButtonClick, which
 * picks the action by name. GameEnd sets doOnce and freezes the run, and half a second later
 * lateActiveGameEndMenu shows the results and has BestDistance record them.
 */
#include "runui/Kel_IngameUiControl.h"

#include "ads/AdCallGuard.h"
#include "frontend/GameSettings.h"
#include "frontend/SoundController.h"
#include "platform/ads/BannerSafeArea.h"
#include "platform/app/Format.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "run/CameraFieldOfViewChange.h"
#include "run/GameController.h"
#include "run/carMuzzleFlash.h"
#include "run/carParticleController.h"
#include "run/playerCarControl.h"
#include "runui/BestRuns.h"
#include "state/Keys.h"

#include <charconv>
#include <climits>

namespace {
constexpr int kVehicles = 8; // vehicles 0..7 have a nitrous level and count distance
constexpr int kNitrousBonus[kVehicles] = {1, 1, 2, 2, 3, 3, 4, 4};
// A health of 1 lasts about 2000 hits, and the vehicle's alarm starts after about 1700, below
// 0.15.
constexpr float kHealthPerHit = 0.0005f;
constexpr float kBoostSpeed = 1.5f;
constexpr float kBoostFieldOfView = 90.f;
constexpr float kBoostSeconds = 5.f;
constexpr float kGameEndPanelDelay = 0.5f;
constexpr int kMainMenuBuildIndex = 1;
// The space at the end of the last name is part of it: OnButtonClick compares with the same
// spelling, so both have to change together.
const char* const kGunButtons[] = {"Topleft", "BottomLeft", "TopRight", "BottomRight "};

void setShown(const rw::Ref<rw::GameObject>& panel, bool on) {
    if (rw::GameObject* p = panel.get()) p->setActive(on);
}

void setText(const rw::Ref<rw::Text>& label, std::string text) {
    if (rw::Text* t = label.get()) t->setText(std::move(text));
}

// A float as the player sees it by default: shortest form, so a whole number shows no decimals.
std::string showFloat(float v) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the range it returns. The
    // shortest form of a float fits easily in 32 characters.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void clickSound() {
    if (SoundController* s = SoundController::Static.get()) s->PlayClickSound();
}

// The scene's listener, as the sound manager mutes it; null without one.
rw::AudioListener* listener() {
    SoundController* s = SoundController::Static.get();
    return s ? s->thisListner.get() : nullptr;
}

// Mutes or unmutes through the sound manager's own toggle, so the two never disagree.
void setHeard(bool on) {
    rw::AudioListener* l = listener();
    // ToggleMute flips the state, so it is called only when the listener differs from what is
    // wanted; asking twice for the same state changes nothing. A non-null listener also means that
    // Static is set.
    if (l && l->enabled() != on) SoundController::Static->ToggleMute();
}

void setBoosterVolume(float v) {
    if (SoundController* s = SoundController::Static.get()) {
        if (rw::AudioSource* b = s->Booster.get()) b->setVolume(v);
    }
}

void setCameraTarget(bool boosting) {
    if (CameraFieldOfViewChange* c = CameraFieldOfViewChange::Static.get()) {
        // Ending a boost goes back to the camera's own currentFOV rather than to a fixed number.
        c->targetFiledOfViewValue = boosting ? kBoostFieldOfView : c->currentFOV;
    }
}

// Each fire button fires one gun and flashes its muzzle; a vehicle without guns or flashes stays quiet.
void fire(void (playerCarControl::*shot)(), void (carMuzzleFlash::*flash)()) {
    if (playerCarControl* car = playerCarControl::Static.get()) (car->*shot)();
    if (carMuzzleFlash* f = carMuzzleFlash::Static.get()) (f->*flash)();
}

void nitrousEffect(bool on) {
    if (carParticleController* p = carParticleController::Static.get()) p->SwithchNitrousEffect(on);
}
} // namespace

void Kel_IngameUiControl::onEnable() {
    setShown(HudMenu, false);
    // A banner on screen takes its strip from the HUD rather than covering its buttons.
    if (rw::GameObject* hud = HudMenu.get(); hud && !hud->getComponent<rw::BannerSafeArea>())
        hud->addComponent<rw::BannerSafeArea>();
}

void Kel_IngameUiControl::start() {
    Static = this;
    setNitrousChargesForVehicle();
    // The run is not over yet, so this call serves to put the stored best on its label.
    BestDistance();
}

void Kel_IngameUiControl::update() {
    GameController* run = GameController::Static.get();
    if (!run && !reportedNoRun_) {
        reportedNoRun_ = true;
        rw::Log::info("Kel_IngameUiControl finds no GameController; the run's distance does not count.");
    }
    // Without a GameController the run counts as not over, so the labels keep refreshing, though
    // Distance_IngameCount returns early.
    const bool over = run && run->isgameOver;
    if (!over) {
        Distance_IngameCount();
        Kills_IngameCount();
        Cash_IngameCount();
        NitrousCount();
    }
    keyboardButtons();
    // Outside the test above, because the back key still has to lead to the main menu after the
    // run ends.
    if (rw::Input::backKeyUp()) backKey(over);
}

// Only while the HUD, and so its buttons, can be seen: not in the opening, a panel or after the end.
void Kel_IngameUiControl::keyboardButtons() {
    if (!HudMenu || !HudMenu->activeInHierarchy()) return;
    if (rw::Input::getKeyDown(kFireKey)) {
        // One key press fires the four guns together, through the same path as their buttons.
        for (const char* gun : kGunButtons) OnButtonClick(gun);
    }
    if (rw::Input::getKeyDown(kNitrousKey)) OnButtonClick("N20");
}

// The first match wins. The open board comes first, so the key closes it before it can leave a
// finished run or resume a paused one.
void Kel_IngameUiControl::backKey(bool over) {
    if (GPGDemo* board = leaderBoardScript.get(); board && board->showing()) {
        board->OnCloseLeaderBoard(); // back to the pause panel it was opened from
    } else if (over) {
        rw::SceneManager::loadSceneAsync(kMainMenuBuildIndex);
    } else if (ResumeMenuParent && ResumeMenuParent->activeInHierarchy()) {
        OnButtonClick("Resume");
    } else if (HudMenu && HudMenu->activeInHierarchy()) {
        OnButtonClick("Pause");
    }
}

// The pause and settings panels hold the game silent; leaving them brings back what the settings
// panel's sound switch asks for. Blind flips would turn a switched-off game loud while paused.
void Kel_IngameUiControl::silenceForPanel() { setHeard(false); }

void Kel_IngameUiControl::restoreSound() { setHeard(soundSwitchOn()); }

// A missing panel, GameSettings or switch counts as on, so leaving a panel does not keep the game
// silent for want of a setting.
bool Kel_IngameUiControl::soundSwitchOn() const {
    const rw::GameObject* panel = settingPanel.get();
    const GameSettings* settings = panel ? panel->getComponentInChildren<GameSettings>(true) : nullptr;
    const rw::Toggle* sound = settings ? settings->togleSound.get() : nullptr;
    return !sound || sound->isOn();
}

const rw::CallTable& Kel_IngameUiControl::calls() const {
    // invoke finds its target by these names. DisableN2oSpeed and lateActiveGameEndMenu are called
    // that way in this class, so their strings have to stay the same in both places.
    static const rw::CallTable table = rw::CallTable()
                                           .on("OnButtonClick", &Kel_IngameUiControl::OnButtonClick)
                                           .on("DecreasePlayerHealth", &Kel_IngameUiControl::DecreasePlayerHealth)
                                           .on("GameEnd", &Kel_IngameUiControl::GameEnd)
                                           .on("BestDistance", &Kel_IngameUiControl::BestDistance)
                                           .on("bootupN2OSpeed", &Kel_IngameUiControl::bootupN2OSpeed)
                                           .on("DisableN2oSpeed", &Kel_IngameUiControl::DisableN2oSpeed)
                                           .on("lateActiveGameEndMenu", &Kel_IngameUiControl::lateActiveGameEndMenu)
                                           .on("Distance_IngameCount", &Kel_IngameUiControl::Distance_IngameCount)
                                           .on("Kills_IngameCount", &Kel_IngameUiControl::Kills_IngameCount)
                                           .on("Cash_IngameCount", &Kel_IngameUiControl::Cash_IngameCount)
                                           .on("NitrousCount", &Kel_IngameUiControl::NitrousCount)
                                           .on("Multiplier_IngameCount", &Kel_IngameUiControl::Multiplier_IngameCount);
    return table;
}

void Kel_IngameUiControl::setNitrousChargesForVehicle() {
    const int vehicle = rw::Settings::getInt(Keys::VehicleIndex, 0);
    if (vehicle < 0 || vehicle >= kVehicles) return; // keeps the constructed 2
    // Vehicles count from 0 but their keys from 1, so vehicle 0 reads Nitrous(1).
    const std::string key = Keys::Nitrous(vehicle + 1);
    int level = rw::Settings::getInt(key, 0);
    // Only a damaged store holds a negative level; counted as is it would give a negative charge
    // count that never reaches 0, which is a boost on every press.
    if (level < 0) {
        rw::Log::info(key + " holds " + std::to_string(level) + ", below zero; this run counts it as 0.");
        level = 0;
    }
    // Vehicle 5 at level 2 starts with 2 + 3 = 5 charges. The comparison is made by subtraction
    // because adding first could overflow an int.
    inGameNitrousCount = level > INT_MAX - kNitrousBonus[vehicle] ? INT_MAX : level + kNitrousBonus[vehicle];
}

void Kel_IngameUiControl::DecreasePlayerHealth() {
    playerCarControl* car = playerCarControl::Static.get();
    if (!car) return;
    // Nothing ends the run here: the vehicle's own moveStep sees health at or below 0 on a later
    // physics step and starts the death sequence.
    car->health -= kHealthPerHit;
    if (rw::Image* bar = playerhealthimage.get()) bar->setFillAmount(car->health);
}

void Kel_IngameUiControl::GameEnd() {
    // A second call would schedule another end panel, so only the first gets through.
    if (doOnce) return;
    invoke("lateActiveGameEndMenu", kGameEndPanelDelay);
    doOnce = true;
    // Ends a boost still running. Its timer may fire later as well, which does no more than set
    // the same values again.
    DisableN2oSpeed();
    // Stops the counters in update, so the distance recorded half a second later is the one
    // reached here.
    if (GameController* run = GameController::Static.get()) run->isgameOver = true;
    setShown(HudMenu, false);
    if (SoundController* s = SoundController::Static.get()) {
        if (rw::AudioSource* bg = s->bgSound.get()) bg->setEnabled(false);
    }
}

// Switches the music's whole object, whereas GameEnd disables the audio source on it; the two
// switches are separate.
void Kel_IngameUiControl::setBackgroundMusicActive(bool on) {
    if (SoundController* s = SoundController::Static.get()) {
        if (rw::AudioSource* bg = s->bgSound.get()) bg->gameObject().setActive(on);
    }
}

// Names have to match exactly, including case; an unknown name does nothing.
void Kel_IngameUiControl::OnButtonClick(std::string ButtonName) {
    if (ButtonName == "Topleft") {
        fire(&playerCarControl::Bulletegenerateinposition1, &carMuzzleFlash::flashPositionfrontLeft);
    } else if (ButtonName == "BottomLeft") {
        fire(&playerCarControl::Bulletegenerateinposition2, &carMuzzleFlash::flashPositionbackLeft);
    } else if (ButtonName == "TopRight") {
        fire(&playerCarControl::Bulletegenerateinposition3, &carMuzzleFlash::flashPositionFrontRight);
    } else if (ButtonName == "BottomRight ") {
        fire(&playerCarControl::Bulletegenerateinposition4, &carMuzzleFlash::flashPositionbackRight);
    } else if (ButtonName == "N20") {
        // A press during a boost spends no further charge.
        if (!isN2o) bootupN2OSpeed();
        invoke("DisableN2oSpeed", kBoostSeconds);
    } else if (ButtonName == "Pause") {
        rw::Log::info("Pressed");
        // Stays at 0 until Resume or PlayAgain sets it back to 1.
        rw::Time::setTimeScale(0.f);
        setShown(HudMenu, false);
        setShown(ResumeMenuParent, true);
        setBackgroundMusicActive(false);
        clickSound();
        silenceForPanel();
        requestInterstitial();
    } else if (ButtonName == "Setting") {
        rw::Log::info("Pressed");
        rw::Time::setTimeScale(0.f);
        setShown(HudMenu, false);
        setShown(settingPanel, true);
        setBackgroundMusicActive(false);
        clickSound();
        silenceForPanel();
    } else if (ButtonName == "Resume") {
        rw::Time::setTimeScale(1.f);
        setShown(ResumeMenuParent, false);
        setShown(HudMenu, true);
        // Resume serves both panels, so it hides each of them without asking which was open.
        setShown(settingPanel, false);
        // Follows the settings switch, so a game whose sound is switched off stays silent after a
        // pause.
        restoreSound();
        setBackgroundMusicActive(true);
        clickSound();
    } else if (ButtonName == "Home") {
        setShown(ResumeMenuParent, false);
        clickSound();
        rw::SceneManager::loadSceneAsync("MainMenu");
        requestInterstitial();
    } else if (ButtonName == "PlayAgain") {
        // A restart from the pause panel arrives with the time scale at 0, and the new run would
        // stand still without this.
        rw::Time::setTimeScale(1.f);
        clickSound();
        if (rw::Scene* scene = gameObject().scene()) rw::SceneManager::loadScene(scene->name());
    } else if (ButtonName == "FbLike") {
        // Whatever its name suggests, this button opens the local leaderboard.
        if (GPGDemo* board = leaderBoardScript.get()) board->OnShowLeaderBoard();
        clickSound();
    } else if (ButtonName == "TestEndScreen") {
        // Skips GameEnd, so unless the run has already ended, doOnce is unset and nothing goes on
        // the local board.
        lateActiveGameEndMenu();
    }
}

void Kel_IngameUiControl::BestDistance() {
    const float stored = rw::Settings::getFloat(Keys::BestDistance, 0.f);
    // Strictly less, so equalling the record does not count as a new one.
    if (stored < static_cast<float>(inGameDistance)) {
        ingamebestDistance = inGameDistance;
        rw::Settings::setFloat(Keys::BestDistance, static_cast<float>(inGameDistance));
    }
    // Once the run is over its distance goes on the local board, whether or not it is a record.
    if (doOnce && !runRecorded_) {
        // BestDistance can be called by name as well, and the flag keeps a run from taking two
        // places on the board.
        runRecorded_ = true;
        BestRuns::record(inGameDistance);
    }
    // Read again, so the label shows a record stored just above.
    const float best = rw::Settings::getFloat(Keys::BestDistance, 0.f);
    setText(bestDistancecount, showFloat(best));
    if (GPGDemo* board = leaderBoardScript.get()) board->OnAddScoreToLeaderBorad(static_cast<long>(rw::roundHalfEven(best)));
}

void Kel_IngameUiControl::bootupN2OSpeed() {
    // The test is for exactly 0, which relies on setNitrousChargesForVehicle never producing a
    // negative count.
    if (inGameNitrousCount == 0) return;
    // The vehicle's moveStep multiplies its forward speed and wheel spin by this, so 20 becomes
    // 30; the sideways speed is unaffected.
    playerCarControl::isDoubleSpeed = kBoostSpeed;
    isN2o = true;
    inGameNitrousCount -= 1;
    setBoosterVolume(1.f);
    if (playerCarControl* car = playerCarControl::Static.get()) car->NitroAnimTrigger();
    nitrousEffect(true);
    setCameraTarget(true);
}

// Undoes each lasting effect of bootupN2OSpeed, but does not give the charge back. It may run with
// no boost on, as GameEnd does.
void Kel_IngameUiControl::DisableN2oSpeed() {
    playerCarControl::isDoubleSpeed = 1.f;
    isN2o = false;
    setBoosterVolume(0.f);
    nitrousEffect(false);
    setCameraTarget(false);
}

void Kel_IngameUiControl::lateActiveGameEndMenu() {
    // The panel goes up before BestDistance stores a record, because GameEnd compares the run with
    // the old one as it is enabled.
    setShown(GameEndMenuParent, true);
    BestDistance();
    requestInterstitial();
}

void Kel_IngameUiControl::Distance_IngameCount() {
    GameController* run = GameController::Static.get();
    if (!run || !run->isGameStarted) return;
    const int vehicle = rw::Settings::getInt(Keys::VehicleIndex, 0);
    // Distance comes from time and vehicle, not from the road covered: vehicle 2 gains 3 m a
    // second, so 10 s give 30 m. An index outside 0 to 7 adds nothing.
    if (vehicle >= 0 && vehicle < kVehicles) distanceCount += rw::Time::deltaTime() * static_cast<float>(vehicle + 1);
    // The fraction stays in distanceCount, so short frames are not lost to rounding. Halves go to
    // the even number: 2.5 shows as 2.
    inGameDistance = static_cast<int>(rw::roundHalfEven(distanceCount));
    setText(distanceCountText, std::to_string(inGameDistance) + " m");
}

// The scorecard takes this same count for its first line, under the name of coins.
void Kel_IngameUiControl::Kills_IngameCount() { setText(ZombiekillsText, std::to_string(inGameKillsCount)); }

// At the end of the run the scorecard pays this amount into the stored coin balance.
void Kel_IngameUiControl::Cash_IngameCount() { setText(cashCountText, std::to_string(inGameCashCount)); }

// Both labels get the same number, so it is right whichever of them is on screen.
void Kel_IngameUiControl::NitrousCount() {
    setText(nitrousCount_ForButtonMode, std::to_string(inGameNitrousCount));
    setText(nitrousCount_ForAccelarationMode, std::to_string(inGameNitrousCount));
}

void Kel_IngameUiControl::Multiplier_IngameCount() {}
