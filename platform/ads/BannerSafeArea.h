#pragma once
// Keeps a full-screen panel out of the room the banners on screen take at the top and bottom
// edges, so a banner never covers the buttons laid out in it (the run's HUD, a menu). Put it on the
// panel that fills its canvas; it moves the panel's edges in by the banners' heights every frame.
#include "platform/core/Behaviour.h"

#include <glm/glm.hpp>

namespace rw {

class BannerSafeArea : public Behaviour {
public:
    RW_COMPONENT(BannerSafeArea)

    void awake() override;
    void onEnable() override { apply(); }
    void lateUpdate() override { apply(); }

private:
    void apply();

    glm::vec2 position_{0.f}; // the panel's own layout, which the insets are taken from
    glm::vec2 size_{0.f};
};

} // namespace rw
