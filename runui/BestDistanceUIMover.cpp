/*
 * Moves an element in two slides that share one update loop. start notes the resting place and
 * shifts the element aside, Delay lets update begin, and arrival schedules lateHide, which sets a
 * new target and a timed removal.
 */
#include "runui/BestDistanceUIMover.h"

#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kArrived = 0.1f;
constexpr float kRestSeconds = 3.f;
constexpr float kGoneAfter = 5.f;
const glm::vec3 kSlideOut(800.f, 0.f, 0.f);
} // namespace

glm::vec3 BestDistanceUIMover::position() const {
    const rw::GameObject* g = thisTransform.get();
    return g ? rw::elementPosition(*g) : glm::vec3(0.f);
}

void BestDistanceUIMover::setPosition(const glm::vec3& p) {
    if (rw::GameObject* g = thisTransform.get()) rw::setElementPosition(*g, p);
}

void BestDistanceUIMover::start() {
    thisTransform = &gameObject();
    // Has to be read before the shift below, or the element would take the shifted place as its
    // target.
    targetToReach = position();
    if (QuickSlideOnEnable) setPosition(position() + transform().rotation() * quickSlideDistance);
    invoke("Delay", move_delay_time);
}

void BestDistanceUIMover::update() {
    if (!isDelay) return;
    const glm::vec3 now = position();
    // Blends from the current position, not from the starting one, so the steps compound from
    // frame to frame.
    setPosition(glm::mix(now, targetToReach, curve.evaluate(incrementStep)));
    incrementStep += speed * rw::Time::deltaTime();
    // doOnce stays false afterwards, so reaching the second target does not schedule another
    // lateHide.
    if (glm::distance(position(), targetToReach) < kArrived && doOnce) {
        doOnce = false;
        invoke("lateHide", kRestSeconds);
    }
}

const rw::CallTable& BestDistanceUIMover::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("Delay", &BestDistanceUIMover::Delay)
                                           .on("lateHide", &BestDistanceUIMover::lateHide);
    return table;
}

void BestDistanceUIMover::Delay() { isDelay = true; }

void BestDistanceUIMover::lateHide() {
    targetToReach = position() + kSlideOut;
    rw::destroy(&gameObject(), kGoneAfter);
    // Restarts the curve for the slide out.
    incrementStep = 0.f;
}
