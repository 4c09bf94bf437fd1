/*
 * Answers time queries from the one shared Clock, which keeps doubles and is narrowed to float
 * only on the way out.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace rw {

Clock& Clock::get() {
    static Clock c;
    return c;
}

float Time::deltaTime() {
    const Clock& c = Clock::get();
    return c.inFixedStep ? kFixedStep : static_cast<float>(c.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(Clock::get().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(Clock::get().time); }
float Time::unscaledTime() { return static_cast<float>(Clock::get().unscaledTime); }
float Time::timeScale() { return static_cast<float>(Clock::get().timeScale); }
// A negative scale becomes 0, which is standstill.
void Time::setTimeScale(float scale) { Clock::get().timeScale = std::max(0.f, scale); }
float Time::timeSinceLevelLoad() {
    const Clock& c = Clock::get();
    // Subtracting as doubles first keeps short times exact even when both values have grown large.
    return static_cast<float>(c.time - c.levelLoadTime);
}
long Time::frameCount() { return Clock::get().frame; }

} // namespace rw
