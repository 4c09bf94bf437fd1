/*
 * Looks the camera up once at start; without a camera or an anti-aliasing component on it, nothing
 * changes.
 */
#include "runui/scene/AntiAliasDisable.h"

#include "platform/core/GameObject.h"
#include "platform/render/AntiAliasing.h"
#include "platform/render/Camera.h"

void AntiAliasDisable::start() {
    rw::Camera* main = rw::Camera::main();
    if (!main) return;
    if (auto* aa = main->gameObject().getComponent<rw::AntiAliasing>()) aa->setEnabled(false);
}
