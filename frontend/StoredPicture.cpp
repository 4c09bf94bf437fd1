/*
 * Turns a stored index into a single visible picture, falling back to entry 0, and touches only
 * objects whose state differs, so it can be called every frame.
 */
#include "frontend/StoredPicture.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

void showStoredPicture(const std::vector<rw::Ref<rw::GameObject>>& pictures, const char* key, const char* owner,
                       std::set<std::string>& reported) {
    if (pictures.empty()) return;
    const int stored = rw::Settings::getInt(key, 0);
    std::size_t shown = 0;
    if (stored >= 0 && static_cast<std::size_t>(stored) < pictures.size()) {
        shown = static_cast<std::size_t>(stored);
    } else if (reported.insert(std::string(key) + "=" + std::to_string(stored)).second) {
        rw::Log::warning(std::string(owner) + " has no picture for " + key + " " + std::to_string(stored) + " (" +
                         std::to_string(pictures.size()) + " pictures); picture 0 is shown.");
    }
    // Only the final state is set, so the shown picture is not switched off and on every frame.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Empty entries are skipped. With three pictures and a stored 7, entry 0 is switched on if
        // it was off, and entries 1 and 2 off if they were on.
        if (rw::GameObject* g = pictures[i].get(); g && g->activeSelf() != (i == shown)) g->setActive(i == shown);
    }
}
