#include "platform/web/Page.h"

#include "platform/ads/AdSdks.h"
#include "platform/input/Input.h"

#include <emscripten.h>

namespace rw::web {

namespace {
// Each asks the page when it has the hook, so the module also runs without our page (node).
EM_JS(void, jsPersistFiles, (), { if (Module.roadwrathPersist) Module.roadwrathPersist(); });
// With "noopener" the browser returns no handle, blocked or not: a blocked pop-up is the browser's
// to tell the player about.
EM_JS(void, jsOpenWindow, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(int, jsOnline, (), { return typeof navigator === "undefined" || navigator.onLine ? 1 : 0; });
EM_JS(int, jsScreenAngle, (), {
    if (typeof screen !== "undefined" && screen.orientation && typeof screen.orientation.angle === "number")
        return screen.orientation.angle;
    if (typeof window !== "undefined" && typeof window.orientation === "number") return (window.orientation + 360) % 360;
    return 0;
});
EM_JS(void, jsSceneShown, (const char* name), { if (Module.roadwrathSceneShown) Module.roadwrathSceneShown(UTF8ToString(name)); });
EM_JS(void, jsGameEnded, (), { if (Module.roadwrathEnded) Module.roadwrathEnded(); });
} // namespace

void persistFiles() { jsPersistFiles(); }
void openWindow(const std::string& url) { jsOpenWindow(url.c_str()); }
bool browserOnline() { return jsOnline() != 0; }
int screenAngle() { return jsScreenAngle(); }
void sceneShown(const std::string& sceneName) { jsSceneShown(sceneName.c_str()); }
void gameEnded() { jsGameEnded(); }

} // namespace rw::web

// For the page's checks: the sideways tilt the game reads now, in g, or NaN while no accelerometer
// steers, so a check can tell device-motion events reached the game and turned with the screen.
extern "C" EMSCRIPTEN_KEEPALIVE double roadwrath_tilt_x() {
    if (rw::Input::tiltSource() != rw::TiltSource::Accelerometer) return __builtin_nan("");
    return rw::Input::acceleration().x;
}

// For the page's checks: 1 while a full-screen advert holds the game, so a check that plays through
// the menus closes it as a player would instead of taking a held game for a frozen one.
extern "C" EMSCRIPTEN_KEEPALIVE int roadwrath_advert_shown() { return rw::AdSdks::holdsGame() ? 1 : 0; }
