#include "frontend/SceneHandler.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "state/Keys.h"

#include <string>

namespace {

constexpr float kQuietMusicVolume = 0.2f;

// The entry for the stored location. The scene holds one per location; for a stored value the
// scene has no entry for (a damaged store, a short list) the first entry stands in, so the run
// still gets scenery, a sky and music. What stood in is noted for the log.
template <class T>
const T* entryFor(const std::vector<T>& list, const char* what, std::string& missing) {
    const int location = rw::Settings::getInt(Keys::location, 0);
    if (location >= 0 && static_cast<std::size_t>(location) < list.size()) return &list[static_cast<std::size_t>(location)];
    missing += missing.empty() ? what : std::string(", ") + what;
    return list.empty() ? nullptr : &list.front();
}

} // namespace

void SceneHandler::awake() {
    std::string missing;
    for (const rw::Ref<rw::GameObject>& root : AllScens) {
        if (rw::GameObject* g = root.get()) g->setActive(false);
    }
    if (const rw::Ref<rw::GameObject>* shown = entryFor(AllScens, "scenery", missing)) {
        if (rw::GameObject* g = shown->get()) g->setActive(true);
    }

    if (const rw::SkyMaterial* sky = entryFor(skys, "sky", missing)) rw::RenderSettings::setSkybox(*sky);

    if (rw::AudioSource* music = audiomy.get()) {
        if (const rw::ClipRef* clip = entryFor(clipsmy, "music", missing)) music->setClip(*clip);
        music->play();
        if (music->clip() && music->clip()->name() == "bg2") music->setVolume(kQuietMusicVolume);
    } else {
        missing += missing.empty() ? "music source" : ", music source";
    }

    if (!missing.empty()) {
        rw::Log::warning("SceneHandler has no " + missing + " for location " +
                         std::to_string(rw::Settings::getInt(Keys::location, 0)) + "; the first entry stands in where there is one.");
    }
}
