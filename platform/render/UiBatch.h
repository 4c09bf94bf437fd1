#pragma once
// The interface as triangles: every root canvas in drawing order, every widget in hierarchy order,
// turned into one vertex list and a few draw commands (one per run of the same texture). Built on
// the CPU so the GL back end only uploads it, and so layout can be checked without a screen.
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace rw {

class Canvas;
class Font;

struct UiVertex {
    glm::vec2 position{0.f}; // pixels, y up
    glm::vec2 uv{0.f};
    glm::vec4 colour{1.f};
    glm::vec2 local{0.f};    // pixels from the rectangle's centre, for rounded corners
    glm::vec4 shape{0.f};    // half width, half height, corner radius (pixels), mode (0 image, 1 text)
};

struct UiDraw {
    enum class Source { White, Font, Sprite };
    Source source = Source::White;
    TextureRef sprite; // for Source::Sprite
    std::uint32_t first = 0;
    std::uint32_t count = 0; // vertices, three per triangle
};

struct UiBatch {
    std::vector<UiVertex> vertices;
    std::vector<UiDraw> draws;
    std::size_t images = 0;
    std::size_t labels = 0;
};

// Text is skipped (boxes still draw) when the font is null or did not load.
UiBatch buildUi(const std::vector<Canvas*>& canvases, const Font* font);

// The triangles of a filled image: the part of the rectangle that fillAmount of the given method
// leaves showing. Exposed for tests.
struct FillShape {
    std::vector<glm::vec2> triangles; // pixel positions, three per triangle
};
FillShape fillShape(glm::vec2 min, glm::vec2 max, FillMethod method, FillOrigin origin, bool clockwise, float amount);

} // namespace rw
