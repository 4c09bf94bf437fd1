#pragma once
// The physics service: one fixed step per call from the frame loop, then that step's enter hooks.
#include "platform/core/World.h"

#include <memory>

namespace rw {

class PhysicsBackend;

class PhysicsSystem : public System {
public:
    // Joins the frame loop on first use; the app may register it as well.
    static PhysicsSystem& get();

    PhysicsBackend& backend() { return *backend_; }

    // Transforms in, one step of dt, poses out, then the enter hooks of pairs that started touching.
    void fixedStep(float dt) override;
    // A fresh launch: a new, empty physics world.
    void onReset() override;

private:
    PhysicsSystem();
    ~PhysicsSystem() override;
    std::unique_ptr<PhysicsBackend> backend_;
};

} // namespace rw
