#include "platform/physics/PhysicsSystem.h"

#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/bullet/BulletPhysics.h"

namespace rw {

PhysicsSystem::PhysicsSystem() : backend_(makeBulletPhysics()) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::get() {
    // Never destroyed: colliders still alive when the process exits leave this world from their
    // destructors, after other statics may already be gone.
    static PhysicsSystem* instance = [] {
        auto* system = new PhysicsSystem();
        World::get().addSystem(system);
        return system;
    }();
    return *instance;
}

void PhysicsSystem::fixedStep(float dt) {
    if (dt > 0.f) backend_->step(dt);
}

void PhysicsSystem::onReset() { backend_->reset(); }

} // namespace rw
