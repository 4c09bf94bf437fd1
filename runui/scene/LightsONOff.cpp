/*
 * Copies a shared static switch to the object's active state every frame.
 */
#include "runui/scene/LightsONOff.h"

#include "frontend/GameSettings.h"

void LightsONOff::update() {
    if (rw::GameObject* g = lightObj.get()) g->setActive(GameSettings::isLight);
}
