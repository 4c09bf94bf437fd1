#pragma once
// The drawable screen in pixels. The window or device back end keeps it current (at start-up, after
// a fresh launch and on every resize); headless runs and tests keep the reference-sized default.
#include <glm/glm.hpp>

namespace rw {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    static glm::vec2 size();
    // Sizes below one pixel are raised to one, so layout never divides by zero.
    static void setSize(int w, int h);
};

} // namespace rw
