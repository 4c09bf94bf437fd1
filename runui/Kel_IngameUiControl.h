#pragma once
// The run's interface controller: it owns the run's counters (distance, kills, cash, nitrous),
// shows them every frame, keeps the health bar in step with the vehicle, runs the nitrous boost,
// handles every on-screen button of the run and the back key, and ends the run.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "runui/GPGDemo.h"

#include <string>

class Kel_IngameUiControl : public rw::Behaviour {
public:
    RW_COMPONENT(Kel_IngameUiControl)

    // A keyboard presses the HUD's buttons too: this key fires all four guns, that one the nitrous.
    static constexpr rw::Key kFireKey = rw::Key::Space;
    static constexpr rw::Key kNitrousKey = rw::Key::N;

    rw::Ref<GPGDemo> leaderBoardScript;
    rw::Ref<rw::GameObject> ResumeMenuParent;
    rw::Ref<rw::GameObject> GameEndMenuParent;
    rw::Ref<rw::GameObject> HudMenu;
    rw::Ref<rw::GameObject> settingPanel;
    int inGameKillsCount = 0;
    int inGameCashCount = 0;
    int inGameNitrousCount = 2;
    int ingamebestDistance = 0;
    int inGameDistance = 0;
    rw::Ref<rw::Text> cashCountText;
    rw::Ref<rw::Text> ZombiekillsText;
    rw::Ref<rw::Text> distanceCountText;
    rw::Ref<rw::Text> bestDistancecount;
    static inline rw::Ref<Kel_IngameUiControl> Static;
    bool isN2o = false;
    rw::Ref<rw::Text> nitrousCount_ForButtonMode;
    rw::Ref<rw::Text> nitrousCount_ForAccelarationMode;
    rw::Ref<rw::Image> playerhealthimage;
    bool doOnce = false;
    float distanceCount = 0.f;

    void onEnable() override;
    void start() override;
    void update() override;
    const rw::CallTable& calls() const override;

    void DecreasePlayerHealth();
    void GameEnd();
    void OnButtonClick(std::string ButtonName);
    void BestDistance();
    void bootupN2OSpeed();
    void DisableN2oSpeed();
    void lateActiveGameEndMenu();
    void Distance_IngameCount();
    void Kills_IngameCount();
    void Cash_IngameCount();
    void NitrousCount();
    void Multiplier_IngameCount();

private:
    void setNitrousChargesForVehicle();
    void setBackgroundMusicActive(bool on);
    void keyboardButtons();
    void backKey(bool over);
    void silenceForPanel();
    void restoreSound();
    bool soundSwitchOn() const;

    bool reportedNoRun_ = false; // a run scene without a run controller is said once
    bool runRecorded_ = false;   // the run's distance is on the local board
};
