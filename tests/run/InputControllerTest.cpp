/*
 * Tests how the steering controller turns a stored layout choice, button events, arrow keys and
 * device acceleration into a target and a horizontal axis. The fixture lays out two panels and
 * three buttons, stores the choice, creates the controller and runs a frame, so build has to come
 * before any test reads the panels or the controller. The tests then send input through named
 * buttons or the shared InputState, advance frames and compare the fields.
 */
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/WidgetCommands.h"
#include "run/InputController.h"
#include "run/OnpointerDown.h"
#include "state/Keys.h"

#include <algorithm>
#include <optional>

namespace rw::test {
namespace {

// The two layout panels with the steering buttons on the button one, as the run's HUD holds them.
class Steering : public EngineTest {
protected:
    // Looks for the input state before adding it, because the layout table calls SetUp again
    // inside one test and a second entry in the system list would be wrong.
    void SetUp() override {
        EngineTest::SetUp();
        const auto& s = World::get().systems();
        if (std::find(s.begin(), s.end(), &InputState::get()) == s.end()) World::get().addSystem(&InputState::get());
    }
    // An empty control leaves the setting unwritten, which is how the absent case is made. The
    // setting goes in before the controller is created, and the panels are assigned between
    // beginBuild and endBuild, so both are in place when its first frame runs.
    InputController* build(std::optional<int> control) {
        if (control) Settings::setInt(Keys::control, *control);
        GameObject* canvas = ui::makeCanvas("Canvas");
        tilt = ui::makePanel(canvas, "Tilt");
        buttons = ui::makePanel(canvas, "Buttons");
        tilt->setActive(false); // as the scene has them
        for (const char* name : {"Button_left", "Button_Right", "Button_other"}) {
            ui::makeButton(buttons, name, "", RectLayout::pinned({0.f, 0.f}, {100.f, 100.f}))
                ->gameObject()
                .addComponent<OnpointerDown>();
        }
        World::get().beginBuild(World::get().activeScene());
        auto* ic = GameObject::create("InputController")->addComponent<InputController>();
        ic->Accelaration_Mode = tilt;
        ic->Button_mode = buttons;
        World::get().endBuild();
        frames(1);
        return ic;
    }
    static void down(const char* name) { ASSERT_TRUE(ui::pointerDownOn(name).ok); }
    static void up(const char* name) { ASSERT_TRUE(ui::pointerUpOn(name).ok); }

    GameObject* tilt = nullptr;
    GameObject* buttons = nullptr;
};

TEST_F(Steering, StoredControlChoosesLayoutAndPanels) {
    struct Case {
        std::optional<int> control;
        bool tiltShown, buttonsShown, buttonMode;
    };
    const Case cases[] = {
        {std::nullopt, true, false, false}, // a fresh install tilts
        {1, true, false, false},
        {2, false, true, true},
        {7, false, true, true}, // unknown: panels as the scene has them, the constructed mode
    };
    // Every row resets the engine and builds again, so a stored control or a panel state from the
    // row before cannot leak into the next.
    for (const Case& c : cases) {
        resetEngine();
        SetUp();
        InputController* ic = build(c.control);
        SCOPED_TRACE(c.control ? std::to_string(*c.control) : "absent");
        EXPECT_EQ(tilt->activeSelf(), c.tiltShown);
        EXPECT_EQ(buttons->activeSelf(), c.buttonsShown);
        EXPECT_EQ(ic->isButtonMode, c.buttonMode);
        EXPECT_EQ(InputController::Static, ic);
    }
}

// The target is the last event's value, not a count of held buttons: left then right gives 1, and
// letting go of left gives 0 although right is still down.
TEST_F(Steering, EachReleaseRecentresWhicheverButtonIsStillHeld) {
    InputController* ic = build(2);
    down("Button_left");
    EXPECT_EQ(ic->TargetHorizontal, -1.f);
    down("Button_Right");
    EXPECT_EQ(ic->TargetHorizontal, 1.f);
    up("Button_left");
    EXPECT_EQ(ic->TargetHorizontal, 0.f);
    down("Button_other"); // another name changes nothing
    EXPECT_EQ(ic->TargetHorizontal, 0.f);
    // Set by hand, because a target already at 0 could not show whether the other button's release
    // recentres.
    ic->TargetHorizontal = 1.f;
    up("Button_other");
    EXPECT_EQ(ic->TargetHorizontal, 1.f);
}

TEST_F(Steering, ButtonLayoutEasesTowardTargetAndDriftsBackAfterRelease) {
    InputController* ic = build(2);
    down("Button_Right");
    frames(1, 0.1);
    EXPECT_FLOAT_EQ(ic->HorizontalAxis, 0.3f); // 3 × 0.1 of the gap
    // The remaining gap is 0.7, so the axis gains 0.3 × 0.7 = 0.21 and reaches 0.51.
    frames(1, 0.1);
    EXPECT_FLOAT_EQ(ic->HorizontalAxis, 0.51f);
    frames(1, 1.0); // a long frame closes the gap, never overshoots it
    EXPECT_FLOAT_EQ(ic->HorizontalAxis, 1.f);
    up("Button_Right");
    frames(1);
    EXPECT_FLOAT_EQ(ic->HorizontalAxis, 0.95f); // 5 % at 60 frames per second, not a jump
    // Ten more frames at 5 % each leave about 0.95 to the 11th power, roughly 0.57.
    frames(10);
    EXPECT_GT(ic->HorizontalAxis, 0.f);
    EXPECT_LT(ic->HorizontalAxis, 0.95f);
}

TEST_F(Steering, ArrowKeysSetTheTargetInTheirOrder) {
    InputController* ic = build(2);
    InputState& in = InputState::get();
    in.setKey(Key::Left, true);
    frames(1);
    EXPECT_EQ(ic->TargetHorizontal, -1.f);
    in.setKey(Key::Left, false);
    in.setKey(Key::Right, true); // left up and right down in one frame: right is read last
    frames(1);
    EXPECT_EQ(ic->TargetHorizontal, 1.f);
    in.setKey(Key::Right, false);
    frames(1);
    EXPECT_EQ(ic->TargetHorizontal, 0.f);
}

TEST_F(Steering, TiltPassesAccelerationThroughUnclampedAndIgnoresKeys) {
    InputController* ic = build(1);
    InputState::get().setAcceleration({3.f, 0.f, -1.f});
    InputState::get().setKey(Key::Left, true);
    frames(1);
    EXPECT_EQ(ic->HorizontalAxis, 3.f);
    EXPECT_EQ(ic->TargetHorizontal, -1.f); // set, but the tilt layout never reads it
    InputState::get().setAcceleration({-0.25f, 0.f, -1.f});
    frames(1);
    EXPECT_EQ(ic->HorizontalAxis, -0.25f);
}

TEST_F(Steering, DisabledControllerHearsNoButtonsAndSubscribesOnceWhenBack) {
    InputController* ic = build(2);
    down("Button_left");
    ic->setEnabled(false);
    EXPECT_EQ(OnpointerDown::buttonUp->handlerCount(), 0u);
    up("Button_left");
    down("Button_Right");
    // Still the value from before the disable: neither the release (0) nor the right button (1)
    // arrived.
    EXPECT_EQ(ic->TargetHorizontal, -1.f);
    ic->setEnabled(true);
    ic->setEnabled(false);
    ic->setEnabled(true);
    EXPECT_EQ(OnpointerDown::buttonDown->handlerCount(), 1u);
    EXPECT_EQ(OnpointerDown::buttonUp->handlerCount(), 1u);
}

// The strings must match the method names exactly, odd spelling included, because the lookup is by
// text.
TEST_F(Steering, SceneBoundSetters) {
    InputController* ic = build(2);
    EXPECT_TRUE(ic->callByName("SetHorizontalAxisToOne"));
    EXPECT_EQ(ic->TargetHorizontal, 1.f);
    EXPECT_TRUE(ic->callByName("SetHorizontalAxisToMinuesOne"));
    EXPECT_EQ(ic->TargetHorizontal, -1.f);
    EXPECT_TRUE(ic->callByName("SetHorizontalAxisToZero"));
    EXPECT_EQ(ic->TargetHorizontal, 0.f);
}

} // namespace
} // namespace rw::test
