#pragma once
// Steering input for a run: one number, HorizontalAxis, about -1 (left) to +1 (right), which the
// vehicle takes every physics step. The tilt layout passes the device's sideways acceleration
// straight through; the button layout eases toward the target the steering buttons and the arrow
// keys set. Which layout applies is the stored "control" choice, read when the behaviour is enabled.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

class InputController : public rw::Behaviour {
public:
    RW_COMPONENT(InputController)

    // The stored "control" values.
    static constexpr int kTiltLayout = 1;
    static constexpr int kButtonLayout = 2;

    float HorizontalAxis = 0.f;
    static inline rw::Ref<InputController> Static;
    rw::Ref<rw::GameObject> Accelaration_Mode;
    rw::Ref<rw::GameObject> Button_mode;
    float AxisSpeed = 3.f;
    float TargetHorizontal = 0.f;
    bool isButtonMode = true;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    const rw::CallTable& calls() const override;

    void onButtonDown(std::string sender, rw::EventArgs e);
    void onButtonUp(std::string sender, rw::EventArgs e);
    void SetHorizontalAxisToMinuesOne();
    void SetHorizontalAxisToOne();
    void SetHorizontalAxisToZero();
    void Inputkeys();
};
