/*
 * Turns a scenario's widget name into an action: each command looks the name up, hands back the
 * lookup's message unless exactly one active widget matches, and otherwise clicks the button or
 * passes the pointer event to UiSystem.
 */
#include "platform/ui/WidgetCommands.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetLookup.h"

namespace rw::ui {

CommandResult pressButton(const std::string& name) {
    const WidgetMatch m = findActiveButton(name);
    if (!m.unique()) return {false, m.problem()};
    GameObject& g = *m.object;
    // The lookup accepts an object when at least one of its buttons is enabled, so disabled ones
    // are skipped here, and the break keeps a single press from clicking twice.
    for (Button* b : g.getComponents<Button>()) {
        if (!b->enabled()) continue;
        if (!b->click()) Log::info("press " + name + ": " + g.path() + " is not interactable; nothing happened.");
        break;
    }
    return {};
}

CommandResult pointerDownOn(const std::string& name) {
    const WidgetMatch m = findActiveWidget(name);
    if (!m.unique()) return {false, m.problem()};
    UiSystem::get().pointerDownOn(*m.object);
    return {};
}

CommandResult pointerUpOn(const std::string& name) {
    const WidgetMatch m = findActiveWidget(name);
    if (!m.unique()) return {false, m.problem()};
    UiSystem::get().pointerUpOn(*m.object);
    return {};
}

} // namespace rw::ui
