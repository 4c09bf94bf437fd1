#include "platform/render/DrawRegistry.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <iterator>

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

// Where the first gone entry stood (the size when none had gone): the places before it still hold.
std::size_t dropLeft(std::vector<DrawRegistry::Entry>& list) {
    auto gone = [](const DrawRegistry::Entry& e) { return !e.component; };
    const auto first = std::find_if(list.begin(), list.end(), gone);
    const auto from = static_cast<std::size_t>(first - list.begin());
    list.erase(std::remove_if(first, list.end(), gone), list.end());
    return from;
}

// After objects moved among the others most entries still stand in order: those out of place are
// taken out, put in order and merged back, which costs a comparison or two per entry where sorting
// everything again would cost many.
void putInWalkOrder(std::vector<DrawRegistry::Entry>& list) {
    std::vector<DrawRegistry::Entry> kept, moved;
    kept.reserve(list.size());
    for (auto& e : list) {
        if (kept.empty() || !walkOrder(e, kept.back())) {
            kept.push_back(std::move(e));
        } else if (kept.size() >= 2 && !walkOrder(e, kept[kept.size() - 2])) {
            // The one before jumped ahead of the rest: take that one out instead of everything after it.
            moved.push_back(std::move(kept.back()));
            kept.back() = std::move(e);
        } else {
            moved.push_back(std::move(e));
        }
    }
    list.clear();
    if (moved.empty()) {
        list.swap(kept);
        return;
    }
    std::sort(moved.begin(), moved.end(), walkOrder);
    std::merge(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()),
               std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()), std::back_inserter(list),
               walkOrder);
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
    Entry e;
    e.component = &c;
    e.slot = &slot;
    e.object = &c.gameObject();
    waiting_.push_back(std::move(e));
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

WorldBox* DrawRegistry::worldBox(const DrawSlot& slot) {
    if (!slot.joined()) return nullptr;
    auto& list = slot.waiting_ ? waiting_ : lists_[static_cast<std::size_t>(slot.kind_)];
    const auto i = static_cast<std::size_t>(slot.index_);
    return i < list.size() && list[i].slot == &slot ? &list[i].world : nullptr;
}

void DrawRegistry::settle() {
    const std::uint64_t order = World::get().hierarchyOrderVersion();
    const bool reordered = order != orderVersion_;
    if (!changedKinds_ && !reordered) return;
    dropLeft(waiting_);
    for (std::size_t k = 0; k < kDrawKinds; ++k) {
        if (!reordered && !(changedKinds_ & (1u << k))) continue;
        std::vector<Entry>& list = lists_[k];
        std::size_t from = dropLeft(list);
        auto first = std::stable_partition(waiting_.begin(), waiting_.end(),
                                           [k](const Entry& e) { return static_cast<std::size_t>(e.slot->kind_) != k; });
        if (!reordered) {
            // A few join at a time: each finds its place in a few comparisons.
            for (auto it = first; it != waiting_.end(); ++it) {
                const auto at = std::upper_bound(list.begin(), list.end(), *it, walkOrder);
                from = std::min(from, static_cast<std::size_t>(at - list.begin()));
                list.insert(at, std::move(*it));
            }
        } else {
            list.insert(list.end(), std::make_move_iterator(first), std::make_move_iterator(waiting_.end()));
            // Objects moved among the others: their old places say nothing any more.
            putInWalkOrder(list);
            from = 0;
        }
        waiting_.erase(first, waiting_.end());
        renumber(list, from);
    }
    waiting_.clear();
    changedKinds_ = 0;
    orderVersion_ = order;
}

void DrawRegistry::renumber(std::vector<Entry>& list, std::size_t from) {
    for (std::size_t i = from; i < list.size(); ++i) {
        list[i].slot->index_ = static_cast<std::int32_t>(i);
        list[i].slot->waiting_ = false;
    }
}

} // namespace rw
