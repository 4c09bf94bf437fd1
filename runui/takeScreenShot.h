#pragma once
// A keyboard-driven capture tool for any scene: G, H, J, K or L saves a numbered PNG of the screen
// at one to five times its size, after asking the display for a phone-portrait 640 x 1136.
#include "platform/core/Behaviour.h"

#include <string>

class takeScreenShot : public rw::Behaviour {
public:
    RW_COMPONENT(takeScreenShot)

    bool takeScreenShots = false; // not used
    std::string resolution;       // the last "width" "X" "height" text built

    void update() override;

    void screenShot(int factor);
};
