#pragma once
// Named pictures for interface images: an Image's sprite name finds its texture here. Content
// registers the game's pictures (made in code) at start; an unknown name draws the plain colour and
// is logged once.
#include "platform/render/Texture.h"

#include <string>

namespace rw {

class Sprites {
public:
    static void add(const std::string& name, TextureRef texture);
    // Null when no picture has that name.
    static TextureRef find(const std::string& name);
    static std::size_t count();
};

} // namespace rw
