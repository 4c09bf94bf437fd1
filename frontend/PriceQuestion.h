#pragma once
// The question a buy pop-up asks, with the price the screen set before opening it: written each time
// the pop-up opens, so the player sees what "YES" will cost.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/Ref.h"

#include <string>

namespace rw {
class Text;
}

class PriceQuestion : public rw::Behaviour {
public:
    RW_COMPONENT(PriceQuestion)

    rw::Ref<rw::Text> label;
    std::string before;
    std::string after;
    // A pop-up's class-wide pending price; it lives as long as the program.
    const rw::ClassField<int>* price = nullptr;

    void onEnable() override;
};
