/*
 * Turns a pointer's press, drag and release into hook calls, linked by pressed_.
 */
#include "platform/ui/Selectable.h"

namespace rw {

void Selectable::pointerPressed(const PointerEvent& event) {
    if (!isInteractable()) return;
    pressed_ = true;
    onPress(event);
}

void Selectable::pointerDragged(const PointerEvent& event) {
    if (pressed_ && isInteractable()) onDrag(event);
}

void Selectable::pointerReleased(const PointerEvent& /*event*/, bool landedHere) {
    const bool wasPressed = pressed_;
    // Cleared before onClicked, so a click handler already sees the widget as up.
    pressed_ = false;
    if (wasPressed && landedHere && isInteractable()) onClicked();
}

} // namespace rw
