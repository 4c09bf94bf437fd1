/*
 * Sums frame time in age_, which is not reset on a later enable.
 */
#include "run/MuzzleFlashBurst.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

void MuzzleFlashBurst::update() {
    age_ += rw::Time::deltaTime();
    if (age_ >= lifetime) gameObject().setActive(false);
}
