/*
 * Copies the configured order to the emitter found on its own object; without one it logs a
 * warning that gives the object's path.
 */
#include "runui/scene/ChangeParticleSystemSortingOrder.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleEmitter.h"

void ChangeParticleSystemSortingOrder::start() {
    if (auto* particles = gameObject().getComponent<rw::ParticleEmitter>()) {
        particles->sortingOrder = NewSortingOrder;
        return;
    }
    rw::Log::warning("ChangeParticleSystemSortingOrder on " + gameObject().path() + " has no particles to order.");
}
