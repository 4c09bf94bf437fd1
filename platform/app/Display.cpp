/*
 * Holds at most one resolution request between frames: setResolution stores it, and a system
 * registered with the world carries it out from its beginFrame. That system's onReset drops a
 * request still waiting.
 */
#include "platform/app/Display.h"

#include "platform/core/World.h"
#include "platform/ui/Screen.h"

#include <optional>

namespace rw {

namespace {
struct Request {
    int width;
    int height;
    bool fullScreen;
};
std::optional<Request>& pending() {
    static std::optional<Request> r;
    return r;
}
std::function<void(int, int, bool)>& resizer() {
    static std::function<void(int, int, bool)> f;
    return f;
}
// Carries out requests at the start of each frame; joins the frame loop with the first request.
class DisplayRequests : public System {
public:
    void beginFrame() override { Display::applyPending(); }
    void onReset() override { pending().reset(); }
};

void joinFrameLoop() {
    static bool joined = [] {
        static DisplayRequests system;
        World::get().addSystem(&system);
        return true;
    }();
    (void)joined;
}
} // namespace

// A size below 1 is ignored and leaves an earlier request in place. A valid one overwrites it:
// 800x600 followed by 1024x768 applies only 1024x768.
void Display::setResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) return;
    joinFrameLoop();
    pending() = Request{width, height, fullScreen};
}

bool Display::hasPending() { return pending().has_value(); }

void Display::setWindowResizer(std::function<void(int, int, bool)> r) { resizer() = std::move(r); }

void Display::applyPending() {
    if (!pending()) return;
    const Request r = *pending();
    // Cleared before the resizer runs, so a request made from inside it waits for the next call
    // instead of being wiped.
    pending().reset();
    if (resizer()) {
        resizer()(r.width, r.height, r.fullScreen);
    } else {
        Screen::setSize(r.width, r.height);
    }
}

} // namespace rw
