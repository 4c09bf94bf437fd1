#pragma once
// Named pictures for interface images: an Image's sprite name finds its texture here. Content
// registers the game's pictures (made in code) at start; an unknown name draws the plain colour and
// is logged once.
#include "platform/render/Texture.h"

#include <functional>
#include <string>

namespace rw {

class Sprites {
public:
    static void add(const std::string& name, TextureRef texture);
    // A picture painted the first time something asks for it, so start-up pays only for what the
    // first screen shows.
    static void addLazy(const std::string& name, std::function<TextureRef()> paint);
    // Null when no picture has that name.
    static TextureRef find(const std::string& name);
    static std::size_t count();
};

} // namespace rw
