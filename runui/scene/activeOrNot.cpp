#include "runui/scene/activeOrNot.h"

void activeOrNot::update() {
    // Without the cars to look at there is nothing to decide.
    rw::GameObject* c = cars.get();
    if (!c) return;
    const bool carsShown = c->activeInHierarchy();
    if (rw::GameObject* g = lights.get()) g->setActive(!carsShown);
    if (rw::GameObject* g = direct.get()) g->setActive(carsShown);
}
