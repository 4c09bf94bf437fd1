#pragma once
// How a surface is drawn: a colour that multiplies the vertex colours, an optional texture made in
// code, and whether it blends. Materials are values: a renderer owns its own, so fading one car's
// trail never fades another's.
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

namespace rw {

enum class BlendMode {
    Opaque,
    Transparent, // alpha blended, drawn after the opaque pass, far to near
    Additive,    // glows: flames, sparks, lamps at night
};

struct Material {
    glm::vec4 colour{1.f};
    TextureRef texture;               // none: plain colour
    glm::vec2 textureScale{1.f};      // uv multiplied by this, then offset
    glm::vec2 textureOffset{0.f};
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;                  // false: colour as is, no light or shade (lamps, screens, sky props)
    glm::vec3 emission{0.f};          // added after lighting: windows lit at night, brake lights
    bool fogged = true;
    bool doubleSided = false;

    bool transparent() const { return blend != BlendMode::Opaque; }
    // The alpha that fades a transparent material; opaque ones ignore it.
    float alpha() const { return colour.a; }

    static Material opaque(glm::vec4 colour = glm::vec4(1.f), TextureRef texture = nullptr) {
        Material m;
        m.colour = colour;
        m.texture = std::move(texture);
        return m;
    }
    static Material transparentColour(glm::vec4 colour, TextureRef texture = nullptr) {
        Material m = opaque(colour, std::move(texture));
        m.blend = BlendMode::Transparent;
        return m;
    }
    static Material glow(glm::vec4 colour, TextureRef texture = nullptr) {
        Material m = opaque(colour, std::move(texture));
        m.blend = BlendMode::Additive;
        m.lit = false;
        return m;
    }
};

} // namespace rw
