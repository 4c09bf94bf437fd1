/*
 * Finds the light once at start, then every frame writes the curve's value and advances its input.
 */
#include "runui/scene/curveLightIntensityChange.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

void curveLightIntensityChange::start() { thisLight = gameObject().getComponent<rw::Light>(); }

void curveLightIntensityChange::update() {
    if (rw::Light* l = thisLight.get()) l->intensity = curve.evaluate(incrementStep);
    const float next = incrementStep + speed * rw::Time::deltaTime();
    // The excess is dropped: 1.03 restarts at 0, while exactly 1 is still read.
    incrementStep = next > 1.f ? 0.f : next;
}
