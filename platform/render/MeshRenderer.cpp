#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace rw {

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return Bounds::none();
    return mesh->bounds().transformed(gameObject().transform().localToWorld());
}

void MeshRenderer::onEnable() { visible_ = false; }

void MeshRenderer::onDisable() { visible_ = false; }

} // namespace rw
