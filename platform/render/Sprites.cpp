/*
 * Keeps a process-wide map from name to picture, where an entry holds either a finished texture or
 * a function that paints it on the first lookup.
 */
#include "platform/render/Sprites.h"

#include <map>

namespace rw {

namespace {
struct Entry {
    TextureRef texture;
    std::function<TextureRef()> paint;
};
// Pictures outlive fresh launches, like the font: they are content made once per process.
std::map<std::string, Entry>& table() {
    static std::map<std::string, Entry> t;
    return t;
}
} // namespace

void Sprites::add(const std::string& name, TextureRef texture) { table()[name] = Entry{std::move(texture), nullptr}; }

void Sprites::addLazy(const std::string& name, std::function<TextureRef()> paint) {
    table()[name] = Entry{nullptr, std::move(paint)};
}

TextureRef Sprites::find(const std::string& name) {
    auto it = table().find(name);
    if (it == table().end()) return nullptr;
    Entry& e = it->second;
    if (!e.texture && e.paint) {
        e.texture = e.paint();
        // Dropping the painter once it returns means it runs once: if it gave null, later lookups
        // return null without painting again.
        e.paint = nullptr;
    }
    return e.texture;
}

std::size_t Sprites::count() { return table().size(); }

} // namespace rw
