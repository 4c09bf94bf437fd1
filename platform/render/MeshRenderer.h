#pragma once
// Draws a mesh with its object's transform. Switching the component off hides the mesh (and, for the
// cameras, the object stops being rendered).
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <algorithm>
#include <vector>

namespace rw {

class MeshRenderer : public Component {
public:
    RW_COMPONENT(MeshRenderer)

    MeshRenderer() = default;
    MeshRenderer(MeshRef m, Material mat) : mesh(std::move(m)), materials{std::move(mat)} {}

    MeshRef mesh;
    // One per sub-mesh; a sub-mesh past the end uses the last one. Never left empty by the setters.
    std::vector<Material> materials{Material{}};
    // Transparent renderers draw in ascending order, then far to near.
    int sortingOrder = 0;

    Material& material() {
        if (materials.empty()) materials.emplace_back();
        return materials.front();
    }
    const Material& material() const {
        static const Material plain;
        return materials.empty() ? plain : materials.front();
    }
    const Material& materialFor(std::size_t subMesh) const {
        if (materials.empty()) return material();
        return materials[std::min(subMesh, materials.size() - 1)];
    }

    // The mesh's box in world space, from the object's current transform. Kept until the object
    // moves or the mesh changes, so scenery that stays put never works it out again.
    Bounds worldBounds() const;
    // The same, kept in the given cache; empty without a mesh.
    const Bounds& worldBoundsIn(WorldBox& cache, const Transform& transform) const {
        if (mesh != cache.mesh || transform.worldVersion() != cache.pose) refreshBounds(cache, transform);
        return cache.box;
    }
    // Inside at least one camera's view at the last drawn frame.
    bool isVisible() const { return drawSlot_.visible; }
    // A static batch draws this renderer's triangles (see StaticBatch.h).
    bool batched() const { return batched_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    friend class StaticBatching;
    DrawSlot drawSlot_{DrawKind::Mesh};
    // Set when a static batch draws this renderer's triangles instead.
    bool batched_ = false;
    void refreshBounds(WorldBox& cache, const Transform& transform) const;
};

} // namespace rw
