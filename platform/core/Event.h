#pragma once
// A class-wide event in the style of the usual engines: handlers take (sender, event data) and are
// added and removed per subscriber and method, so a behaviour can unsubscribe exactly what it added.
// A subscriber destroyed without unsubscribing is skipped, never called through a dead pointer.
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace rw {

// Carries nothing; events that need data would derive from it.
struct EventArgs {};

class Event {
public:
    template <class S>
    using Method = void (S::*)(std::string sender, EventArgs e);

    template <class S>
    void add(S* subscriber, Method<S> method) {
        if (!subscriber || !method) return;
        Entry e;
        e.life = Ref<Object>(subscriber);
        e.subscriber = subscriber;
        e.type = std::type_index(typeid(S));
        e.method = std::make_shared<Method<S>>(method);
        e.call = [subscriber, method](const std::string& sender, const EventArgs& args) {
            (subscriber->*method)(sender, args);
        };
        entries_.push_back(std::move(e));
    }

    // Removes the last matching subscription, as a delegate removal does; no match does nothing.
    template <class S>
    void remove(S* subscriber, Method<S> method) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->subscriber == subscriber && it->type == std::type_index(typeid(S)) &&
                *std::static_pointer_cast<Method<S>>(it->method) == method) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    // True when at least one live subscriber is listening.
    bool hasHandlers() const {
        for (const auto& e : entries_) {
            if (e.life) return true;
        }
        return false;
    }
    std::size_t handlerCount() const { return entries_.size(); }

    // Handlers run in the order they were added; one may unsubscribe others while it runs.
    void raise(const std::string& sender, const EventArgs& args = {}) const {
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e.life) e.call(sender, args);
        }
    }

    void clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Object> life;
        const void* subscriber = nullptr;
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<void> method;
        std::function<void(const std::string&, const EventArgs&)> call;
    };
    std::vector<Entry> entries_;
};

} // namespace rw
