/*
 * Produces HorizontalAxis each frame from one of two sources. Buttons, arrow keys and the named
 * calls only write TargetHorizontal; update then eases the axis toward it in button mode, or
 * overwrites the axis with the raw tilt otherwise. The mode is settled in onEnable, so a changed
 * layout setting takes effect at the next enable.
 */
#include "run/InputController.h"

#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "run/OnpointerDown.h"
#include "state/Keys.h"

#include <algorithm>

namespace {
void setShown(const rw::Ref<rw::GameObject>& panel, bool on) {
    if (rw::GameObject* p = panel.get()) p->setActive(on);
}
} // namespace

void InputController::start() { Static = this; }

void InputController::onEnable() {
    // Any other stored value leaves the panels as the scene has them and keeps the current mode.
    const int layout = rw::Settings::getInt(Keys::control, kTiltLayout);
    if (layout == kTiltLayout) {
        setShown(Accelaration_Mode, true);
        setShown(Button_mode, false);
        isButtonMode = false;
    } else if (layout == kButtonLayout) {
        setShown(Accelaration_Mode, false);
        setShown(Button_mode, true);
        isButtonMode = true;
    }
    // These events belong to the class, not to one button, so one subscription covers both
    // buttons. onDisable must remove the same pairs, or a disabled controller would stay
    // subscribed.
    OnpointerDown::buttonDown->add(this, &InputController::onButtonDown);
    OnpointerDown::buttonUp->add(this, &InputController::onButtonUp);
}

void InputController::onDisable() {
    OnpointerDown::buttonDown->remove(this, &InputController::onButtonDown);
    OnpointerDown::buttonUp->remove(this, &InputController::onButtonUp);
}

void InputController::update() {
    // Keys are read before easing, so a press already moves the axis in this frame.
    Inputkeys();
    if (isButtonMode) {
        // With AxisSpeed 3 and a 0.02 s frame, t is 0.06: from 0 toward 1 the axis goes to 0.06,
        // then 0.1164. The clamp makes a frame longer than a third of a second land on the target
        // instead of overshooting.
        const float t = std::clamp(AxisSpeed * rw::Time::deltaTime(), 0.f, 1.f);
        HorizontalAxis += (TargetHorizontal - HorizontalAxis) * t;
    } else {
        HorizontalAxis = rw::Input::acceleration().x;
    }
}

const rw::CallTable& InputController::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("SetHorizontalAxisToMinuesOne", &InputController::SetHorizontalAxisToMinuesOne)
                                           .on("SetHorizontalAxisToOne", &InputController::SetHorizontalAxisToOne)
                                           .on("SetHorizontalAxisToZero", &InputController::SetHorizontalAxisToZero)
                                           .on("Inputkeys", &InputController::Inputkeys);
    return table;
}

void InputController::onButtonDown(std::string sender, rw::EventArgs) {
    // The match is on the button object's exact name; other senders change nothing.
    if (sender == "Button_left") {
        TargetHorizontal = -1.f;
    } else if (sender == "Button_Right") {
        TargetHorizontal = 1.f;
    }
}

// Either release recentres, even while the other button is still held.
void InputController::onButtonUp(std::string sender, rw::EventArgs) {
    if (sender == "Button_left" || sender == "Button_Right") TargetHorizontal = 0.f;
}

void InputController::SetHorizontalAxisToMinuesOne() { TargetHorizontal = -1.f; }
void InputController::SetHorizontalAxisToOne() { TargetHorizontal = 1.f; }
void InputController::SetHorizontalAxisToZero() { TargetHorizontal = 0.f; }

void InputController::Inputkeys() {
    using rw::Input;
    using rw::Key;
    // Later lines win within a frame: if both arrows go down together, the target ends at 1.
    if (Input::getKeyDown(Key::Left)) TargetHorizontal = -1.f;
    if (Input::getKeyUp(Key::Left)) TargetHorizontal = 0.f;
    if (Input::getKeyDown(Key::Right)) TargetHorizontal = 1.f;
    if (Input::getKeyUp(Key::Right)) TargetHorizontal = 0.f;
}
