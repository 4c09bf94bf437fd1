// The sound manager as the scenes build it: every named sound, and the loops it keeps running.
#include "EngineTest.h"

#include "content/scenes/Scenes.h"
#include "content/sound/Synth.h"
#include "frontend/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rw::test {
namespace {

// Each test loads a scene holding just the sound manager, then inspects the controller that the
// scene left behind.
class SoundManager : public EngineTest {
protected:
    // Makes a build list of one scene, loads it as index 0 and runs one frame so the new
    // behaviours get going. The lambda captures background by value because the build list keeps
    // it beyond this statement. The result comes from the controller's static reference and can be
    // null, so tests assert it first.
    static SoundController* load(content::SoundBackground background) {
        SceneManager::setBuildList({{"Scene", {}, [background](Scene&) { content::buildSoundManager(background); }}});
        SceneManager::loadNow(0);
        frames(1);
        return SoundController::Static.get();
    }
};

TEST_F(SoundManager, EveryNameBehavioursAskForPlaysItsOwnClip) {
    SoundController* sc = load(content::SoundBackground::Engine);
    ASSERT_NE(sc, nullptr);
    // The spellings are the keys themselves, odd ones included: lookup goes by exact text, so a
    // corrected "ZombieHit" would find no clip.
    const std::vector<std::string> names = {"Bullet1", "Bullet2", "Bullet3",   "crash",  "Alarm",      "CarHit",    "ZomieHit",
                                            "ZomieRoar", "ZomieRoar2", "Death2", "Death3", "PlayerShit", "PlayerHaha"};
    // The two lists run in parallel: a name's position in ClipsName is its clip's position in
    // Clips. Unequal lengths would make the indexing below unsound, so this stops the test.
    ASSERT_EQ(sc->ClipsName.size(), sc->Clips.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto at = std::find(sc->ClipsName.begin(), sc->ClipsName.end(), name);
        ASSERT_NE(at, sc->ClipsName.end());
        const ClipRef& clip = sc->Clips[static_cast<std::size_t>(at - sc->ClipsName.begin())];
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        // The audio system records the sounds played. Exactly one new record, carrying the right
        // clip name, shows that the request went through and was not doubled.
        const std::size_t before = AudioSystem::get().sounds().size();
        sc->playSoundFromName(name);
        ASSERT_EQ(AudioSystem::get().sounds().size(), before + 1);
        EXPECT_EQ(AudioSystem::get().sounds().back().clip, name);
    }
    ASSERT_NE(sc->ClickSound, nullptr);
    ASSERT_NE(sc->ClickSound2, nullptr);
    // Compares the sample data, not the clip objects, so one waveform under two names would fail.
    EXPECT_NE(sc->ClickSound->samples(), sc->ClickSound2->samples());
    // Nothing was missing, so nothing was reported.
    EXPECT_TRUE(std::none_of(Log::lines().begin(), Log::lines().end(), [](const LogLine& l) { return l.level != LogLevel::Info; }));
}

TEST_F(SoundManager, ARunKeepsTheEngineAndTheSilentBoosterLooping) {
    SoundController* sc = load(content::SoundBackground::Engine);
    ASSERT_NE(sc, nullptr);
    AudioSource* engine = sc->bgSound.get();
    ASSERT_NE(engine, nullptr);
    // Clips are made once per process, so asking the synth again returns the same clip and
    // equality is enough to identify it.
    EXPECT_EQ(engine->clip(), content::synth::engineLoop());
    EXPECT_TRUE(engine->loop());
    EXPECT_TRUE(engine->isPlaying());
    frames(120); // two seconds: a one-second loop that did not loop would have stopped
    EXPECT_TRUE(engine->isPlaying());
    // The steering bends the engine's pitch.
    sc->changePitchEngine(-0.5f);
    EXPECT_FLOAT_EQ(engine->pitch(), 0.78f);

    AudioSource* booster = sc->Booster.get();
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->clip(), content::synth::boosterLoop());
    EXPECT_TRUE(booster->loop());
    EXPECT_TRUE(booster->isPlaying());
    // Playing and audible are separate here: the booster loop runs from the start at zero volume,
    // so both this and isPlaying() must hold.
    EXPECT_EQ(booster->volume(), 0.f);
}

TEST_F(SoundManager, TheMenuPlaysMusicOnTheBackground) {
    SoundController* sc = load(content::SoundBackground::Music);
    ASSERT_NE(sc, nullptr);
    AudioSource* bg = sc->bgSound.get();
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(bg->clip(), nullptr);
    const auto& music = content::synth::musicLoops();
    // Any of the location loops will do; the test does not tie the menu to a particular one.
    EXPECT_NE(std::find(music.begin(), music.end(), bg->clip()), music.end());
    EXPECT_TRUE(bg->loop());
    EXPECT_TRUE(bg->isPlaying());
    // Unlike the booster, a menu loop that merely plays is not enough; it has to be heard.
    EXPECT_GT(bg->volume(), 0.f);
}

} // namespace
} // namespace rw::test
