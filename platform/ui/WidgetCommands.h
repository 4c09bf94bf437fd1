#pragma once
// The scenario commands that act on widgets by name: `press NAME`, `down NAME`, `up NAME`. The
// runner adds the file and line to a failure's message.
#include <string>

namespace rw::ui {

struct CommandResult {
    bool ok = true;
    std::string error;
};

// Clicks the one active button named so. Pressing a non-interactable button is what a player can do
// too: nothing happens, and the log says so.
CommandResult pressButton(const std::string& name);
// Pointer down or up on the one active widget named so, at its centre, whatever covers it.
CommandResult pointerDownOn(const std::string& name);
CommandResult pointerUpOn(const std::string& name);

} // namespace rw::ui
