// The gameplay scene's dressing by the stored "location": scenery, sky, music and the "bg2" rule.
#include "EngineTest.h"

#include "content/scenes/Scenes.h"
#include "content/sound/Synth.h"
#include "frontend/SceneHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "state/Keys.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace rw::test {
namespace {

// Well away from the 0.2 that the bg2 rule sets, so a volume left alone can be told from one that
// was lowered.
constexpr float kSceneVolume = 0.7f;

// What a behaviour of the scene sees when it starts: the dressing is done by then.
class DressingWitness : public Behaviour {
public:
    RW_COMPONENT(DressingWitness)
    std::vector<Ref<GameObject>> roots;
    // One flag per entry of roots, in the same order; an empty reference counts as not shown.
    std::vector<bool> shownAtStart;
    std::string skyAtStart;
    void start() override {
        for (const auto& r : roots) shownAtStart.push_back(r && r->activeSelf());
        skyAtStart = RenderSettings::skybox().name;
    }
};

// A silent clip of 2000 zero samples. The cases tell clips apart by name alone, so the contents
// are all the same.
ClipRef clipNamed(const std::string& name) { return AudioClip::create(name, std::vector<std::int16_t>(2000), 1000); }

// Builds the scene through the SceneManager, so that the handler under test runs at its real point
// in a load. The tests then read the result from the live objects, the render settings, the music
// source and the log.
class SceneDressing : public EngineTest {
protected:
    // A stand-in gameplay scene: ten roots "L0" … "L9" (all shown to begin with), ten skies "Sky0" …,
    // ten clips "Music0" … with entry 3 named "bg2", and a witness created first.
    void loadFixture(std::function<void(SceneHandler&)> edit = {}) {
        // The builder runs inside loadNow below, not here. It holds its own copy of edit, and it
        // keeps this, so the fixture has to outlive the build list entry.
        SceneManager::setBuildList({{"GamePlay", {}, [this, edit](Scene&) {
                                         auto* w = GameObject::create("Witness")->addComponent<DressingWitness>();
                                         GameObject* g = GameObject::create("SceneHandler");
                                         auto* source = g->addComponent<AudioSource>();
                                         source->setLoop(true);
                                         source->setVolume(kSceneVolume);
                                         // The handler comes to life before its lists are filled
                                         // in below, so it has to read them later than at its
                                         // creation.
                                         auto* h = g->addComponent<SceneHandler>();
                                         for (int i = 0; i < 10; ++i) {
                                             const std::string n = std::to_string(i);
                                             h->AllScens.emplace_back(GameObject::create("L" + n));
                                             SkyMaterial sky;
                                             sky.name = "Sky" + n;
                                             h->skys.push_back(sky);
                                             h->clipsmy.push_back(clipNamed(i == 3 ? "bg2" : "Music" + n));
                                         }
                                         h->audiomy = source;
                                         // A copy taken before edit runs: a test that empties an
                                         // entry of AllScens still leaves the witness looking at
                                         // the original root.
                                         w->roots = h->AllScens;
                                         // Runs last, once the defaults are in place, so a test
                                         // states only what differs from the full scene.
                                         if (edit) edit(*h);
                                         witness = w;
                                         music = source;
                                     }}});
        SceneManager::loadNow(0);
        // The witness records its findings in start, which needs a frame to run.
        frames(1);
    }
    // Relies on find passing over inactive objects: a hidden root is left out just like one that
    // does not exist. The names come back in index order.
    static std::vector<std::string> shownRoots() {
        std::vector<std::string> out;
        for (int i = 0; i < 10; ++i) {
            if (GameObject::find("L" + std::to_string(i))) out.push_back("L" + std::to_string(i));
        }
        return out;
    }
    // Counts the whole log, so a test that loads more than once has to call resetEngine in between
    // to get the count of one load.
    static long warnings() {
        return std::count_if(Log::lines().begin(), Log::lines().end(), [](const LogLine& l) { return l.level == LogLevel::Warning; });
    }

    Ref<DressingWitness> witness;
    Ref<AudioSource> music;
};

// Each case checks the same result twice: after the load, and as the witness saw it in its start.
TEST_F(SceneDressing, ShowsTheStoredLocationsSceneryOnlyWithItsSkyAndMusic) {
    struct Case {
        const char* what;
        int stored; // -1: nothing stored
        int shown;
        float volume;
    };
    // Index 3 is the one fixture clip named "bg2", so it alone expects 0.2; the others keep the
    // source's 0.7. Index 9 is the last of the ten entries.
    const Case cases[] = {
        {"an empty store is the desert", -1, 0, kSceneVolume},
        {"cityNight", 6, 6, kSceneVolume},
        {"the last location", 9, 9, kSceneVolume},
        {"a location whose music is bg2 plays it quietly", 3, 3, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case an empty store, log and scene, so neither the location nor the roots of
        // the case before can show up in this one.
        resetEngine();
        if (c.stored >= 0) Settings::setInt(Keys::location, c.stored);
        loadFixture();
        const std::string n = std::to_string(c.shown);
        EXPECT_EQ(shownRoots(), std::vector<std::string>{"L" + n});
        EXPECT_EQ(RenderSettings::skybox().name, "Sky" + n);
        ASSERT_NE(music.get(), nullptr);
        ASSERT_NE(music->clip(), nullptr);
        EXPECT_EQ(music->clip()->name(), c.shown == 3 ? "bg2" : "Music" + n);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FLOAT_EQ(music->volume(), c.volume);
        // Done before any behaviour of the scene starts.
        ASSERT_NE(witness.get(), nullptr);
        // Ten flags with a single true one: for location 6 only expected[6] is set, so a second
        // root left visible fails as surely as the right one being hidden.
        std::vector<bool> expected(10, false);
        expected[static_cast<std::size_t>(c.shown)] = true;
        EXPECT_EQ(witness->shownAtStart, expected);
        EXPECT_EQ(witness->skyAtStart, "Sky" + n);
        EXPECT_EQ(warnings(), 0);
    }
}

TEST_F(SceneDressing, TheBg2RuleLooksAtTheClipNameOnly) {
    // A clip that merely starts with bg2, or sits at the beach's place, keeps the scene's volume.
    Settings::setInt(Keys::location, 1);
    // Location 1 picks the renamed clip, so it is the one that plays. The trailing space makes a
    // prefix or trimmed comparison match and lower the volume to 0.2, while a comparison of the
    // whole name leaves 0.7.
    loadFixture([](SceneHandler& h) { h.clipsmy[1] = clipNamed("bg2 "); });
    EXPECT_FLOAT_EQ(music->volume(), kSceneVolume);
}

TEST_F(SceneDressing, AStoredValueTheSceneHasNoEntryForFallsBackToTheFirst) {
    // One past the last index, 9, and a negative number: the two sides of the valid range 0 to 9.
    for (const int stored : {10, -3}) {
        SCOPED_TRACE(stored);
        resetEngine();
        Settings::setInt(Keys::location, stored);
        loadFixture();
        EXPECT_EQ(shownRoots(), std::vector<std::string>{"L0"});
        EXPECT_EQ(RenderSettings::skybox().name, "Sky0");
        EXPECT_EQ(music->clip()->name(), "Music0");
        // Scenery, sky and music all fall back here, yet the load logs one warning and not one for
        // each list.
        EXPECT_EQ(warnings(), 1);
    }
}

// Each list is judged by its own length: location 5 is valid for the roots, so L5 is shown even
// though the music has to fall back to entry 0.
TEST_F(SceneDressing, ShortOrMissingSceneDataLeavesTheRestDressed) {
    Settings::setInt(Keys::location, 5);
    // Only the music list is short; there is no sky at all and one root has gone.
    loadFixture([](SceneHandler& h) {
        // Leaves Music0 and Music1, so index 5 is past the end while entry 0 is still there to
        // fall back on.
        h.clipsmy.resize(2);
        h.skys.clear();
        // Hidden by hand first, because the handler cannot reach the root once its entry is empty;
        // L7 would otherwise stay visible and turn up in shownRoots.
        h.AllScens[7]->setActive(false);
        h.AllScens[7] = nullptr;
    });
    EXPECT_EQ(shownRoots(), std::vector<std::string>{"L5"});
    // With no sky to choose, not even entry 0, the skybox keeps the name of a default SkyMaterial.
    EXPECT_EQ(RenderSettings::skybox().name, SkyMaterial{}.name);
    EXPECT_EQ(music->clip()->name(), "Music0");
    EXPECT_EQ(warnings(), 1);

    // Without a music source the scenery and sky are still dressed.
    resetEngine();
    Settings::setInt(Keys::location, 2);
    // Only the handler's reference is cleared. The source itself still exists and the fixture's
    // music still points to it, which is how its silence can be checked below.
    loadFixture([](SceneHandler& h) { h.audiomy = nullptr; });
    EXPECT_EQ(shownRoots(), std::vector<std::string>{"L2"});
    EXPECT_EQ(RenderSettings::skybox().name, "Sky2");
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(warnings(), 1);
}

// The game's own dressing: the ten location roots, their skies and the synthesised loops.
TEST_F(SceneDressing, TheGameplayScenesDressingForTheBeach) {
    Settings::setInt(Keys::location, 1);
    SceneManager::setBuildList({{"GamePlay", {}, [](Scene&) { content::buildSceneDressing(); }}});
    SceneManager::loadNow(0);
    frames(1);
    const char* names[] = {"desert", "beach", "canyon", "market", "rural", "port", "cityNight", "cityDay", "townNight", "townDay"};
    // Compares two truth values, so the beach has to be found and the nine other roots have to be
    // missing from the search.
    for (const char* n : names) EXPECT_EQ(GameObject::find(n) != nullptr, std::string(n) == "beach") << n;
    SceneHandler* h = GameObject::find("SceneHandler")->getComponent<SceneHandler>();
    ASSERT_EQ(h->skys.size(), 10u);
    EXPECT_EQ(RenderSettings::skybox().name, h->skys[1].name);
    AudioSource* source = h->audiomy.get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), content::synth::music(1));
    EXPECT_EQ(source->clip()->name(), "bg2");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
}

} // namespace
} // namespace rw::test
