#pragma once
// Places the glyphs of a label in its rectangle: words wrap at the rectangle's width, lines stack
// from the top, and the block sits where the alignment says. Pure arithmetic over the font's
// metrics, shared by the interface and the 3D text.
#include "platform/render/Font.h"
#include "platform/ui/Text.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace rw {

struct GlyphQuad {
    glm::vec2 min{0.f}; // pixels, y up
    glm::vec2 max{0.f};
    glm::vec2 uvMin{0.f};
    glm::vec2 uvMax{0.f};
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.f}; // of the laid-out text, pixels
    int lines = 0;
};

// rectMin and rectMax in pixels with y up; pixelSize is the font height in pixels. A width of 0 or
// less never wraps.
TextBlock layoutText(const Font& font, const std::string& text, float pixelSize, bool bold, glm::vec2 rectMin,
                     glm::vec2 rectMax, TextAlign alignment, bool wrap = true);

} // namespace rw
