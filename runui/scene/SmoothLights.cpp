/*
 * Each physics step adds to a running time, turns it into a blend factor and writes the blended
 * value to the light, with a flag choosing the direction.
 */
#include "runui/scene/SmoothLights.h"

#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

// Clamping t holds the result at b once the time is up: from 1 to 8, t = 1 or more gives 1 + 7 = 8
// exactly, which the equality test needs.
float blend(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

std::string shortest(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace

void SmoothLights::fixedUpdate() {
    timePassed += rw::Time::deltaTime();
    const float k = timePassed / accelerateTime;
    if (positive) {
        currentSpeed = blend(speedMin, speedMax, k);
        if (currentSpeed == 8.f) positive = false;
    } else {
        currentSpeed = blend(speedMax, speedMin, k);
        if (currentSpeed == 1.f) positive = true;
    }
    rw::Log::info("Speed" + shortest(currentSpeed));
    if (rw::Light* light = l.get()) light->intensity = currentSpeed;
}
