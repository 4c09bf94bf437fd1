#pragma once
// Every drawable component that is enabled on an active object, kind by kind, in the order a walk
// from the roots would meet them. Components join when they are enabled and leave when they are
// disabled, so a frame reads flat lists instead of walking the scene tree; the order is kept because
// drawing, the choice of the sun and the order of the "no longer rendered" hooks all follow it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rw {

class Component;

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

    struct Entry {
        Component* component = nullptr;
        DrawSlot* slot = nullptr;
    };

    void join(Component& c, DrawSlot& slot);
    void leave(DrawSlot& slot);
    // Puts what joined in its place and drops what left; cheap when nothing did.
    void settle();
    // Settled lists; each entry's component is live and enabled.
    const std::vector<Entry>& list(DrawKind kind) const { return lists_[static_cast<std::size_t>(kind)]; }
private:
    DrawRegistry() = default;
    void renumber(std::vector<Entry>& list);

    std::array<std::vector<Entry>, kDrawKinds> lists_;
    std::vector<Entry> waiting_;
    std::uint32_t changedKinds_ = 0; // a bit per kind that something joined or left
    std::uint64_t orderVersion_ = 0;
    std::uint64_t launch_ = 0;
};

} // namespace rw
