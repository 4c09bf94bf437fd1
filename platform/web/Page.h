#pragma once
// The web page around the game's canvas (web/page.js), as the engine's browser back ends reach it:
// the storage behind the file system, links, reachability, the screen's orientation and the
// page's own notices. Exists in the browser build only.
#include <string>

namespace rw::web {

// Hands the files written since the last call on to the browser's persistent storage (IndexedDB).
// Returns at once; the page writes in the background and tells the player once if it cannot.
void persistFiles();
// Opens url in a new tab or window (a browser may block it when no tap or key came just before).
void openWindow(const std::string& url);
// navigator.onLine: whether the browser believes it is on a network.
bool browserOnline();
// The screen's rotation from its natural orientation, in degrees counter-clockwise: 0, 90, 180, 270.
int screenAngle();
// The first frame of a scene is on screen (the page hides its loading bar and notes the time).
void sceneShown(const std::string& sceneName);
// The game stopped (quit, or the frame limit of ?frames=N): the page says so.
void gameEnded();

} // namespace rw::web
