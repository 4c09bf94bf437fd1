#pragma once
// A widget the pointer presses: buttons, toggles and scroll bars. It reacts while it is interactable,
// enabled and on an active object; a non-interactable one still keeps the pointer from what lies
// behind it, as a greyed-out button over a panel does.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"

namespace rw {

class Selectable : public Component {
public:
    bool interactable = true;

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held down by a pointer; the drawing back end shows the pressed look from it.
    bool pressed() const { return pressed_; }

    // Pointer routing (UiSystem) calls these. A release clicks only when it lands on this widget too
    // and the widget is still interactable.
    void pointerPressed(const PointerEvent& event);
    void pointerDragged(const PointerEvent& event);
    void pointerReleased(const PointerEvent& event, bool landedHere);

    void onDisable() override { pressed_ = false; }

protected:
    virtual void onPress(const PointerEvent& /*event*/) {}
    virtual void onDrag(const PointerEvent& /*event*/) {}
    virtual void onClicked() {}

private:
    bool pressed_ = false;
};

} // namespace rw
