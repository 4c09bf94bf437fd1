#pragma once
// Requests to change the screen's resolution. Like on the devices the game was made for, a request
// takes effect at the start of the next frame, not at once: code that reads the screen size right
// after asking still sees the old one.
#include <functional>

namespace rw {

class Display {
public:
    static void setResolution(int width, int height, bool fullScreen);
    // At the start of a frame: carries out the last request, through the window when there is one
    // (which reports the size it got), else by setting the screen size itself.
    static void applyPending();
    // The window's way of resizing; unset for headless runs.
    static void setWindowResizer(std::function<void(int, int, bool)> resizer);
    static bool hasPending();
};

} // namespace rw
