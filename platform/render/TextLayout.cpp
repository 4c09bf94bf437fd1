/*
 * Turns a string into positioned glyph quads. The text is decoded to code points, split into
 * paragraphs and then into lines, all measured in the font's baked units. layoutText scales those
 * measures to pixels, finds the top of the block from the alignment, and walks each line from left
 * to right, emitting quads. Measuring and placing both step by advanceOf, which is where kerning
 * enters.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace rw {

namespace {

struct Line {
    std::vector<std::uint32_t> cps;
    float width = 0.f;
};

// A next of 0 means that nothing follows on the line, so no kerning is added. A code point without
// a glyph has no advance of its own.
float advanceOf(const Font& font, std::uint32_t cp, std::uint32_t next, bool bold) {
    const Glyph* g = font.glyph(cp, bold);
    float a = g ? g->advance : 0.f;
    if (next) a += font.kerning(cp, next, bold);
    return a;
}

float widthOf(const Font& font, const std::vector<std::uint32_t>& cps, bool bold) {
    float w = 0.f;
    for (std::size_t i = 0; i < cps.size(); ++i) w += advanceOf(font, cps[i], i + 1 < cps.size() ? cps[i + 1] : 0, bold);
    return w;
}

// Breaks at spaces; a word longer than the line stays whole and overflows, as a name would.
std::vector<Line> breakLines(const Font& font, const std::vector<std::uint32_t>& cps, bool bold, float maxWidth) {
    std::vector<Line> lines;
    // Starting with one paragraph means text ending in a newline yields a last empty line: "a\n"
    // lays out as two lines. Dropping '\r' makes "\r\n" a single break.
    std::vector<std::vector<std::uint32_t>> paragraphs(1);
    for (std::uint32_t c : cps) {
        if (c == '\n') {
            paragraphs.emplace_back();
        } else if (c != '\r') {
            paragraphs.back().push_back(c == '\t' ? ' ' : c);
        }
    }
    for (const auto& para : paragraphs) {
        if (maxWidth <= 0.f) {
            lines.push_back({para, widthOf(font, para, bold)});
            continue;
        }
        // Split on single spaces, so a run of spaces keeps its width when the words are joined again.
        std::vector<std::vector<std::uint32_t>> words(1);
        for (std::uint32_t c : para) {
            if (c == ' ') {
                words.emplace_back();
            } else {
                words.back().push_back(c);
            }
        }
        Line current;
        bool first = true;
        for (const auto& word : words) {
            std::vector<std::uint32_t> candidate = current.cps;
            if (!first) candidate.push_back(' ');
            candidate.insert(candidate.end(), word.begin(), word.end());
            const float w = widthOf(font, candidate, bold);
            // The space at a break goes to neither line. With a limit of 100, two words of 60 end
            // up on two lines, while a first word of 120 stays whole. The check for an empty
            // current line keeps a leading space from leaving a blank line above a long word.
            if (w > maxWidth && !first && !current.cps.empty()) {
                lines.push_back(current);
                current = Line{word, widthOf(font, word, bold)};
            } else {
                current = Line{candidate, w};
            }
            first = false;
        }
        lines.push_back(current);
    }
    return lines;
}

} // namespace

TextBlock layoutText(const Font& font, const std::string& text, float pixelSize, bool bold, glm::vec2 rectMin,
                     glm::vec2 rectMax, TextAlign alignment, bool wrap) {
    TextBlock block;
    // A pixelSize of 0 would also make k zero, and the wrap width below divides by k.
    if (!font.loaded() || text.empty() || pixelSize <= 0.f) return block;
    const float k = pixelSize / font.bakeSize();
    const float rectW = rectMax.x - rectMin.x;
    // The wrap width goes back into baked units: at pixel size 24 with a bake size of 48, k is 0.5
    // and a rectangle 200 wide wraps at 400.
    const std::vector<Line> lines = breakLines(font, decodeUtf8(text), bold, wrap ? rectW / k : 0.f);
    const float lineH = font.lineHeight() * k;
    float maxW = 0.f;
    for (const auto& l : lines) maxW = std::max(maxW, l.width * k);
    block.lines = static_cast<int>(lines.size());
    block.size = glm::vec2(maxW, lineH * static_cast<float>(lines.size()));

    int col = 1, row = 1; // 0 left/top, 1 centre, 2 right/bottom
    switch (alignment) {
    case TextAlign::TopLeft: col = 0; row = 0; break;
    case TextAlign::Top: col = 1; row = 0; break;
    case TextAlign::TopRight: col = 2; row = 0; break;
    case TextAlign::Left: col = 0; row = 1; break;
    case TextAlign::Centre: col = 1; row = 1; break;
    case TextAlign::Right: col = 2; row = 1; break;
    case TextAlign::BottomLeft: col = 0; row = 2; break;
    case TextAlign::Bottom: col = 1; row = 2; break;
    case TextAlign::BottomRight: col = 2; row = 2; break;
    }
    // For a rectangle from y 0 to 100 and a block 40 high, top is 100, 70 or 40 for rows 0, 1 and
    // 2. A block taller than the rectangle is not clipped and runs over its edge.
    float top = rectMax.y;
    if (row == 1) top = (rectMin.y + rectMax.y) * 0.5f + block.size.y * 0.5f;
    if (row == 2) top = rectMin.y + block.size.y;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = rectMin.x;
        const float w = line.width * k;
        if (col == 1) x = (rectMin.x + rectMax.x) * 0.5f - w * 0.5f;
        if (col == 2) x = rectMax.x - w;
        const float baseline = top - font.ascent() * k - lineH * static_cast<float>(li);
        for (std::size_t i = 0; i < line.cps.size(); ++i) {
            const std::uint32_t cp = line.cps[i];
            const Glyph* g = font.glyph(cp, bold);
            if (!g) continue;
            // Spaces and glyphs without width add no quad, but still move x along.
            if (g->size.x > 0.f && cp != ' ') {
                GlyphQuad q;
                const glm::vec2 topLeft(x + g->offset.x * k, baseline - g->offset.y * k);
                q.min = glm::vec2(topLeft.x, topLeft.y - g->size.y * k);
                q.max = glm::vec2(topLeft.x + g->size.x * k, topLeft.y);
                q.uvMin = g->uvMin;
                q.uvMax = g->uvMax;
                block.quads.push_back(q);
            }
            x += advanceOf(font, cp, i + 1 < line.cps.size() ? line.cps[i + 1] : 0, bold) * k;
        }
    }
    return block;
}

} // namespace rw
