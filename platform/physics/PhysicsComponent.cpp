/*
 * Ties a component's membership of the physics world to its enabled state through one id, and
 * gives back ends their access to private component fields.
 */
#include "platform/physics/PhysicsComponent.h"

#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace rw {

PhysicsComponent::~PhysicsComponent() { leave(); }

PhysicsBackend& PhysicsComponent::backend() { return PhysicsSystem::get().backend(); }

void PhysicsComponent::onEnable() {
    if (!id_) id_ = join(backend());
}

void PhysicsComponent::onDisable() { leave(); }
void PhysicsComponent::onDestroy() { leave(); }

void PhysicsComponent::leave() {
    if (!id_) return;
    const PhysicsId id = id_;
    // The id is cleared before the removal, so disable, destroy and the destructor can follow one
    // another and the world is told once.
    id_ = 0;
    backend().remove(id);
}

// Friendship is not inherited, so classes derived from PhysicsBackend reach these private fields
// through the helpers here.
void PhysicsBackend::forget(PhysicsComponent& member) { member.id_ = 0; }
void PhysicsBackend::noteCenterOfMass(Rigidbody& body, const glm::vec3& local) { body.centerOfMass_ = local; }
bool PhysicsBackend::hasExplicitCenterOfMass(const Rigidbody& body) { return body.explicitCenterOfMass_; }
glm::vec3 PhysicsBackend::centerOfMassOf(const Rigidbody& body) { return body.centerOfMass_; }

} // namespace rw
