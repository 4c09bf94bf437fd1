#pragma once
// An SDK notification as game code subscribes to it. Each subscription has an owner (the behaviour
// that subscribed) and returns a token: unsubscribing by token removes exactly that handler, and a
// handler whose owner has been destroyed is dropped, never called. Signals are raised only on the
// main thread, when the frame loop drains the ad service's queue.
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rw {

class AdSubscription {
public:
    AdSubscription() = default;
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const AdSubscription&) const = default;

private:
    template <class...> friend class AdSignal;
    explicit AdSubscription(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

namespace detail {
inline std::uint64_t nextAdSubscriptionId() {
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace detail

template <class... Args>
class AdSignal {
public:
    using Handler = std::function<void(Args...)>;

    // The handler runs only while owner is alive.
    AdSubscription subscribe(const Object& owner, Handler handler) { return add(owner.life(), std::move(handler)); }
    // Without an owner the handler stays until unsubscribed (tests, engine code).
    AdSubscription subscribe(Handler handler) { return add(nullptr, std::move(handler)); }

    // Removes that one handler and clears the token; an empty or stale token does nothing.
    void unsubscribe(AdSubscription& token) {
        std::erase_if(entries_, [&](const Entry& e) { return e.id == token.id_; });
        token = {};
    }
    bool subscribed(const AdSubscription& token) const {
        for (const auto& e : entries_) {
            if (e.id == token.id_ && e.live()) return true;
        }
        return false;
    }
    // Handlers whose owners are alive.
    std::size_t handlerCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.live() ? 1 : 0;
        return n;
    }
    void clear() { entries_.clear(); }

    // Handlers run in subscription order; one may subscribe or unsubscribe others while it runs.
    void raise(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.live(); });
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e.live() && stillSubscribed(e.id)) e.handler(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        bool owned = false;
        std::weak_ptr<Life> owner;
        Handler handler;
        bool live() const {
            if (!owned) return true;
            const auto l = owner.lock();
            return l && l->alive;
        }
    };
    AdSubscription add(const std::shared_ptr<Life>& owner, Handler handler) {
        if (!handler) return {};
        Entry e{detail::nextAdSubscriptionId(), owner != nullptr, owner, std::move(handler)};
        entries_.push_back(std::move(e));
        return AdSubscription(entries_.back().id);
    }
    bool stillSubscribed(std::uint64_t id) const {
        for (const auto& e : entries_) {
            if (e.id == id) return true;
        }
        return false;
    }
    std::vector<Entry> entries_;
};

// A question an SDK asks the game synchronously ("may this rewarded video be displayed?"). Every
// live handler must answer true; with none the SDK's own default holds. Ownership and tokens work
// as for a signal.
template <class Question>
class AdQuery;

template <class... Args>
class AdQuery<bool(Args...)> {
public:
    using Handler = std::function<bool(Args...)>;
    AdSubscription subscribe(const Object& owner, Handler handler) {
        if (!handler) return {};
        return answers_.subscribe(owner, [h = std::move(handler)](Tally& t, Args... args) {
            t.asked = true;
            t.yes = h(args...) && t.yes;
        });
    }
    void unsubscribe(AdSubscription& token) { answers_.unsubscribe(token); }
    std::size_t handlerCount() const { return answers_.handlerCount(); }
    void clear() { answers_.clear(); }

    bool ask(bool fallback, Args... args) {
        Tally t;
        answers_.raise(t, args...);
        return t.asked ? t.yes : fallback;
    }

private:
    struct Tally {
        bool asked = false;
        bool yes = true;
    };
    AdSignal<Tally&, Args...> answers_;
};

} // namespace rw
