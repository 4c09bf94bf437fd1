#include "app/WidgetState.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetCommands.h"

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
    if (auto* t = g.getComponent<rw::Text>()) out["text"] = t->text();
    if (auto* i = g.getComponent<rw::Image>()) out["fill"] = i->fillAmount();
    if (auto* t = g.getComponent<rw::Toggle>()) out["isOn"] = t->isOn();
    if (auto* s = g.getComponent<rw::Scrollbar>()) {
        out["value"] = s->value();
        out["size"] = s->size();
    }
}

} // namespace app
