#pragma once
// A world-space health bar over a zombie's head: it turns to face the camera and scales its fill
// strip to the fill amount of the bar's image, left edge fixed, so the image stays the one value
// the zombie reads and writes.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace rw {
class Image;
}

class HealthBarBillboard : public rw::Behaviour {
public:
    RW_COMPONENT(HealthBarBillboard)

    rw::Ref<rw::Image> fill;
    rw::Ref<rw::GameObject> strip; // the drawn fill, a bar of `width` centred on its object at full fill
    float width = 1.f;

    void lateUpdate() override;
};
