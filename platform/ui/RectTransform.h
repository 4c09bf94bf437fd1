#pragma once
// A widget's rectangle, placed relative to its parent's rectangle the usual way: anchors are
// fractions of the parent, pivot a fraction of the widget itself, and anchoredPosition and sizeDelta
// are in canvas reference units, so a layout looks the same on every screen size.
#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace rw {

class GameObject;

// Screen pixels, y up, origin bottom left.
struct ScreenRect {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    // Edges count as inside, so the top-most of two widgets that share an edge takes the pointer there.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// All five placement values at once, for scene recipes.
struct RectLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f};

    // Stretched over the whole parent, inset by margins given as (left, bottom, right, top).
    static RectLayout fill(glm::vec4 margins = glm::vec4(0.f));
    // A box of a fixed size on the parent's centre, moved by offset.
    static RectLayout centred(glm::vec2 size, glm::vec2 offset = glm::vec2(0.f));
    // A box of a fixed size pinned by its own point `anchor` to the same point of the parent
    // ({0, 1} is the top-left corner: the box hangs right and down from it), moved by offset.
    static RectLayout pinned(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = glm::vec2(0.f));
};

class RectTransform : public Component {
public:
    RW_COMPONENT(RectTransform)

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f};

    void apply(const RectLayout& layout);
    void stretchToFill(glm::vec4 margins = glm::vec4(0.f)) { apply(RectLayout::fill(margins)); }
    void setCentredBox(glm::vec2 size, glm::vec2 offset = glm::vec2(0.f)) { apply(RectLayout::centred(size, offset)); }

    // The pixel rectangle on screen, through every RectTransform above up to the root canvas. The
    // object's local x and y scale grow or shrink it, and all it holds, about its pivot.
    ScreenRect screenRect() const;
};

// The rectangle an object covers on screen: its own RectTransform's, or its parent's when it has
// none (objects without one are transparent to layout). A root canvas covers the whole screen.
ScreenRect screenRectOf(const GameObject& object);

// Where an element stands for behaviours that slide it: a widget's anchored position (z = 0), or
// the world position of any other object; and the matching setter.
glm::vec3 elementPosition(const GameObject& object);
void setElementPosition(GameObject& object, const glm::vec3& position);

} // namespace rw
