#include "platform/ads/BannerSafeArea.h"

#include "platform/ads/AdSdks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace rw {

void BannerSafeArea::awake() {
    if (const auto* rect = gameObject().getComponent<RectTransform>()) {
        position_ = rect->anchoredPosition;
        size_ = rect->sizeDelta;
    }
}

void BannerSafeArea::apply() {
    auto* rect = gameObject().getComponent<RectTransform>();
    if (!rect) return;
    const BannerInsets in = AdSdks::bannerInsets();
    // The top edge comes down by `top`, the bottom edge up by `bottom`; where the pivot sits decides
    // how much of that moves the position and how much the size.
    rect->sizeDelta = {size_.x, size_.y - in.top - in.bottom};
    rect->anchoredPosition = {position_.x, position_.y + in.bottom * (1.f - rect->pivot.y) - in.top * rect->pivot.y};
}

} // namespace rw
