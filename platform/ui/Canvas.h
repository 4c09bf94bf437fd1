#pragma once
// A screen-space root for widgets. Layout is written in reference units for a 1280×720 screen and
// scaled by min(screen width / 1280, screen height / 720): the whole reference screen always fits,
// so nothing laid out for 1280×720 ends up off screen on another aspect ratio; the spare room goes to
// the long side, where stretched and corner-anchored widgets spread out.
#include "platform/core/Component.h"
#include "platform/render/DrawRegistry.h"

#include <glm/glm.hpp>

namespace rw {

class Canvas : public Component {
public:
    RW_COMPONENT(Canvas)

    static constexpr float kReferenceWidth = 1280.f;
    static constexpr float kReferenceHeight = 720.f;

    // Root canvases draw, and take the pointer, in ascending order; ties go by hierarchy order.
    int sortingOrder = 0;

    // Screen pixels per reference unit.
    static float scaleFactor();
    // The screen measured in reference units; at least 1280×720.
    static glm::vec2 referenceScreenSize();

    // A canvas with no canvas above it covers the screen and sets the drawing order of all it holds.
    // One nested in another lays out like any rectangle and draws with its root.
    bool isRoot() const;

    void onEnable() override { DrawRegistry::get().join(*this, drawSlot_); }
    void onDisable() override { DrawRegistry::get().leave(drawSlot_); }

private:
    DrawSlot drawSlot_{DrawKind::Canvas};
};

// The root canvas an object draws in, or null when it is not under one.
Canvas* rootCanvasOf(const GameObject& object);

} // namespace rw
