// Text layout over the baked font, and the interface batch the GL back end draws.
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiBuild.h"

namespace rw::test {
namespace {

// Comes back unloaded where DejaVu Sans is not installed, so a test that needs glyphs checks
// loaded() first and skips.
const Font& font() {
    const Font& f = Font::interfaceFont();
    return f;
}

// The start value is far above the coordinates used here, so the first quad replaces it. A block
// with no quads gives back 1e9 unchanged, so this only means something for text that laid out at
// least one glyph.
glm::vec2 extentMin(const TextBlock& b) {
    glm::vec2 m(1e9f);
    for (const auto& q : b.quads) m = glm::min(m, q.min);
    return m;
}
glm::vec2 extentMax(const TextBlock& b) {
    glm::vec2 m(-1e9f);
    for (const auto& q : b.quads) m = glm::max(m, q.max);
    return m;
}

TEST(Text, TheFontBakesBothFacesIntoOneAtlas) {
    if (!font().loaded()) GTEST_SKIP() << "DejaVu Sans is not installed";
    ASSERT_NE(font().glyph('A', false), nullptr);
    ASSERT_NE(font().glyph('A', true), nullptr);
    // Different corners in the atlas show that bold has a place of its own and is not the regular
    // glyph handed out twice.
    EXPECT_NE(font().glyph('A', false)->uvMin, font().glyph('A', true)->uvMin);
    EXPECT_GT(font().glyph('W', true)->advance, font().glyph('i', true)->advance);
    // Something the font lacks falls back to a stand-in rather than nothing.
    EXPECT_NE(font().glyph(0x4E2D, false), nullptr);
}

TEST(Text, WordsWrapAtTheRectangleAndAlignmentPlacesTheBlock) {
    if (!font().loaded()) GTEST_SKIP() << "DejaVu Sans is not installed";
    // A box 300 wide and 200 high with its middle at (250, 200). y grows upwards: text aligned to
    // the bottom is expected next to lo.y.
    const glm::vec2 lo(100.f, 100.f), hi(400.f, 300.f);
    const TextBlock one = layoutText(font(), "PLAY", 40.f, true, lo, hi, TextAlign::Centre);
    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(one.quads.size(), 4u);
    const glm::vec2 mid = (extentMin(one) + extentMax(one)) * 0.5f;
    EXPECT_NEAR(mid.x, 250.f, 4.f);
    EXPECT_NEAR(mid.y, 200.f, 10.f);

    const TextBlock wrapped = layoutText(font(), "choose your vehicle and go", 40.f, false, lo, hi, TextAlign::TopLeft);
    EXPECT_GE(wrapped.lines, 2);
    EXPECT_LE(extentMax(wrapped).x, hi.x + 1.f);
    EXPECT_NEAR(extentMin(wrapped).x, lo.x, 6.f);
    EXPECT_LE(extentMax(wrapped).y, hi.y + 1.f);

    const TextBlock right = layoutText(font(), "12345", 30.f, false, lo, hi, TextAlign::BottomRight);
    EXPECT_NEAR(extentMax(right).x, hi.x, 6.f);
    EXPECT_LT(extentMin(right).y, lo.y + 20.f);

    // A word longer than the line stays whole.
    const TextBlock longWord = layoutText(font(), "Supercalifragilistic", 60.f, false, lo, {200.f, 300.f}, TextAlign::Left);
    // The line is 100 wide here, from 100 to 200, and the word has no space to break at.
    EXPECT_EQ(longWord.lines, 1);
    EXPECT_EQ(layoutText(font(), "", 30.f, false, lo, hi, TextAlign::Centre).quads.size(), 0u);
}

TEST(Text, Utf8DecodingNeverStopsOnBadBytes) {
    // 0xC3 carries 3 and 0xA9 carries 0x29, so the code point is 3 * 64 + 41 = 233, which is 0xE9.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9"), (std::vector<std::uint32_t>{'a', 0xE9}));
    EXPECT_EQ(decodeUtf8("\xE2\x86\x92"), (std::vector<std::uint32_t>{0x2192}));
    EXPECT_EQ(decodeUtf8("x\xFF" "y"), (std::vector<std::uint32_t>{'x', 0xFFFD, 'y'}));
    // A sequence cut short by the end of the string gives one 0xFFFD for both its bytes, not one
    // each.
    EXPECT_EQ(decodeUtf8("z\xE2\x86"), (std::vector<std::uint32_t>{'z', 0xFFFD}));
    // The literal is in two parts because A is a hex digit and would otherwise join the escape. A
    // lead byte without its continuation must not swallow the character after it.
    EXPECT_EQ(decodeUtf8("\xC3" "A"), (std::vector<std::uint32_t>{0xFFFD, 'A'}));
}

TEST(Text, AMissingFontFileSaysWhyAndLaysOutNothing) {
    Font f;
    std::string error;
    EXPECT_FALSE(f.load("/nonexistent/DejaVuSans.ttf", "/nonexistent/bold.ttf", error));
    EXPECT_NE(error.find("/nonexistent/DejaVuSans.ttf"), std::string::npos);
    EXPECT_FALSE(f.loaded());
    // Layout accepts a font that failed to load and gives an empty block.
    EXPECT_TRUE(layoutText(f, "PLAY", 40.f, false, {0.f, 0.f}, {100.f, 100.f}, TextAlign::Centre).quads.empty());
}

class UiDrawing : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        World::get().setActiveScene(World::get().createScene("Test", 0));
        canvas_ = ui::makeCanvas("Canvas");
    }
    // Reads the canvas as it stands, with no frame run in between, so a test can change a widget,
    // build again and compare the two batches.
    UiBatch build(const Font* f) {
        std::vector<Canvas*> list{canvas_->getComponent<Canvas>()};
        return buildUi(list, f);
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(UiDrawing, HiddenWidgetsDrawNothingAndAPressedButtonLooksDarker) {
    Button* b = ui::makeButton(canvas_, "Play", "", RectLayout::centred({200.f, 80.f}));
    b->gameObject().getComponent<Image>()->colour = glm::vec4(0.8f, 0.8f, 0.8f, 1.f);
    GameObject* hidden = ui::makePanel(canvas_, "Hidden", RectLayout::fill(), glm::vec4(1.f));
    hidden->setActive(false);
    UiBatch before = build(nullptr);
    // A count of 2 would mean the inactive panel was drawn. With one image in the batch, the front
    // vertex read below has to be the button's.
    EXPECT_EQ(before.images, 1u);
    ASSERT_FALSE(before.vertices.empty());
    const float normal = before.vertices.front().colour.r;

    b->pointerPressed(PointerEvent{});
    UiBatch pressed = build(nullptr);
    EXPECT_LT(pressed.vertices.front().colour.r, normal);
    // Released first, so that the next build shows the disabled look and not a press still held.
    b->pointerReleased(PointerEvent{}, false);
    b->interactable = false;
    UiBatch greyed = build(nullptr);
    EXPECT_LT(greyed.vertices.front().colour.a, 1.f);
}

TEST_F(UiDrawing, TheLayoutScalesWithTheScreenAndTextNeedsTheFont) {
    // Made before the label because the widths below are read from the first two vertices of the
    // batch, which have to be the bar's.
    ui::makeImage(canvas_, "Bar", RectLayout::pinned({0.f, 1.f}, {340.f, 34.f}, {24.f, -16.f}));
    ui::makeText(canvas_, "Label", "READY", RectLayout::centred({400.f, 100.f}), 48.f);
    UiBatch big = build(&font());
    // The first batch is already built for the old size; only a new build picks this one up.
    Screen::setSize(640, 360);
    UiBatch small = build(&font());
    ASSERT_FALSE(big.vertices.empty());
    // The same bar, half the size on a half-size screen.
    const float bigW = big.vertices[1].position.x - big.vertices[0].position.x;
    const float smallW = small.vertices[1].position.x - small.vertices[0].position.x;
    EXPECT_NEAR(smallW * 2.f, bigW, 0.5f);
    if (font().loaded()) {
        EXPECT_EQ(big.labels, 1u);
    }
    // Without a font the boxes still draw and the labels are left out.
    UiBatch noFont = build(nullptr);
    EXPECT_EQ(noFont.labels, 0u);
    EXPECT_EQ(noFont.images, 1u);
}

TEST_F(UiDrawing, AnUnknownPictureDrawsItsColourAndIsLoggedOnce) {
    // Both widgets ask for the same missing name, so a message for each widget would give two
    // lines.
    ui::makeImage(canvas_, "A", RectLayout::centred({50.f, 50.f}), glm::vec4(1.f), "no-such-picture");
    ui::makeImage(canvas_, "B", RectLayout::centred({50.f, 50.f}), glm::vec4(1.f), "no-such-picture");
    Sprites::add("test-dot", Texture::generate(4, 4, [](glm::vec2) { return glm::vec4(1.f); }));
    ui::makeImage(canvas_, "C", RectLayout::centred({50.f, 50.f}), glm::vec4(1.f), "test-dot");
    UiBatch b = build(nullptr);
    EXPECT_EQ(b.images, 3u);
    ASSERT_EQ(b.draws.size(), 2u); // the two plain ones share a draw, the picture has its own
    EXPECT_EQ(b.draws[0].source, UiDraw::Source::White);
    EXPECT_EQ(b.draws[1].source, UiDraw::Source::Sprite);
    int mentions = 0;
    // The comparison adds 1 for a line that names the picture and 0 for the others.
    for (const auto& l : Log::lines()) mentions += l.text.find("no-such-picture") != std::string::npos;
    EXPECT_LE(mentions, 1);
}

} // namespace
} // namespace rw::test
