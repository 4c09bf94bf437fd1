#pragma once
// Static batching: the meshes under an object that never move are merged into a few large meshes,
// one per look, so a street of houses costs a few draws instead of hundreds. The merged renderers
// stay where they are for culling and for switching off: a part that is switched off or destroyed
// stops drawing, since the batch remembers which triangles came from which renderer.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace rw {

class GameObject;
class MeshRenderer;

class StaticBatch : public Component {
public:
    RW_COMPONENT(StaticBatch)

    struct Source {
        Ref<MeshRenderer> renderer;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    struct Group {
        Material material;
        MeshRef mesh; // in world space
        std::vector<Source> sources;
    };

    const std::vector<Group>& groups() const { return groups_; }
    std::size_t sourceCount() const;

    void onEnable() override { DrawRegistry::get().join(*this, drawSlot_); }
    void onDisable() override { DrawRegistry::get().leave(drawSlot_); }

private:
    friend class StaticBatching;
    std::vector<Group> groups_;
    DrawSlot drawSlot_{DrawKind::Batch};
};

class StaticBatching {
public:
    // Merges every opaque mesh renderer under root (itself included, inactive ones too, so showing
    // them later draws them batched) into a StaticBatch on root. Transparent renderers are left to
    // draw on their own, since they must be sorted. Combining a root twice adds only what is new.
    // Returns the number of renderers merged.
    static int combine(GameObject& root);
};

} // namespace rw
