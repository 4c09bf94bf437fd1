#pragma once
// Scene glue for the menu's screens: what belongs to a panel comes and goes with it. The handlers
// switch panels; the 3D showcase behind a shop screen, the on-screen back button (hidden on the main
// menu) and the painted backdrop (hidden where the 3D stage shows) follow from which panel is up.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

class PanelLink : public rw::Behaviour {
public:
    RW_COMPONENT(PanelLink)

    // Active exactly while this panel is.
    std::vector<rw::Ref<rw::GameObject>> follow;
    // Inactive exactly while this panel is.
    std::vector<rw::Ref<rw::GameObject>> inverse;
    // Closed when this panel opens and left closed: a modal panel (the coin packs) puts away the
    // screens behind it, which the handler that opened it does not all know of.
    std::vector<rw::Ref<rw::GameObject>> closeOnOpen;

    void onEnable() override;
    void onDisable() override;

private:
    void apply(bool open);
};
