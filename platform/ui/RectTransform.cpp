#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace rw {

RectLayout RectLayout::fill(glm::vec4 margins) {
    RectLayout l;
    l.anchorMin = glm::vec2(0.f);
    l.anchorMax = glm::vec2(1.f);
    l.pivot = glm::vec2(0.5f);
    // Insets shrink the size and move the centre by half of their difference.
    l.sizeDelta = -glm::vec2(margins.x + margins.z, margins.y + margins.w);
    l.anchoredPosition = glm::vec2(margins.x - margins.z, margins.y - margins.w) * 0.5f;
    return l;
}

RectLayout RectLayout::centred(glm::vec2 size, glm::vec2 offset) {
    RectLayout l;
    l.sizeDelta = size;
    l.anchoredPosition = offset;
    return l;
}

RectLayout RectLayout::pinned(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    RectLayout l;
    l.anchorMin = anchor;
    l.anchorMax = anchor;
    l.pivot = anchor;
    l.sizeDelta = size;
    l.anchoredPosition = offset;
    return l;
}

void RectTransform::apply(const RectLayout& layout) {
    anchorMin = layout.anchorMin;
    anchorMax = layout.anchorMax;
    pivot = layout.pivot;
    anchoredPosition = layout.anchoredPosition;
    sizeDelta = layout.sizeDelta;
}

namespace {

// One level of layout: the rectangle children are placed in, in that level's own unscaled space,
// and the map from that space to screen pixels (scales from the Transforms above, then an offset).
struct Frame {
    ScreenRect rect;
    glm::vec2 scale{1.f};
    glm::vec2 offset{0.f};

    glm::vec2 toScreen(glm::vec2 p) const { return offset + scale * p; }
};

Frame wholeScreen() { return Frame{ScreenRect{glm::vec2(0.f), Screen::size()}, glm::vec2(1.f), glm::vec2(0.f)}; }

Frame frameOf(const GameObject& g) {
    if (const Canvas* c = g.getComponent<Canvas>(); c && c->isRoot()) return wholeScreen();
    const Frame parent = g.parentObject() ? frameOf(*g.parentObject()) : wholeScreen();
    const RectTransform* rt = g.getComponent<RectTransform>();
    if (!rt) return parent;

    const float s = Canvas::scaleFactor();
    const glm::vec2 pMin = parent.rect.min;
    const glm::vec2 pSize = parent.rect.size();
    const glm::vec2 aMin = pMin + rt->anchorMin * pSize;
    const glm::vec2 aMax = pMin + rt->anchorMax * pSize;
    const glm::vec2 size = (aMax - aMin) + rt->sizeDelta * s;
    const glm::vec2 pivotAt = glm::mix(aMin, aMax, rt->pivot) + rt->anchoredPosition * s;
    const glm::vec2 min = pivotAt - size * rt->pivot;

    // Own scale about the pivot: p -> ls * p + pivotAt * (1 - ls), then the parent's map.
    const glm::vec2 ls(g.transform().localScale());
    Frame f;
    f.rect = ScreenRect{min, min + size};
    f.scale = parent.scale * ls;
    f.offset = parent.toScreen(pivotAt * (glm::vec2(1.f) - ls));
    return f;
}

} // namespace

ScreenRect screenRectOf(const GameObject& object) {
    const Frame f = frameOf(object);
    const glm::vec2 a = f.toScreen(f.rect.min);
    const glm::vec2 b = f.toScreen(f.rect.max);
    // A negative scale mirrors the rectangle; keep min below max.
    return ScreenRect{glm::min(a, b), glm::max(a, b)};
}

ScreenRect RectTransform::screenRect() const { return screenRectOf(gameObject()); }

glm::vec3 elementPosition(const GameObject& object) {
    if (const auto* rect = object.getComponent<RectTransform>()) return glm::vec3(rect->anchoredPosition, 0.f);
    return object.transform().position();
}

void setElementPosition(GameObject& object, const glm::vec3& position) {
    if (auto* rect = object.getComponent<RectTransform>()) {
        rect->anchoredPosition = glm::vec2(position);
    } else {
        object.transform().setPosition(position);
    }
}

} // namespace rw
