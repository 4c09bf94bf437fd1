#include "platform/render/Sprites.h"

#include <map>

namespace rw {

namespace {
// Pictures outlive fresh launches, like the font: they are content made once per process.
std::map<std::string, TextureRef>& table() {
    static std::map<std::string, TextureRef> t;
    return t;
}
} // namespace

void Sprites::add(const std::string& name, TextureRef texture) { table()[name] = std::move(texture); }

TextureRef Sprites::find(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second;
}

std::size_t Sprites::count() { return table().size(); }

} // namespace rw
