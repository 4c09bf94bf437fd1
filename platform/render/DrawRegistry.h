#pragma once
// Every drawable component that is enabled on an active object, kind by kind, in the order a walk
// from the roots would meet them. Components join when they are enabled and leave when they are
// disabled, so a frame reads flat lists instead of walking the scene tree; the order is kept because
// drawing, the choice of the sun and the order of the "no longer rendered" hooks all follow it.
#include "platform/render/Mesh.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rw {

class Component;
class GameObject;

// A mesh's box in world space and what it was worked out from: the transform's world version and
// the mesh itself (held, so that a mesh made later at the same address cannot pass for it).
struct WorldBox {
    Bounds box = Bounds::none();
    std::uint64_t pose = 0;
    MeshRef mesh;
};

enum class DrawKind : std::uint8_t { Mesh, Particles, Trail, Text, Batch, Light, Canvas };
inline constexpr std::size_t kDrawKinds = 7;

// A drawable component's entry: its kind, its place in the registry and what the last visibility
// pass found for it.
class DrawSlot {
public:
    explicit DrawSlot(DrawKind k) : kind_(k) {}
    DrawSlot(const DrawSlot&) = delete;
    DrawSlot& operator=(const DrawSlot&) = delete;

    DrawKind kind() const { return kind_; }
    bool joined() const { return index_ >= 0; }
    // Inside some camera's view at the last visibility pass. (The last pass that found an object
    // rendered is kept on the object, where its hooks are decided.)
    bool visible = false;

private:
    friend class DrawRegistry;
    DrawKind kind_;
    std::int32_t index_ = -1;
    bool waiting_ = false; // joined since the lists were last put in order
};

class DrawRegistry {
public:
    // Empties itself first after a fresh launch, since objects then go without their disable hooks.
    static DrawRegistry& get();

    // Flat, so that a pass over a kind reads one array front to back and goes to the components
    // only for what they alone hold.
    struct Entry {
        Component* component = nullptr;
        DrawSlot* slot = nullptr;
        GameObject* object = nullptr; // the component's; a component never changes objects
        WorldBox world;               // meshes only
        bool visible = false;         // as the slot's, which is written only when it changes
    };

    void join(Component& c, DrawSlot& slot);
    void leave(DrawSlot& slot);
    // Puts what joined in its place and drops what left; cheap when nothing did.
    void settle();
    // Settled lists; each entry's component is live and enabled.
    const std::vector<Entry>& list(DrawKind kind) const { return lists_[static_cast<std::size_t>(kind)]; }
    // The cached world box of a joined mesh's entry, settled or waiting; null when it has none.
    WorldBox* worldBox(const DrawSlot& slot);

private:
    friend class RenderSystem; // the visibility pass keeps its findings in the entries
    std::vector<Entry>& entries(DrawKind kind) { return lists_[static_cast<std::size_t>(kind)]; }
    DrawRegistry() = default;
    // Tells the entries from this place on where they now stand.
    void renumber(std::vector<Entry>& list, std::size_t from);

    std::array<std::vector<Entry>, kDrawKinds> lists_;
    std::vector<Entry> waiting_;
    std::uint32_t changedKinds_ = 0; // a bit per kind that something joined or left
    std::uint64_t orderVersion_ = 0;
    std::uint64_t launch_ = 0;
};

} // namespace rw
