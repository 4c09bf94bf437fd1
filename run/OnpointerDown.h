#pragma once
// Sits on each on-screen steering button ("Button_left", "Button_Right") and reports presses and
// releases through two class-wide events; the sender is the button object's name.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/Event.h"

class OnpointerDown : public rw::Behaviour {
public:
    RW_COMPONENT(OnpointerDown)

    static inline rw::ClassField<rw::Event> buttonDown{rw::Event{}};
    static inline rw::ClassField<rw::Event> buttonUp{rw::Event{}};

    void onPointerDown(const rw::PointerEvent& event) override;
    void onPointerUp(const rw::PointerEvent& event) override;
};
