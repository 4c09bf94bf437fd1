#pragma once
// The anti-aliasing effect of a camera: while this component is enabled on a camera's object, that
// camera's picture is smoothed (a fast approximate pass after drawing, which phones' OpenGL ES 3.0
// can do as well). Switching it off saves the pass on slow devices.
#include "platform/core/Component.h"

namespace rw {

class AntiAliasing : public Component {
public:
    RW_COMPONENT(AntiAliasing)
};

} // namespace rw
