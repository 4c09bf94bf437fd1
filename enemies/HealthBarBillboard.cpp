#include "enemies/HealthBarBillboard.h"

#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

#include <algorithm>

void HealthBarBillboard::lateUpdate() {
    if (rw::Camera* cam = rw::Camera::main()) transform().setRotation(cam->transform().rotation());
    rw::GameObject* s = strip.get();
    const rw::Image* image = fill.get();
    if (!s || !image) return;
    const float amount = std::clamp(image->fillAmount(), 0.f, 1.f);
    // A zero scale makes a degenerate matrix; a sliver that reads as empty is kept instead.
    const float shown = std::max(amount, 0.001f);
    s->transform().setLocalScale({shown, 1.f, 1.f});
    s->transform().setLocalPosition({-0.5f * width * (1.f - shown), 0.f, 0.f});
}
