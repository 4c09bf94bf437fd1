#pragma once
// The loading caption: cycles through its captions at `speed` captions per second.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace rw {
class Text;
}

class loadingText : public rw::Behaviour {
public:
    RW_COMPONENT(loadingText)

    rw::Ref<rw::Text> loading;
    std::vector<std::string> TextArray;
    float index = 0.f;
    float speed = 5.f;

    void update() override;
};
