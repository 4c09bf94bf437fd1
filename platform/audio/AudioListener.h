#pragma once
// The ears of the scene. While no enabled listener is on an active object, nothing is heard;
// sources keep playing (and keep time) regardless.
#include "platform/core/Component.h"

namespace rw {

class AudioListener : public Component {
public:
    RW_COMPONENT(AudioListener)

    void onEnable() override;
    void onDisable() override;
};

} // namespace rw
