#pragma once
// The interface font: DejaVu Sans, regular and bold, baked at start into one atlas of signed
// distances, so one small texture draws crisp text from 10 to 200 pixels high. Without the font file
// the game goes on: the log says so once and text is not drawn.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace rw {

struct Glyph {
    glm::vec2 uvMin{0.f}; // atlas texture space, v up
    glm::vec2 uvMax{0.f};
    glm::vec2 offset{0.f}; // from the pen on the baseline to the box's top-left, bake pixels, y down
    glm::vec2 size{0.f};   // box size in bake pixels
    float advance = 0.f;   // bake pixels
};

class Font {
public:
    // The font the interface uses; baked on first use, or by prepareInBackground.
    static Font& interfaceFont();
    // Starts baking the interface font on a thread of its own, so a launch does it while the
    // window and its context are made; interfaceFont() then waits for it if it must.
    static void prepareInBackground();

    // Bakes the two faces; false (and the reason) when a file is missing or unreadable.
    bool load(const std::string& regularPath, const std::string& boldPath, std::string& error);
    bool loaded() const { return loaded_; }

    // Null for a code point the font lacks; '?' stands in where the font has it.
    const Glyph* glyph(std::uint32_t codepoint, bool bold) const;
    float kerning(std::uint32_t a, std::uint32_t b, bool bold) const;
    float bakeSize() const { return bakeSize_; }    // pixel height the atlas was baked at
    float ascent() const { return ascent_; }        // bake pixels above the baseline
    float lineHeight() const { return lineHeight_; } // bake pixels from one baseline to the next

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    // One byte a pixel, bottom row first; 128 on a glyph's edge, more inside.
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    // How many atlas pixels one unit of distance spans on each side of the edge.
    float distanceRange() const { return distanceRange_; }

    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

private:
    struct Face;
    bool bake(const std::vector<std::uint8_t>& ttf, bool bold, int& penX, int& penY, int& rowH, std::string& error);

    bool loaded_ = false;
    float bakeSize_ = 40.f;
    float ascent_ = 0.f;
    float lineHeight_ = 0.f;
    float distanceRange_ = 5.f;
    int atlasWidth_ = 1024;
    int atlasHeight_ = 1024;
    std::vector<std::uint8_t> atlas_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_[2];
    std::unordered_map<std::uint64_t, float> kerning_[2];
};

// Decodes UTF-8; malformed bytes come out as U+FFFD, so bad text never stops the drawing.
std::vector<std::uint32_t> decodeUtf8(const std::string& text);

} // namespace rw
