/*
 * Moves the camera's field of view a fraction of the remaining gap each frame, so it changes fast
 * at first and then settles. Callers only set the target, and update() does the rest.
 */
#include "run/CameraFieldOfViewChange.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

#include <algorithm>

void CameraFieldOfViewChange::start() {
    Static = this;
    thisCamera = gameObject().getComponent<rw::Camera>();
    if (rw::Camera* cam = thisCamera.get()) {
        currentFOV = cam->fieldOfView;
        // Starting with the target at the camera's own value keeps the view still until a change
        // is requested.
        targetFiledOfViewValue = cam->fieldOfView;
    } else {
        rw::Log::info("CameraFieldOfViewChange on " + gameObject().name() + " has no camera; the field of view stays.");
    }
}

// SmoothChangeFov takes a float, which no binding passes; only Reset is reachable by name.
const rw::CallTable& CameraFieldOfViewChange::calls() const {
    static const rw::CallTable table = rw::CallTable().on("Reset", &CameraFieldOfViewChange::Reset);
    return table;
}

void CameraFieldOfViewChange::update() {
    incrementCount = SpeedtoChange * rw::Time::deltaTime();
    rw::Camera* cam = thisCamera.get();
    if (!cam || cam->fieldOfView == targetFiledOfViewValue) return;
    // With a speed of 5 and a 0.02 s frame, t is 0.1: from 60 toward 90 gives 63, then 65.7. The
    // upper clamp stops a long frame from overshooting.
    const float t = std::clamp(incrementCount, 0.f, 1.f);
    cam->fieldOfView = cam->fieldOfView + (targetFiledOfViewValue - cam->fieldOfView) * t;
}

void CameraFieldOfViewChange::SmoothChangeFov(float target) { targetFiledOfViewValue = target; }

void CameraFieldOfViewChange::Reset() { targetFiledOfViewValue = currentFOV; }
