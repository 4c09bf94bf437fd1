#include "platform/render/DrawRegistry.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

namespace rw {

namespace {

std::size_t componentIndex(const GameObject& g, const Component* c) {
    const auto& list = g.components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == c) return i;
    }
    return list.size();
}

// The order of a walk from the roots; components of one object in the order they were added.
bool walkOrder(const DrawRegistry::Entry& a, const DrawRegistry::Entry& b) {
    const GameObject& ga = a.component->gameObject();
    const GameObject& gb = b.component->gameObject();
    if (&ga != &gb) return GameObject::hierarchyBefore(ga, gb);
    return componentIndex(ga, a.component) < componentIndex(gb, b.component);
}

void dropLeft(std::vector<DrawRegistry::Entry>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const DrawRegistry::Entry& e) { return !e.component; }),
               list.end());
}

} // namespace

DrawRegistry& DrawRegistry::get() {
    static DrawRegistry registry;
    if (const std::uint64_t launch = World::get().launches(); launch != registry.launch_) {
        for (auto& list : registry.lists_) list.clear();
        registry.waiting_.clear();
        registry.changedKinds_ = 0;
        registry.launch_ = launch;
    }
    return registry;
}

void DrawRegistry::join(Component& c, DrawSlot& slot) {
    if (slot.joined()) return;
    slot.visible = false;
    slot.index_ = static_cast<std::int32_t>(waiting_.size());
    slot.waiting_ = true;
    waiting_.push_back({&c, &slot});
    changedKinds_ |= 1u << static_cast<unsigned>(slot.kind_);
}

void DrawRegistry::leave(DrawSlot& slot) {
    slot.visible = false;
    if (!slot.joined()) return;
    auto& list = slot.waiting_ ? waiting_ : lists_[static_cast<std::size_t>(slot.kind_)];
    list[static_cast<std::size_t>(slot.index_)].component = nullptr;
    slot.index_ = -1;
    slot.waiting_ = false;
    changedKinds_ |= 1u << static_cast<unsigned>(slot.kind_);
}

void DrawRegistry::settle() {
    const std::uint64_t order = World::get().hierarchyOrderVersion();
    const bool reordered = order != orderVersion_;
    if (!changedKinds_ && !reordered) return;
    dropLeft(waiting_);
    for (std::size_t k = 0; k < kDrawKinds; ++k) {
        if (!reordered && !(changedKinds_ & (1u << k))) continue;
        std::vector<Entry>& list = lists_[k];
        dropLeft(list);
        auto first = std::stable_partition(waiting_.begin(), waiting_.end(),
                                           [k](const Entry& e) { return static_cast<std::size_t>(e.slot->kind_) != k; });
        if (!reordered) {
            // A few join at a time: each finds its place in a few comparisons.
            for (auto it = first; it != waiting_.end(); ++it) {
                list.insert(std::upper_bound(list.begin(), list.end(), *it, walkOrder), *it);
            }
        } else {
            list.insert(list.end(), first, waiting_.end());
        }
        waiting_.erase(first, waiting_.end());
        // Objects moved among the others: their old places say nothing any more.
        if (reordered) std::sort(list.begin(), list.end(), walkOrder);
        renumber(list);
    }
    waiting_.clear();
    changedKinds_ = 0;
    orderVersion_ = order;
}

void DrawRegistry::renumber(std::vector<Entry>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].slot->index_ = static_cast<std::int32_t>(i);
        list[i].slot->waiting_ = false;
    }
}

} // namespace rw
