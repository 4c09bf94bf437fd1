/*
 * Sets every listed effect object active or inactive together. Enabling the component forces them
 * off, so effects left active in the scene do not show before a boost.
 */
#include "run/carParticleController.h"

void carParticleController::onEnable() {
    Static = this;
    SwithchNitrousEffect(false);
}

const rw::CallTable& carParticleController::calls() const {
    static const rw::CallTable table =
        rw::CallTable().on("SwithchNitrousEffect", &carParticleController::SwithchNitrousEffect);
    return table;
}

void carParticleController::SwithchNitrousEffect(bool value) {
    for (const rw::Ref<rw::GameObject>& effect : ObjectsToEnable) {
        if (rw::GameObject* g = effect.get()) g->setActive(value);
    }
}
