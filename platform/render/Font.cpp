/*
 * Turns two TrueType faces into glyph boxes, kerning tables and one shared distance-field atlas,
 * and decodes the text that will be drawn with them. The shared font lives in a function static
 * and is baked under a once flag, so a background start and a first use lead to the same single
 * bake. Loading reads both files, then bakes regular before bold, with the packing pen carried
 * from one to the other. Lookups read the finished tables without a lock, so they must come after
 * the bake has returned.
 */
#include "platform/render/Font.h"

#include "platform/log/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <mutex>
#include <iterator>
#include <thread>

namespace rw {

namespace {

// Yields 95 ASCII, 96 Latin-1 and 12 extra code points, 203 per face. U+FFFD is among them because
// glyph() falls back to it.
std::vector<std::uint32_t> bakedCodepoints() {
    std::vector<std::uint32_t> cps;
    for (std::uint32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (std::uint32_t c = 160; c < 256; ++c) cps.push_back(c);
    // Punctuation the texts use: dashes, quotes, ellipsis, bullet, arrows.
    for (std::uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x2190u, 0x2192u,
                            0x20ACu, 0xFFFDu}) {
        cps.push_back(c);
    }
    return cps;
}

// An empty file counts as a failure too, so the parser is not handed a buffer without data.
bool readFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// One glyph's result, held apart from the atlas so that threads can fill these in any order and
// packing can follow on one thread.
struct BakedGlyph {
    std::uint32_t codepoint = 0;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    float advance = 0.f;
    std::vector<std::uint8_t> pixels; // top row first
};

} // namespace

namespace {
struct InterfaceFont {
    Font font;
    std::once_flag baked;
    std::string error;
    // Declared last, hence destroyed first: a future from std::async waits for its task, so font
    // and error outlive a bake still running at exit.
    std::future<void> background;
    void bake() {
        // A second caller blocks here until the first has finished, which makes font and error
        // readable once bake() returns. A failed load also uses up the flag, so it is not tried
        // again.
        std::call_once(baked, [this] {
            if (!font.load(Font::kRegularPath, Font::kBoldPath, error) && error.empty()) error = "unknown reason";
        });
    }
};
InterfaceFont& interfaceFontState() {
    static InterfaceFont f;
    return f;
}
} // namespace

void Font::prepareInBackground() {
#ifndef __EMSCRIPTEN__
    // A page has no threads (they need cross-origin isolation): there the font is baked on first use.
    InterfaceFont& f = interfaceFontState();
    // A valid future means the bake was already started, so a repeated call does nothing.
    if (!f.background.valid()) f.background = std::async(std::launch::async, [&f] { f.bake(); });
#endif
}

Font& Font::interfaceFont() {
    InterfaceFont& f = interfaceFontState();
    f.bake();
    // The log is the main thread's: the failure is told here rather than by the baking thread.
    static bool told = false;
    if (!told && !f.font.loaded()) {
        told = true;
        Log::warning("The interface font could not be loaded (" + f.error + "); text will not be drawn.");
    }
    // Handed out even after a failure; loaded() tells the caller whether there is anything to
    // draw.
    return f.font;
}

bool Font::load(const std::string& regularPath, const std::string& boldPath, std::string& error) {
    loaded_ = false;
    std::vector<std::uint8_t> regular, bold;
    if (!readFile(regularPath, regular)) {
        error = "cannot read " + regularPath;
        return false;
    }
    // A missing bold face is no reason to lose the text: the regular one stands in.
    if (!readFile(boldPath, bold)) bold = regular;
    atlas_.assign(static_cast<std::size_t>(atlasWidth_) * static_cast<std::size_t>(atlasHeight_), 0);
    glyphs_[0].clear();
    glyphs_[1].clear();
    // One pen serves both faces, so bold glyphs continue on the row where the regular ones
    // stopped. It starts at 1 to leave an empty border pixel.
    int penX = 1, penY = 1, rowH = 0;
    if (!bake(regular, false, penX, penY, rowH, error)) return false;
    if (!bake(bold, true, penX, penY, rowH, error)) return false;
    loaded_ = true;
    return true;
}

bool Font::bake(const std::vector<std::uint8_t>& ttf, bool bold, int& penX, int& penY, int& rowH, std::string& error) {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "the font file is not a TrueType font";
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, bakeSize_);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The regular face alone sets the line metrics, so bold and regular text share baselines.
    // TrueType descents are normally negative, so subtracting one adds to the line height.
    if (!bold) {
        ascent_ = static_cast<float>(ascent) * scale;
        lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
    }

    const std::vector<std::uint32_t> cps = bakedCodepoints();
    std::vector<BakedGlyph> baked(cps.size());
    // The field reaches 5 pixels past the outline and a pixel of distance is worth 128 / 5 = 25.6
    // levels, so values fall from 128 on the edge to 0 at the padding's rim.
    const int pad = static_cast<int>(distanceRange_);
    const float distScale = 128.f / distanceRange_;
    // Distance fields are slow to compute; the glyphs are independent, so share them out.
    auto work = [&](std::size_t from, std::size_t step) {
        for (std::size_t i = from; i < cps.size(); i += step) {
            BakedGlyph& g = baked[i];
            g.codepoint = cps[i];
            const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cps[i]));
            // Index 0 is the font's "missing" glyph; skipping it leaves the mark off, so the code
            // point stays out of the table. A space is let through for its advance.
            if (index == 0 && cps[i] != 32) continue;
            int adv = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
            g.advance = static_cast<float>(adv) * scale;
            unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, pad, 128, distScale, &g.w, &g.h, &g.xoff, &g.yoff);
            if (sdf) {
                g.pixels.assign(sdf, sdf + static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h));
                stbtt_FreeSDF(sdf, nullptr);
            } else {
                // A glyph without an outline, such as a space, keeps its advance but takes no room
                // in the atlas.
                g.w = g.h = 0;
            }
            // Unicode ends at 0x10FFFF, so the top bit is free to serve as the mark; packing
            // strips it again.
            g.codepoint = cps[i] | 0x80000000u; // marks a glyph the font has
        }
    };
#ifdef __EMSCRIPTEN__
    const std::size_t threads = 1;
#else
    // hardware_concurrency() may return 0 when unknown; the clamp makes that one thread.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
#endif
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work, t, threads);
    // The calling thread takes the first share, and the joins must come before baked is read
    // below.
    work(0, threads);
    for (auto& t : pool) t.join();

    auto& table = glyphs_[bold ? 1 : 0];
    for (const BakedGlyph& g : baked) {
        if (!(g.codepoint & 0x80000000u)) continue;
        const std::uint32_t cp = g.codepoint & 0x7fffffffu;
        Glyph out;
        out.advance = g.advance;
        if (g.w > 0 && g.h > 0) {
            // Rows fill left to right, and a glyph that would pass the right edge starts a new row
            // below the tallest one so far. The spare pixel keeps texture filtering from picking
            // up a neighbour.
            if (penX + g.w + 1 > atlasWidth_) {
                penX = 1;
                penY += rowH + 1;
                rowH = 0;
            }
            if (penY + g.h + 1 > atlasHeight_) {
                error = "the glyphs do not fit the atlas";
                return false;
            }
            // The atlas is stored bottom row first, as the graphics side reads it.
            for (int y = 0; y < g.h; ++y) {
                const int row = atlasHeight_ - 1 - (penY + y);
                std::copy_n(g.pixels.begin() + static_cast<std::ptrdiff_t>(y) * g.w, g.w,
                            atlas_.begin() + static_cast<std::ptrdiff_t>(row) * atlasWidth_ + penX);
            }
            // Pen rows count from the top while v counts from the bottom. With penY 1 and height
            // 30, the pixels land in rows 993 to 1022, and v runs from 993/1024 to 1023/1024.
            const float aw = static_cast<float>(atlasWidth_), ah = static_cast<float>(atlasHeight_);
            out.uvMin = glm::vec2(static_cast<float>(penX) / aw, 1.f - static_cast<float>(penY + g.h) / ah);
            out.uvMax = glm::vec2(static_cast<float>(penX + g.w) / aw, 1.f - static_cast<float>(penY) / ah);
            out.offset = glm::vec2(static_cast<float>(g.xoff), static_cast<float>(g.yoff));
            out.size = glm::vec2(static_cast<float>(g.w), static_cast<float>(g.h));
            penX += g.w + 1;
            rowH = std::max(rowH, g.h);
        }
        table[cp] = out;
    }

    auto& kern = kerning_[bold ? 1 : 0];
    kern.clear();
    // Just printable ASCII pairs are asked for, 95 x 95 lookups; pairs without an adjustment are
    // not stored and read back as 0.
    for (std::uint32_t a = 32; a < 127; ++a) {
        for (std::uint32_t b = 32; b < 127; ++b) {
            const int k = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b));
            if (k != 0) kern[(static_cast<std::uint64_t>(a) << 32) | b] = static_cast<float>(k) * scale;
        }
    }
    return true;
}

// Tries the code point, then U+FFFD, then '?', in the same face; null when none of them is there,
// as before a load.
const Glyph* Font::glyph(std::uint32_t codepoint, bool bold) const {
    const auto& table = glyphs_[bold ? 1 : 0];
    if (auto it = table.find(codepoint); it != table.end()) return &it->second;
    if (auto it = table.find(0xFFFDu); it != table.end()) return &it->second;
    if (auto it = table.find('?'); it != table.end()) return &it->second;
    return nullptr;
}

float Font::kerning(std::uint32_t a, std::uint32_t b, bool bold) const {
    const auto& kern = kerning_[bold ? 1 : 0];
    // The left character sits in the high half of the key, so "AV" and "VA" are separate entries.
    auto it = kern.find((static_cast<std::uint64_t>(a) << 32) | b);
    return it == kern.end() ? 0.f : it->second;
}

// The lead byte gives the length and top bits, and each continuation byte adds six. E2 80 93 goes
// 2, 0x80, 0x2013.
std::vector<std::uint32_t> decodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFDu);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text becomes one U+FFFD and ends the decoding, so
        // the loop below cannot read past the buffer.
        if (i + static_cast<std::size_t>(extra) >= n) {
            out.push_back(0xFFFDu);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = s[i + static_cast<std::size_t>(k)];
            if ((d & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFDu);
            // Steps over the lead byte alone, so the byte that broke the sequence is read afresh:
            // C3 41 gives U+FFFD, then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace rw
