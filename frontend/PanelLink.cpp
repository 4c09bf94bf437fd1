/*
 * Switches linked objects from the panel's own enable and disable callbacks.
 */
#include "frontend/PanelLink.h"

void PanelLink::onEnable() {
    apply(true);
    // Runs after apply(), so an object also listed in follow ends up closed.
    for (const rw::Ref<rw::GameObject>& g : closeOnOpen)
        if (rw::GameObject* o = g.get()) o->setActive(false);
}

void PanelLink::onDisable() { apply(false); }

void PanelLink::apply(bool open) {
    for (const rw::Ref<rw::GameObject>& g : follow)
        if (rw::GameObject* o = g.get()) o->setActive(open);
    for (const rw::Ref<rw::GameObject>& g : inverse)
        if (rw::GameObject* o = g.get()) o->setActive(!open);
}
