/*
 * Jitters the camera around a recorded rest position while shake is above zero, counting it down
 * by decreaseFactor per second.
 */
#include "run/CameraShake.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

void CameraShake::awake() {
    // Must be settled before onEnable, which reads the rest position through it.
    if (!camTransform) camTransform = &gameObject();
    Static = this;
}

void CameraShake::onEnable() {
    if (rw::GameObject* cam = camTransform.get()) originalPos = cam->transform().localPosition();
}

void CameraShake::update() {
    rw::GameObject* cam = camTransform.get();
    if (shake > 0.f) {
        // Offsetting from originalPos, not the current position, keeps the jitter from drifting.
        if (cam) cam->transform().setLocalPosition(originalPos + rw::Random::insideUnitSphere() * shakeAmount);
        shake -= rw::Time::deltaTime() * decreaseFactor;
    } else {
        shake = 0.f;
        // Written on every idle frame too, so other changes to this local position do not last.
        if (cam) cam->transform().setLocalPosition(originalPos);
    }
}
