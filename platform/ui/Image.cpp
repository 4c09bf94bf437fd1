/*
 * Keeps an image's filled share within 0..1 on every set.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Clamp.h"

namespace rw {

void Image::setFillAmount(float amount) { fillAmount_ = clampUnit(amount); }

} // namespace rw
