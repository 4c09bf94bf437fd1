#pragma once
// The part every physics component shares: it belongs to the physics world while it is enabled on
// an active object, and leaves it when disabled, destroyed or deleted.
#include "platform/core/Component.h"

#include <cstdint>

namespace rw {

class PhysicsBackend;

// One component's membership of the world; 0 is none. Not reused until the world is reset.
using PhysicsId = std::uint32_t;

class PhysicsComponent : public Component {
public:
    ~PhysicsComponent() override;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    PhysicsComponent() = default;
    PhysicsId physicsId() const { return id_; }
    // The world every physics component belongs to.
    static PhysicsBackend& backend();

private:
    friend class PhysicsBackend;
    virtual PhysicsId join(PhysicsBackend& world) = 0;
    void leave();

    PhysicsId id_ = 0;
};

} // namespace rw
