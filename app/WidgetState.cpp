/*
 * Forwards named button presses and pointer events to the platform's widgets, shortening long
 * names in the errors that come back, and copies an object's widget values into JSON.
 */
#include "app/WidgetState.h"

#include "app/Quote.h"

#include "platform/core/GameObject.h"
#include "platform/ui/WidgetCommands.h"
#include "platform/ui/WidgetState.h"

namespace app {

namespace {
// The widget commands quote the name they were given whole; a script's error quotes a little of it.
std::string clippedName(std::string error, const std::string& name) {
    const std::string cut = clip(name);
    if (cut == name) return error;
    // The search resumes after the inserted text so it cannot match inside it: a hit at 8 with a
    // 20-character cut continues from 28.
    for (auto at = error.find(name); at != std::string::npos; at = error.find(name, at + cut.size()))
        error.replace(at, name.size(), cut);
    return error;
}
} // namespace

bool pressButton(const std::string& name, std::string& error) {
    const auto r = rw::ui::pressButton(name);
    error = clippedName(r.error, name);
    return r.ok;
}

bool pointerOnWidget(const std::string& name, bool down, std::string& error) {
    const auto r = down ? rw::ui::pointerDownOn(name) : rw::ui::pointerUpOn(name);
    error = clippedName(r.error, name);
    return r.ok;
}

void addWidgetState(rw::GameObject& g, nlohmann::json& out) {
    const rw::ui::WidgetState w = rw::ui::widgetState(g);
    // A value the widget lacks leaves its key out altogether; it is not written as null.
    if (w.text) out["text"] = *w.text;
    if (w.fill) out["fill"] = *w.fill;
    if (w.isOn) out["isOn"] = *w.isOn;
    if (w.value) out["value"] = *w.value;
    if (w.size) out["size"] = *w.size;
}

} // namespace app
