#pragma once
// The windowed runner: the game in an SDL window with OpenGL drawing. It feeds the keyboard and the
// mouse (as the primary pointer) to the input state, and the touch screen's fingers through the
// device input; keeps the screen size in step with the window, and presents each frame.
#include <cstdint>
#include <memory>
#include <string>

namespace rw {
class SdlDeviceInput;
class Window;
}

namespace app {

class WindowRunner {
public:
    // Null when there is no window to be had: error is the one line to print.
    static std::unique_ptr<WindowRunner> open(int width, int height, std::string& error);
    ~WindowRunner();

    // Takes the window's events; false once the window has been closed.
    bool pumpEvents();
    // Shows the frame just drawn.
    void present();
    // After a scripted frame: present it and take the events; false when the window was closed.
    bool afterFrame();
    // Plays in real time until the window closes, the game quits or frameLimit frames (when >= 0).
    void runLive(long frameLimit);

private:
    static constexpr double kMinLiveFrame = 1.0 / 60.0;
    struct LiveLoop {
        long frameLimit = -1;
        long frames = 0;
        std::uint64_t last = 0;
        double frequency = 1.0;
        std::string sceneShown; // the scene the page was last told about
    };

    WindowRunner() = default;
    // One frame of live play; false when play is over.
    bool liveFrame();
    LiveLoop live_;
    std::unique_ptr<rw::Window> window_;
    std::unique_ptr<rw::SdlDeviceInput> devices_; // touches, tilt and controllers
    bool pointerDown_ = false;
    bool releasePointerNextFrame_ = false;
};

} // namespace app
