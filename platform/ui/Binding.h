#pragma once
// A widget's link to one operation of a behaviour, by the operation's name: scene content wires
// buttons as data, so a wrong name is a logged error, never a crash.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace rw {

struct Binding {
    Ref<Behaviour> target;
    std::string operation;
    // When absent the widget passes its own: a button its object's name, a toggle or scroll bar its
    // new value.
    std::optional<std::string> argument;
};

// Calls each binding in order. A target destroyed since it was bound is skipped quietly; one that was
// never set is a content mistake and is logged. The target's enabled state does not matter, as with
// bindings in the usual engines: a panel controller on an inactive object still gets its call. The
// arguments are copies because a handler may rewire, rename or destroy the widget they came from.
void callBindings(std::vector<Binding> bindings, std::string defaultArgument, std::string widgetPath);

} // namespace rw
