/*
 * Polls the bar's value each late update and slides the content strip to match.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

#include <algorithm>

namespace rw {

float ScrollRect::contentOffset(float value) const {
    const float viewportWidth = screenRectOf(gameObject()).size().x / std::max(Canvas::scaleFactor(), 1e-6f);
    const float v = std::clamp(value, 0.f, 1.f);
    // In a 1000-unit viewport with a span of 200 to 1000, value 0.5 gives 500 - 600 = -100.
    return viewportWidth * 0.5f - (centreSpan.x + (centreSpan.y - centreSpan.x) * v);
}

void ScrollRect::lateUpdate() {
    RectTransform* strip = content.get();
    Scrollbar* bar = scrollbar.get();
    if (!strip || !bar) return;
    strip->anchoredPosition.x = contentOffset(bar->value());
}

} // namespace rw
