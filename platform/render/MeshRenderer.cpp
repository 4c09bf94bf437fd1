#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace rw {

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return Bounds::none();
    const Transform& t = gameObject().transform();
    const std::uint64_t pose = t.worldVersion();
    if (pose != boundsPose_ || mesh != boundsMesh_) {
        worldBounds_ = mesh->bounds().transformed(t.localToWorld());
        boundsPose_ = pose;
        boundsMesh_ = mesh;
    }
    return worldBounds_;
}

void MeshRenderer::onEnable() { DrawRegistry::get().join(*this, drawSlot_); }

void MeshRenderer::onDisable() { DrawRegistry::get().leave(drawSlot_); }

} // namespace rw
