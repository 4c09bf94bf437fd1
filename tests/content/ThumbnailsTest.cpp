#include "content/visuals/Sprites.h"
#include "content/visuals/Thumbnails.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sprites.h"
#include "platform/scenes/Scene.h"

#include "EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace content::visuals {
namespace {

// Walks every loaded scene from its roots down, counting each object once. The lambda is held in a
// std::function because it has to call itself by name.
std::size_t objectCount() {
    std::size_t n = 0;
    std::function<void(const rw::GameObject&)> count = [&](const rw::GameObject& g) {
        ++n;
        for (const auto& c : g.children()) count(*c);
    };
    for (rw::Scene* s : rw::World::get().loadedScenes())
        for (const auto& root : s->roots()) count(*root);
    return n;
}

// Share of pixels that differ clearly between two pictures of one size.
double difference(const rw::Texture& a, const rw::Texture& b) {
    // Pictures of different sizes count as wholly different. The check also guards the loop, which
    // reads b at positions taken from a's length.
    if (a.width() != b.width() || a.height() != b.height()) return 1.0;
    std::size_t differing = 0;
    const auto& pa = a.pixels();
    const auto& pb = b.pixels();
    for (std::size_t i = 0; i < pa.size(); i += 4) {
        // The differences of all four channels are added up: 6 in each makes 24 and is still
        // ignored, 7 in each makes 28 and counts.
        int d = 0;
        for (std::size_t c = 0; c < 4; ++c) d += std::abs(static_cast<int>(pa[i + c]) - static_cast<int>(pb[i + c]));
        if (d > 24) ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(pa.size() / 4);
}

// Distinct colours, in coarse steps: the bare background gradient alone has fewer than ten.
std::size_t colourCount(const rw::Texture& t) {
    std::set<int> seen;
    const auto& p = t.pixels();
    // Keeps the top four bits of red, green and blue and packs them into one number, so near
    // shades fall together: (200, 100, 50) becomes 12, 6, 3, or 0xC63. Alpha is ignored.
    for (std::size_t i = 0; i < p.size(); i += 4) seen.insert((p[i] >> 4) << 8 | (p[i + 1] >> 4) << 4 | (p[i + 2] >> 4));
    return seen.size();
}

// Saves a picture as a PNG file, top row first as files keep it.
bool save(const rw::Texture& t, const std::string& path) {
    rw::Picture p{t.width(), t.height(), {}};
    // The texture keeps its bottom row first, so rows are copied from the last to the first; a
    // picture three rows high is written 2, 1, 0.
    for (int y = t.height() - 1; y >= 0; --y) {
        // The cast comes before the multiplications, so the offset is worked out in the wider type
        // and not in int.
        const auto row = t.pixels().begin() + static_cast<std::ptrdiff_t>(y) * t.width() * 4;
        p.rgba.insert(p.rgba.end(), row, row + t.width() * 4);
    }
    std::string error;
    // The size is asked for only after a successful write, since file_size throws when the file is
    // not there.
    return rw::writePng(p, path, error) && std::filesystem::file_size(path) > 0;
}

// Where the pictures go to be looked at: ROADWRATH_THUMBNAILS when set, else a temporary folder.
std::string pictureFolder() {
    const char* chosen = std::getenv("ROADWRATH_THUMBNAILS");
    const std::string folder = chosen ? chosen : ::testing::TempDir() + "roadwrath-thumbnails";
    std::filesystem::create_directories(folder);
    return folder;
}

class Thumbnails : public rw::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without this a test could start with pictures painted by an earlier one, and the painter
        // would find nothing pending.
        forgetPaintedThumbnails();
    }
};

TEST_F(Thumbnails, EveryThumbnailIsAFullDistinctPicture) {
    // Read before any painting, as the values that must still stand at the end.
    const glm::vec3 fog = rw::RenderSettings::fog().colour, ambient = rw::RenderSettings::ambientLight();
    std::map<std::string, rw::TextureRef> all;
    for (const std::string& name : thumbnailNames()) all[name] = paintThumbnail(name);
    ASSERT_EQ(all.size(), 23u);
    const std::string folder = pictureFolder();
    for (const auto& [name, t] : all) {
        ASSERT_TRUE(t) << name;
        EXPECT_TRUE(save(*t, folder + "/" + name + ".png")) << name;
        EXPECT_EQ(t->width(), kThumbnailWidth) << name;
        EXPECT_EQ(t->height(), kThumbnailHeight) << name;
        EXPECT_GT(colourCount(*t), 20u) << name << " looks blank";
    }
    // b starts just after a, so each pair is compared once and no picture with itself: 23 pictures
    // make 253 pairs.
    for (auto a = all.begin(); a != all.end(); ++a)
        for (auto b = std::next(a); b != all.end(); ++b)
            EXPECT_GT(difference(*a->second, *b->second), 0.05) << a->first << " and " << b->first << " look the same";
    // Painting builds objects and takes every one of them away again; no scenery's fog or light
    // came on while it stood.
    EXPECT_EQ(objectCount(), 0u);
    EXPECT_EQ(rw::RenderSettings::fog().colour, fog);
    EXPECT_EQ(rw::RenderSettings::ambientLight(), ambient);
}

TEST_F(Thumbnails, UnknownNamesPaintNothing) {
    // Near misses of real names: an index just past the ten vehicles counted from 0, a negative
    // one, a missing one, an unknown kind and a number with a leading zero.
    for (const char* name : {"vehicle10", "gun-1", "location", "coin", "gun01"}) EXPECT_FALSE(paintThumbnail(name)) << name;
}

TEST_F(Thumbnails, PainterReplacesEachStandInOnceAndLeavesNoObjects) {
    registerSprites();
    std::map<std::string, rw::TextureRef> standIns;
    for (const std::string& name : thumbnailNames()) standIns[name] = rw::Sprites::find(name);
    // At four a frame, one frame leaves 19 of the 23 and the last three go in the sixth, so the
    // eight further frames below leave room to spare.
    rw::GameObject::create("Painter")->addComponent<ThumbnailPainter>()->perFrame = 4;
    // The painter's own object is part of this count, so the later comparison expects it to be
    // still there and nothing beside it.
    const std::size_t before = objectCount();
    frames(1);
    EXPECT_EQ(pendingThumbnailCount(), 23 - 4);
    frames(8);
    EXPECT_EQ(pendingThumbnailCount(), 0);
    EXPECT_EQ(objectCount(), before);
    std::map<std::string, rw::TextureRef> painted;
    for (const std::string& name : thumbnailNames()) {
        painted[name] = rw::Sprites::find(name);
        EXPECT_NE(painted[name], standIns[name]) << name;
        EXPECT_EQ(painted[name]->width(), kThumbnailWidth) << name;
    }
    // A fresh launch keeps the pictures: its painter has nothing left to do.
    rw::resetEngine();
    // The reset took the first painter away, so a new one is needed. Textures are compared by
    // reference, so a picture replaced by another texture would fail even if it looked the same.
    rw::GameObject::create("Painter")->addComponent<ThumbnailPainter>();
    frames(3);
    for (const std::string& name : thumbnailNames()) EXPECT_EQ(rw::Sprites::find(name), painted[name]) << name;
}

} // namespace
} // namespace content::visuals
