#include "runui/takeScreenShot.h"

#include "platform/app/Display.h"
#include "platform/app/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Screen.h"
#include "state/Keys.h"

#include <string>
#include <utility>

void takeScreenShot::update() {
    // The first key of the row that went down this frame decides; one picture a frame at most.
    static constexpr std::pair<rw::Key, int> kFactors[] = {
        {rw::Key::G, 1}, {rw::Key::H, 2}, {rw::Key::J, 3}, {rw::Key::K, 4}, {rw::Key::L, 5},
    };
    for (const auto& [key, factor] : kFactors) {
        if (rw::Input::getKeyDown(key)) {
            screenShot(factor);
            return;
        }
    }
}

void takeScreenShot::screenShot(int factor) {
    rw::Display::setResolution(640, 1136, false);
    // The size the screen reports now, which may still be the one before the request above.
    resolution = std::to_string(rw::Screen::width()) + "X" + std::to_string(rw::Screen::height());
    const std::string file = "ScreenShot-" + resolution + "-" + std::to_string(rw::Settings::getInt(Keys::number, 0)) + ".png";
    rw::ScreenCapture::captureScreenshot(file, factor);
    rw::Settings::setInt(Keys::number, rw::Settings::getInt(Keys::number, 0) + 1);
}
