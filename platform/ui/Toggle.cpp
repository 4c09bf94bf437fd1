/*
 * Holds the on/off state, mirrors it in the check graphic and keeps a group's members exclusive. A
 * change of state goes through set, which switches this toggle, then the other members, then runs
 * bindings and listeners. Toggle and group refer to each other through Refs, and setGroup updates
 * both sides.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace rw {

Toggle& Toggle::bind(Behaviour* target, std::string operation, std::optional<std::string> argument) {
    bindings.push_back(Binding{Ref<Behaviour>(target), std::move(operation), std::move(argument)});
    return *this;
}

Toggle& Toggle::onValueChanged(std::function<void(bool)> listener) {
    listeners.push_back(std::move(listener));
    return *this;
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = Ref<Graphic>(g);
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) {
        auto& m = old->members_;
        // Handles to destroyed toggles are swept out too. Joining the same group again moves this
        // toggle to the end rather than listing it twice.
        m.erase(std::remove_if(m.begin(), m.end(), [this](const Ref<Toggle>& r) { return !r || r.get() == this; }),
                m.end());
    }
    group_ = Ref<ToggleGroup>(g);
    if (!g) return;
    g->members_.emplace_back(this);
    if (isOn_) {
        for (Toggle* other : g->toggles()) {
            // This toggle is already a member and on, so the others pass the allowSwitchOff check
            // in set.
            if (other != this) other->set(false, false);
        }
    }
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.get();
    if (!on && g && !g->allowSwitchOff && !g->anyOnBesides(this)) return;
    // Must come before the others are switched off: their set calls look for another member that
    // is on, and would refuse without this one.
    isOn_ = on;
    showGraphic();

    Ref<Toggle> self(this);
    if (on && g) {
        // Handles, not pointers: a member's handler may destroy another member.
        const std::vector<Ref<Toggle>> members = g->members_;
        for (const auto& r : members) {
            Toggle* other = r.get();
            if (other && other != this && other->isOn_) other->set(false, notify);
        }
    }
    // The other members' handlers may have destroyed this toggle by now.
    if (!self || !notify) return;
    const std::vector<std::function<void(bool)>> toCall = listeners;
    callBindings(bindings, on ? "true" : "false", gameObject().path());
    if (!self) return;
    for (const auto& listener : toCall) {
        if (listener) listener(on);
    }
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : members_) {
        if (Toggle* t = r.get()) out.push_back(t);
    }
    return out;
}

bool ToggleGroup::anyOnBesides(const Toggle* except) const {
    for (Toggle* t : toggles()) {
        if (t != except && t->isOn()) return true;
    }
    return false;
}

} // namespace rw
