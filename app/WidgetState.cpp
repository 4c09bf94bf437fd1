#include "app/WidgetState.h"

#include "platform/core/GameObject.h"
#include "platform/ui/WidgetCommands.h"
#include "platform/ui/WidgetState.h"

namespace app {

bool pressButton(const std::string& name, std::string& error) {
    const auto r = rw::ui::pressButton(name);
    error = r.error;
    return r.ok;
}

bool pointerOnWidget(const std::string& name, bool down, std::string& error) {
    const auto r = down ? rw::ui::pointerDownOn(name) : rw::ui::pointerUpOn(name);
    error = r.error;
    return r.ok;
}

void addWidgetState(rw::GameObject& g, nlohmann::json& out) {
    const rw::ui::WidgetState w = rw::ui::widgetState(g);
    if (w.text) out["text"] = *w.text;
    if (w.fill) out["fill"] = *w.fill;
    if (w.isOn) out["isOn"] = *w.isOn;
    if (w.value) out["value"] = *w.value;
    if (w.size) out["size"] = *w.size;
}

} // namespace app
