/*
 * Collects the running game's state into one JSON value and writes it to a file. takeSnapshot
 * fills the top-level keys in turn, using describe to walk the object trees and storeEntries to
 * read the settings. writeSnapshot turns the result into text first, then gives replaceFile a
 * writer that puts that text into whatever file it is handed.
 */
#include "app/Snapshot.h"

#include "app/AdSnapshot.h"
#include "app/WidgetState.h"
#include "platform/app/ReplaceFile.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scenes/Scene.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"

#include <fstream>

namespace app {

using nlohmann::json;

namespace {
json vec3(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

// Appends the object and then its children, depth first, so the tree becomes a flat array with a
// parent ahead of its descendants. The path, not nesting, shows where an object belongs. Inactive
// objects are not filtered out here; the two active flags tell them apart.
void describe(rw::GameObject& g, json& out) {
    json o;
    o["path"] = g.path();
    o["name"] = g.name();
    o["tag"] = g.tag();
    o["active"] = g.activeSelf();
    o["activeInHierarchy"] = g.activeInHierarchy();
    o["position"] = vec3(g.transform().position());
    json comps = json::array();
    for (const auto& c : g.components()) comps.push_back(c->className());
    o["components"] = comps;
    addWidgetState(g, o);
    // o is moved from here, so its fields, the widget values included, must be set before this
    // line.
    out.push_back(std::move(o));
    for (const auto& ch : g.children()) describe(*ch, out);
}

json storeEntries() {
    // Starting from an object makes an empty store come out as {} and not null.
    json store = json::object();
    for (const auto& e : rw::Settings::store().entries()) {
        switch (e.type) {
        case rw::SettingsStore::Type::Int: store[e.key] = {{"type", "int"}, {"value", e.i}}; break;
        case rw::SettingsStore::Type::Float: store[e.key] = {{"type", "float"}, {"value", e.f}}; break;
        case rw::SettingsStore::Type::String: store[e.key] = {{"type", "string"}, {"value", e.s}}; break;
        }
    }
    return store;
}
} // namespace

json takeSnapshot() {
    json s;
    s["frame"] = rw::Time::frameCount();
    s["time"] = rw::Clock::get().time;
    s["unscaledTime"] = rw::Clock::get().unscaledTime;
    s["timeScale"] = rw::Clock::get().timeScale;
    rw::Scene* active = rw::World::get().activeScene();
    // With no active scene the name is empty and the build index is -1.
    s["scene"] = {{"name", active ? active->name() : ""}, {"buildIndex", active ? active->buildIndex() : -1}};
    s["store"] = storeEntries();
    json objects = json::array();
    for (rw::Scene* scene : rw::World::get().loadedScenes()) {
        for (const auto& root : scene->roots()) describe(*root, objects);
    }
    s["objects"] = std::move(objects);
    json log = json::array();
    for (const auto& l : rw::Log::lines())
        log.push_back({{"frame", l.frame}, {"level", rw::Log::levelName(l.level)}, {"text", l.text}});
    s["log"] = std::move(log);
    s["logDropped"] = rw::Log::dropped();
    json sounds = json::array();
    for (const auto& p : rw::SoundLog::entries())
        sounds.push_back({{"frame", p.frame}, {"clip", p.clip}, {"source", p.source}});
    s["sounds"] = std::move(sounds);
    s["soundsDropped"] = rw::SoundLog::dropped();
    s["ads"] = adsSnapshot();
    return s;
}

bool writeSnapshot(const std::string& path, std::string& error) {
    // Invalid UTF-8 in an object name must not make the whole dump fail.
    const std::string text = takeSnapshot().dump(1, ' ', false, json::error_handler_t::replace) + "\n";
    return rw::replaceFile(
        path,
        [&](const std::string& file, std::string& why) {
            std::ofstream f(file, std::ios::binary | std::ios::trunc);
            f << text;
            // Closing flushes buffered text, so the test that follows also catches a write that
            // fails at the very end, as well as a failed open.
            f.close();
            if (!f) why = "cannot write " + file;
            return static_cast<bool>(f);
        },
        error);
}

} // namespace app
