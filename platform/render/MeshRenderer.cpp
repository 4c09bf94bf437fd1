#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace rw {

Bounds MeshRenderer::worldBounds() const {
    const Transform& t = gameObject().transform();
    // A drawn renderer shares the cache the visibility pass keeps in its registry entry.
    if (WorldBox* cache = DrawRegistry::get().worldBox(drawSlot_)) return worldBoundsIn(*cache, t);
    return mesh ? mesh->bounds().transformed(t.localToWorld()) : Bounds::none();
}

void MeshRenderer::refreshBounds(WorldBox& cache, const Transform& transform) const {
    cache.box = mesh ? mesh->bounds().transformed(transform.localToWorld()) : Bounds::none();
    cache.pose = transform.worldVersion();
    cache.mesh = mesh;
}

void MeshRenderer::onEnable() { DrawRegistry::get().join(*this, drawSlot_); }

void MeshRenderer::onDisable() { DrawRegistry::get().leave(drawSlot_); }

} // namespace rw
