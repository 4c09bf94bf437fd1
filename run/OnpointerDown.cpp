/*
 * Forwards pointer presses and releases with this object's name, so renaming a button changes what
 * subscribers receive.
 */
#include "run/OnpointerDown.h"

#include "platform/core/GameObject.h"

void OnpointerDown::onPointerDown(const rw::PointerEvent&) {
    if (buttonDown->hasHandlers()) buttonDown->raise(gameObject().name(), rw::EventArgs{});
}

void OnpointerDown::onPointerUp(const rw::PointerEvent&) {
    if (buttonUp->hasHandlers()) buttonUp->raise(gameObject().name(), rw::EventArgs{});
}
