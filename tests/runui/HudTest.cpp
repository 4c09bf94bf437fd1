/*
 * Plays the run scene headlessly and checks what the HUD's controller does to counters, panels,
 * time, sound and the stored records. A test writes its settings, opens the run, presses buttons
 * or calls the controller directly, advances simulated time with frames or seconds, then reads
 * labels, settings and shared statics back. Vehicle and nitrous level have to be stored before the
 * run opens, because the charges are already counted when openRun returns. Tests that loop over
 * launches reset the engine and repeat SetUp for each row, so settings from one row cannot colour
 * the next.
 */
#include "RunSceneFixture.h"

#include "frontend/SoundController.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"

#include <climits>
#include <cmath>
#include <optional>

namespace rw::test {
namespace {

// Opening the scene alone leaves the HUD hidden and the distance at zero, so most tests here start
// from startedRun, and those about the waiting state use openRun directly.
class Hud : public RunScene {
protected:
    // The run as the starter begins it, without waiting out the opening.
    Kel_IngameUiControl* startedRun() {
        // The flag lets the distance count, and activating HudMenu shows the panel. No frame runs
        // in between, so a test starts with its distance still at zero.
        Kel_IngameUiControl* ui = openRun();
        run()->isGameStarted = true;
        ui->HudMenu->setActive(true);
        return ui;
    }
};

// The charges are the stored level, with negatives taken as 0, plus a bonus that depends on the
// vehicle, capped at INT_MAX. Vehicle 3 at level 2 gives 4, so its bonus is 2; vehicle 5 at level
// -7 gives 3, which is the bonus alone.
TEST_F(Hud, NitrousChargesAreTheBoughtLevelPlusTheVehicleBonus) {
    struct Case {
        std::optional<int> vehicle;
        int level;
        int charges;
    };
    // Indices 9 and -1 lie outside the eight vehicles 0 to 7 and get 2 charges. With no index
    // stored at all the run opens with 1, the same as vehicle 0.
    const Case cases[] = {
        {std::nullopt, 0, 1}, {3, 2, 4}, {7, 4, 8}, {4, 0, 3}, {9, 3, 2}, {-1, 3, 2},
        {5, -7, 3},             // a damaged store's negative level counts as none
        {6, INT_MAX - 1, INT_MAX}, // and a huge one stops at the top instead of wrapping
    };
    for (const Case& c : cases) {
        resetEngine();
        SetUp();
        if (c.vehicle) Settings::setInt(Keys::VehicleIndex, *c.vehicle);
        // The level's key counts from one while the index counts from zero, so vehicle 3 reads
        // Nitrous(4). For 9 and -1 nothing is written, and the 3 in those rows never reaches the
        // store.
        if (c.vehicle && *c.vehicle >= 0 && *c.vehicle < 8) Settings::setInt(Keys::Nitrous(*c.vehicle + 1), c.level);
        Kel_IngameUiControl* ui = openRun();
        // -100 marks the row without a stored vehicle, keeping it apart from the real -1 row in a
        // failure message.
        SCOPED_TRACE(c.vehicle ? *c.vehicle : -100);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->inGameNitrousCount, c.charges);
        // The count is ready as soon as the run opens, but its label is only checked after a frame
        // has passed.
        frames(1, kDt);
        EXPECT_EQ(ui->nitrousCount_ForAccelarationMode->text(), std::to_string(c.charges));
    }
}

// A second before the start must add nothing, and a second after it adds exactly the vehicle's
// rate. The frame that refreshes the labels adds a little more distance, which rounding hides, so
// the text still reads 8 m. The nitrous count of 4 is vehicle 7's bonus with no level stored.
TEST_F(Hud, HudHidesItselfAndCountersWaitForTheRunToStart) {
    Settings::setInt(Keys::VehicleIndex, 7);
    Kel_IngameUiControl* ui = openRun();
    EXPECT_FALSE(shown("HudMenu"));
    EXPECT_EQ(ui->HudMenu->activeSelf(), false);
    seconds(1.0);
    EXPECT_EQ(ui->distanceCount, 0.f);
    run()->isGameStarted = true;
    seconds(1.0);
    EXPECT_FLOAT_EQ(ui->distanceCount, 8.f); // vehicle 7 counts 8 m a second
    ui->inGameKillsCount = 7;
    ui->inGameCashCount = 45;
    ui->HudMenu->setActive(true);
    frames(1, kDt);
    EXPECT_EQ(text("DistanceText"), "8 m");
    EXPECT_EQ(text("KillsText"), "7");
    EXPECT_EQ(text("CashText"), "45");
    EXPECT_EQ(ui->nitrousCount_ForButtonMode->text(), "4"); // both layouts' counts, shown or not
    EXPECT_EQ(text("NitrousCountTilt"), "4");
}

TEST_F(Hud, DistanceRoundsHalfToEvenAndIgnoresUnknownVehicles) {
    Kel_IngameUiControl* ui = startedRun();
    Time::setTimeScale(0.f); // frames pass, no distance does
    // Rounding halves upwards would turn 2.5 into 3; half to even gives 2, while 3.5 goes to 4.
    // The count itself must keep its fraction, since rounding belongs to the label only.
    for (auto [count, shownText] : {std::pair{2.5f, "2 m"}, std::pair{3.5f, "4 m"}, std::pair{4.49f, "4 m"}}) {
        ui->distanceCount = count;
        frames(1, kDt);
        EXPECT_EQ(text("DistanceText"), shownText);
        EXPECT_EQ(ui->distanceCount, count);
    }
    Time::setTimeScale(1.f);
    // The index changes while the run is going and time moves again, so the distance stands still
    // only if the vehicle is looked up during play and an unknown one adds nothing.
    Settings::setInt(Keys::VehicleIndex, 9);
    seconds(1.0);
    EXPECT_EQ(ui->distanceCount, 4.49f);
}

// Four steps of 0.0005 take the health from 1 to 0.998. No frame runs before the bar is read, so
// DecreasePlayerHealth has to update the fill itself.
TEST_F(Hud, HealthFallsByAFixedStepAndTheBarFollows) {
    Kel_IngameUiControl* ui = startedRun();
    for (int i = 0; i < 4; ++i) ui->DecreasePlayerHealth();
    EXPECT_FLOAT_EQ(car()->health, 1.f - 4 * 0.0005f);
    EXPECT_FLOAT_EQ(ui->playerhealthimage->fillAmount(), car()->health);
}

// A boost shows in five places that must switch together: the flag, the speed factor, the charge
// count, the booster's volume and the camera's target field of view.
TEST_F(Hud, NitrousBoostUsesOneChargeAndEndsFiveSecondsAfterThePressThatStartedIt) {
    Settings::setInt(Keys::VehicleIndex, 0); // one charge
    Kel_IngameUiControl* ui = startedRun();
    ASSERT_EQ(ui->inGameNitrousCount, 1);
    press("N20");
    EXPECT_TRUE(ui->isN2o);
    EXPECT_EQ(static_cast<float>(playerCarControl::isDoubleSpeed), 1.5f);
    EXPECT_EQ(ui->inGameNitrousCount, 0);
    EXPECT_EQ(sound()->Booster->volume(), 1.f);
    EXPECT_EQ(CameraFieldOfViewChange::Static->targetFiledOfViewValue, 90.f);

    seconds(2.0);
    press("N20"); // during the boost: no charge, and the first switch-off still comes first
    EXPECT_EQ(ui->inGameNitrousCount, 0);
    // This brings the clock to 4.97 seconds after the first press, and the next step to 5.02. Had
    // the second press restarted the five seconds, the boost would last until 7.
    seconds(2.97);
    EXPECT_TRUE(ui->isN2o);
    seconds(0.05);
    EXPECT_FALSE(ui->isN2o);
    EXPECT_EQ(static_cast<float>(playerCarControl::isDoubleSpeed), 1.f);
    EXPECT_EQ(sound()->Booster->volume(), 0.f);
    EXPECT_EQ(CameraFieldOfViewChange::Static->targetFiledOfViewValue, 60.f);

    press("N20"); // nothing left: no boost, yet a switch-off is scheduled all the same
    EXPECT_FALSE(ui->isN2o);
    EXPECT_TRUE(ui->isInvoking("DisableN2oSpeed"));
}

// Pause and settings both stop time, hide the HUD and silence the listener, and Resume undoes
// either. With the network reported reachable, only the pause shows an advert, so the counter
// stays at 1 afterwards.
TEST_F(Hud, PauseSettingsAndResumeSwitchPanelsTimeAndSound) {
    Network::overrideReachable(1);
    Kel_IngameUiControl* ui = startedRun();
    GameObject* music = &sound()->bgSound->gameObject();
    AudioListener* listener = sound()->thisListner.get();

    press("Pause");
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_FALSE(shown("HudMenu"));
    EXPECT_TRUE(ui->ResumeMenuParent->activeSelf());
    EXPECT_FALSE(music->activeSelf());
    EXPECT_FALSE(listener->enabled());
    EXPECT_EQ(logCount("Pressed"), 1);
    EXPECT_EQ(CountingInterstitial::shown, 1);

    press("Resume");
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(ui->ResumeMenuParent->activeSelf());
    EXPECT_TRUE(shown("HudMenu"));
    EXPECT_TRUE(music->activeSelf());
    EXPECT_TRUE(listener->enabled());

    press("Setting");
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(ui->settingPanel->activeSelf());
    EXPECT_FALSE(shown("HudMenu"));
    EXPECT_EQ(CountingInterstitial::shown, 1); // no advert for the settings
    press("Resume");
    EXPECT_FALSE(ui->settingPanel->activeSelf());
    EXPECT_TRUE(shown("HudMenu"));
    EXPECT_TRUE(listener->enabled());
    EXPECT_EQ(logCount("Pressed"), 2);
}

// The same key gives a different result in each state, so the steps run in sequence, each starting
// from the panel the last one left. The settings panel ignores it and needs its Resume button
// before the run can go on.
TEST_F(Hud, BackKeyFollowsWhatIsOnScreen) {
    Kel_IngameUiControl* ui = startedRun();
    tapBack(); // on the HUD: pause
    EXPECT_TRUE(ui->ResumeMenuParent->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    tapBack(); // on the pause panel: resume
    EXPECT_FALSE(ui->ResumeMenuParent->activeSelf());
    EXPECT_TRUE(shown("HudMenu"));
    EXPECT_EQ(Time::timeScale(), 1.f);

    press("Setting");
    tapBack(); // on the settings panel: nothing
    EXPECT_TRUE(ui->settingPanel->activeSelf());
    EXPECT_FALSE(ui->ResumeMenuParent->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    press("Resume");

    ui->GameEnd();
    tapBack(); // after the end: the main menu, by build index
    // The scene change needs frames to take effect, so the name is read only after them.
    frames(2, kDt);
    EXPECT_EQ(scene(), "MainMenu");
}

// GameEnd is called twice to show that a repeat brings no second panel or advert. The boost
// started a second earlier has four seconds left, so its end here comes from GameEnd and not from
// its own timer.
TEST_F(Hud, GameEndFreezesTheRunAndShowsItsPanelOnceHalfASecondLater) {
    Network::overrideReachable(1);
    Settings::setInt(Keys::VehicleIndex, 0);
    Kel_IngameUiControl* ui = startedRun();
    press("N20");
    seconds(1.0);
    ui->GameEnd();
    ui->GameEnd();
    EXPECT_TRUE(run()->isgameOver);
    EXPECT_FALSE(ui->isN2o);
    EXPECT_FALSE(shown("HudMenu"));
    EXPECT_FALSE(sound()->bgSound->enabled());
    // Taken right after the end and compared about two and a half seconds later, to show that the
    // distance no longer grows.
    const float distance = ui->distanceCount;
    seconds(0.48);
    EXPECT_FALSE(ui->GameEndMenuParent->activeSelf());
    seconds(0.04);
    EXPECT_TRUE(ui->GameEndMenuParent->activeSelf());
    EXPECT_EQ(CountingInterstitial::shown, 1);
    seconds(2.0);
    EXPECT_EQ(CountingInterstitial::shown, 1);
    EXPECT_EQ(ui->distanceCount, distance);
}

// Only a strictly longer run replaces the stored best: 300 against 300 changes nothing and leaves
// ingamebestDistance at 0, while 301 is stored, shown and kept as the run's own best. The label
// keeps a stored fraction, as in 12.5.
TEST_F(Hud, BestDistanceIsKeptUnlessBeaten) {
    struct Case {
        float stored;
        int run;
        float after;
        int runBest;
        const char* startLabel;
        const char* label;
    };
    const Case cases[] = {
        {300.f, 300, 300.f, 0, "300", "300"}, // equal is not a record
        {300.f, 301, 301.f, 301, "300", "301"},
        {12.5f, 3, 12.5f, 0, "12.5", "12.5"},
    };
    for (const Case& c : cases) {
        resetEngine();
        SetUp();
        Settings::setFloat(Keys::BestDistance, c.stored);
        Kel_IngameUiControl* ui = startedRun();
        SCOPED_TRACE(c.run);
        EXPECT_EQ(ui->bestDistancecount->text(), c.startLabel);
        // No frame runs between this write and the call, so the comparison uses exactly the row's
        // distance.
        ui->inGameDistance = c.run;
        ui->BestDistance(); // as the game-end panel appears
        EXPECT_EQ(Settings::getFloat(Keys::BestDistance), c.after);
        EXPECT_EQ(ui->ingamebestDistance, c.runBest);
        EXPECT_EQ(ui->bestDistancecount->text(), c.label);
    }
}

TEST_F(Hud, HomeLeavesForTheMenuAndPlayAgainReloadsTheRun) {
    Network::overrideReachable(0);
    startedRun();
    press("Pause");
    press("Home");
    EXPECT_EQ(logCount("Put your functionality here"), 2); // the pause's and the home's request
    EXPECT_EQ(Time::timeScale(), 0.f);                    // the menu sets it back
    frames(2, kDt);
    EXPECT_EQ(scene(), "MainMenu");

    // The wait for the end panel below runs on game time, so the clock must be going whatever the
    // menu left.
    Time::setTimeScale(1.f);
    SceneManager::loadNow(kRunIndex);
    frames(1, kDt);
    Kel_IngameUiControl* first = Kel_IngameUiControl::Static.get();
    first->GameEnd();
    seconds(0.6);
    // Stopping time first makes the next check meaningful: the 1 can then only come from
    // PlayAgain.
    Time::setTimeScale(0.f);
    press("PlayAgain");
    EXPECT_EQ(Time::timeScale(), 1.f);
    frames(2, kDt);
    EXPECT_EQ(scene(), "GamePlay");
    ASSERT_NE(Kel_IngameUiControl::Static.get(), nullptr);
    // The old controller's address is only compared, never followed, because its scene has been
    // replaced.
    EXPECT_NE(Kel_IngameUiControl::Static.get(), first);
    EXPECT_FALSE(run()->isgameOver);
}

// The template's name tells the left pair of guns from the right, and the muzzle's x tells the two
// of a pair apart. A TopRight press, for instance, must give a BulletRight clone at x 3.
TEST_F(Hud, EachFireButtonFiresItsOwnGun) {
    Kel_IngameUiControl* ui = startedRun();
    (void)ui;
    playerCarControl* c = car();
    c->Bullet1 = Template("BulletLeft", [](GameObject&) {});
    c->Bullet2 = Template("BulletRight", [](GameObject&) {});
    rw::Ref<GameObject>* muzzles[] = {&c->BulletPosition1, &c->BulletPosition2, &c->BulletPosition3, &c->BulletPosition4};
    for (int i = 0; i < 4; ++i) {
        GameObject* m = GameObject::create("Muzzle" + std::to_string(i + 1));
        m->transform().setPosition({static_cast<float>(i + 1), 0.f, 0.f});
        *muzzles[i] = m;
    }
    const std::pair<const char*, std::pair<const char*, float>> cases[] = {
        {"Topleft", {"BulletLeft(Clone)", 1.f}},
        {"BottomLeft", {"BulletLeft(Clone)", 2.f}},
        {"TopRight", {"BulletRight(Clone)", 3.f}},
        {"BottomRight ", {"BulletRight(Clone)", 4.f}},
    };
    for (const auto& [button, shot] : cases) {
        SCOPED_TRACE(button);
        press(button);
        GameObject* bullet = GameObject::find(shot.first);
        ASSERT_NE(bullet, nullptr);
        EXPECT_FLOAT_EQ(bullet->transform().position().x, shot.second);
        // Removed before the next press, or find could return this shot when the following button
        // uses the same template.
        destroy(bullet);
        frames(1, kDt);
    }
}

// Names are matched exactly, case and blanks included. OnButtonClick is called directly because it
// takes any text, whether or not a button has that name.
TEST_F(Hud, UnknownButtonNamesDoNothing) {
    Kel_IngameUiControl* ui = startedRun();
    // Guns that would show a shot: the back-right gun answers "BottomRight " only, trailing blank
    // included, and nothing else here fires any of the four.
    playerCarControl* c = car();
    c->Bullet1 = Template("BulletLeft", [](GameObject&) {});
    c->Bullet2 = Template("BulletRight", [](GameObject&) {});
    for (rw::Ref<GameObject>* m : {&c->BulletPosition1, &c->BulletPosition2, &c->BulletPosition3, &c->BulletPosition4})
        *m = GameObject::create("Muzzle");
    for (const char* name : {"BottomRight", "bottomright ", " BottomRight ", "Topleft ", "TopLeft", "N2O", "pause",
                             "Resume ", ""}) {
        SCOPED_TRACE(name);
        ui->OnButtonClick(name);
        for (const char* clone : {"BulletLeft(Clone)", "BulletRight(Clone)"}) {
            GameObject* shot = GameObject::find(clone);
            EXPECT_EQ(shot, nullptr) << clone;
            if (shot) shot->setActive(false); // so the next name is judged on its own
        }
    }
    EXPECT_TRUE(shown("HudMenu"));
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(ui->isN2o);
    EXPECT_FALSE(ui->isInvoking("DisableN2oSpeed"));
    // Without this last shot, missing templates or muzzles would let every check above pass for
    // the wrong reason.
    ui->OnButtonClick("BottomRight "); // the fixture can show a shot
    EXPECT_NE(GameObject::find("BulletRight(Clone)"), nullptr);
}

} // namespace
} // namespace rw::test
