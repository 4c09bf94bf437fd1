#pragma once
// The Bullet physics world, behind the physics contract; Bullet's own headers stay in this folder.
#include "platform/physics/PhysicsBackend.h"

#include <memory>

namespace rw {

std::unique_ptr<PhysicsBackend> makeBulletPhysics();

} // namespace rw
