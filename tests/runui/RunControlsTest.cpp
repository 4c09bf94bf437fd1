// The run's controls as a player meets them: fingers on the real HUD, the keyboard's fire and
// nitrous keys, and the opening hints that name what steers.
#include "FullRunFixture.h"

#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "run/InputController.h"
#include "run/playerCarControl.h"
#include "runui/Kel_IngameUiControl.h"

#include <functional>
#include <ostream>

namespace rw::test {
namespace {

// Each helper looks up the current instance on every call, because opening a run again replaces
// the objects. They need an open run, since none of them checks for null.
class RunControls : public FullRun {
protected:
    static InputController* steering() { return InputController::Static.get(); }
    static Kel_IngameUiControl* hud() { return Kel_IngameUiControl::Static.get(); }
    static float vehicleX() { return playerCarControl::Static->transform().position().x; }
};

// Two touches with their own ids overlap: finger 1 stays on the steering button while finger 2
// goes down and up on a fire button. Releasing one must not release what the other holds.
TEST_F(RunControls, AThumbHoldsLeftWhileTheOtherTapsFire) {
    openRun(InputController::kButtonLayout);
    ASSERT_TRUE(shown("Button_left"));
    InputState& in = InputState::get();
    const float startX = vehicleX();

    in.setTouch(1, centreOf("Button_left"), true);
    frames(1);
    ASSERT_EQ(steering()->TargetHorizontal, -1.f);
    const glm::vec2 fire = centreOf("Topleft");
    // Down and up fall in separate frames, making one complete tap, which must give exactly one
    // sound and one bullet.
    in.setTouch(2, fire, true);
    frames(1);
    in.setTouch(2, fire, false);
    frames(1);
    EXPECT_EQ(soundsNamed("Bullet1"), 1);
    EXPECT_EQ(taggedCount("Bullets"), 1);
    EXPECT_EQ(steering()->TargetHorizontal, -1.f) << "lifting the fire finger let go of the steering";
    // The target jumps to -1 within a frame, but the axis and the vehicle are given 30 frames to
    // follow, and are checked against loose limits instead of exact values.
    frames(30);
    EXPECT_LT(steering()->HorizontalAxis, -0.5f);
    EXPECT_LT(vehicleX(), startX - 0.5f);

    in.setTouch(1, centreOf("Button_left"), false);
    frames(1);
    EXPECT_EQ(steering()->TargetHorizontal, 0.f);
}

// What a player's presses did to the run.
struct Outcome {
    // Shots are counted from the sounds played and bullets from the tagged objects, so a sound
    // without a bullet, or the reverse, shows up as a difference.
    int shots, bullets, charges;
    bool boosting;
    bool operator==(const Outcome&) const = default;
    // Lets a failed comparison print both outcomes in words.
    friend std::ostream& operator<<(std::ostream& o, const Outcome& x) {
        return o << x.shots << " shots, " << x.bullets << " bullets, " << x.charges << " charges"
                 << (x.boosting ? ", boosting" : "");
    }
};

// Space and N press exactly what the buttons press, and only while the HUD is there to press.
TEST_F(RunControls, FireAndNitrousKeysDoWhatTheButtonsDo) {
    // Plays each variant on a fresh engine, so sounds, bullets and charges start from nothing. The
    // extra frame after the presses lets their effects settle before they are counted.
    auto play = [&](const std::function<void()>& act) {
        resetEngine();
        SetUp();
        openRun();
        act();
        frames(1);
        return Outcome{soundsNamed("Bullet1"), taggedCount("Bullets"), hud()->inGameNitrousCount, hud()->isN2o};
    };
    const Outcome byButtons = play([] {
        for (const char* gun : {"Topleft", "BottomLeft", "TopRight", "BottomRight "}) press(gun);
        press("N20");
    });
    // One tap of the fire key has to match four button presses, one for each gun. Both keys are
    // tapped before any frame runs, so they arrive together.
    const Outcome byKeys = play([] {
        InputState::get().tapKey(Kel_IngameUiControl::kFireKey);
        InputState::get().tapKey(Kel_IngameUiControl::kNitrousKey);
        frames(2);
    });
    EXPECT_EQ(byButtons, (Outcome{4, 4, 0, true})); // vehicle 0: one charge
    EXPECT_EQ(byKeys, byButtons);

    // Pausing hides the HUD, so neither key may act: no shots, and the single charge is still
    // there.
    const Outcome paused = play([] {
        press("Pause");
        tapKey(Kel_IngameUiControl::kFireKey);
        tapKey(Kel_IngameUiControl::kNitrousKey);
    });
    EXPECT_EQ(paused, (Outcome{0, 0, 1, false}));
}

// The steering hint depends on the layout and, for layout 1, on the tilt source; layout 2 names
// its buttons whatever the source. The fire hint depends on the source alone, and a controller
// gets the keyboard's wording.
TEST_F(RunControls, TheOpeningHintsNameWhatSteersAndFiresHere) {
    struct Case {
        int control;
        TiltSource tilt;
        const char* steer;
        const char* fire;
    };
    const char* const keyboardFire = "FIRE or Space shoots zombies\nN2O or N for a nitrous boost";
    const char* const phoneFire = "Tap FIRE to shoot zombies\nTap N2O for a nitrous boost";
    const Case cases[] = {
        {1, TiltSource::Keys, "Steer with the arrow keys or A and D", keyboardFire},
        {1, TiltSource::Controller, "Steer with the left stick", keyboardFire},
        {1, TiltSource::Accelerometer, "Tilt the phone to steer", phoneFire},
        {2, TiltSource::Keys, "Hold  <  >  to steer", keyboardFire},
        {2, TiltSource::Accelerometer, "Hold  <  >  to steer", phoneFire},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steer);
        resetEngine();
        SetUp();
        InputState::get().setTiltSource(c.tilt);
        Settings::setInt(Keys::control, c.control);
        // Loaded directly because openRun stores an Infocount that skips the opening hints. The
        // tilt source and layout are set beforehand, so the hints can be chosen from them.
        ASSERT_TRUE(SceneManager::loadNow(SceneManager::indexOf("GamePlay")));
        frames(1);
        const GameObject* steer = object("HintSteer");
        ASSERT_NE(steer, nullptr);
        EXPECT_EQ(steer->getComponent<Text>()->text(), c.steer);
        // The fire hint waits its turn, hidden.
        const GameObject* info = object("TutorialInfo");
        ASSERT_NE(info, nullptr);
        // Searched for under its parent, which reaches the child while it is still hidden.
        const Transform* fire = info->transform().find("HintFire");
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(fire->gameObject().getComponent<Text>()->text(), c.fire);
    }
}

} // namespace
} // namespace rw::test
