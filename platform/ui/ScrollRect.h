#pragma once
// Moves a strip of content behind a viewport from a scroll bar's value: value v brings the content
// point `from + (to - from) * v` (reference units along the strip, from its left end) to the
// viewport's centre. Carousels give it the first and the last slide's centres, so every slide can
// come to the middle whatever the screen's width.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace rw {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour {
public:
    RW_COMPONENT(ScrollRect)

    Ref<RectTransform> content; // pinned by its left edge to the viewport's left edge
    Ref<Scrollbar> scrollbar;
    glm::vec2 centreSpan{0.f};

    void lateUpdate() override;
    // Where the content's left edge goes for a value, in reference units from the viewport's left.
    float contentOffset(float value) const;
};

} // namespace rw
