#pragma once
// A configurable trigger: when another collider enters its trigger volume (and, if asked, when it is
// enabled or disabled) it acts on a target: the `target` object or behaviour, or its own object when
// none is set. It fires once with the constructed values; `repeatTrigger` makes it fire every time.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class Kel_Event : public rw::Behaviour {
public:
    RW_COMPONENT(Kel_Event)

    enum class Mode : int { Trigger = 0, Replace = 1, Activate = 2, Enable = 3, Animate = 4, Deactivate = 5 };

    Mode action = Mode::Activate;
    // A scene object or a component (a behaviour for Enable).
    rw::Ref<rw::Object> target;
    rw::Template source;
    int triggerCount = 1;
    bool repeatTrigger = false;
    bool RunAtOnEnable = false;
    bool RunAtDisable = false;

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(rw::Collider& other) override;
    const rw::CallTable& calls() const override;

    void DoActivateTrigger();

private:
    bool firing_ = false;
    bool reportedLoop_ = false;
    bool reportedAnimate_ = false;
};
