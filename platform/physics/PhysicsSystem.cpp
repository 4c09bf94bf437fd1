#include "platform/physics/PhysicsSystem.h"

#include "platform/physics/detail/BulletWorld.h"

namespace rw {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<physics_detail::BulletWorld>()) {}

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
    if (dt > 0.f) world_->step(dt);
}

void PhysicsSystem::onReset() { world_->reset(); }

} // namespace rw
