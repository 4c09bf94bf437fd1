/*
 * Enabling and updating share one turn step, skipped while objtransform is empty.
 */
#include "runui/scene/ObjectRotator.h"

void ObjectRotator::onEnable() { turn(); }

void ObjectRotator::update() { turn(); }

void ObjectRotator::turn() {
    if (rw::GameObject* g = objtransform.get()) g->transform().rotate(_rotation, rw::Space::Self);
}
