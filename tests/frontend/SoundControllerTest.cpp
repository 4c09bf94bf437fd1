/*
 * Checks which source each menu sound lands on and what the controller does to the music and the
 * listener. The fixture builds a controller with its sources on a recording audio backend and runs
 * one frame so that it has started before a test uses it. Results are read from the audio system's
 * running list of sounds, from the backend's voices, pitch and mute state, and from the log. Since
 * the list of sounds only grows during a test, checks either skip the music at its head or compare
 * with a size taken beforehand.
 */
#include "EngineTest.h"
#include "tests/platform/audio/AudioTestSupport.h"

#include "frontend/SoundController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace rw::test {
namespace {

// The menu's sound manager as a scene would hold it: three pool sources, the music loop, a booster
// and the camera's listener.
class SoundManager : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Put in place before the first source exists, so the music's play call already reaches
        // the recording device.
        backend_ = std::make_unique<ScopedRecordingBackend>();
        root = GameObject::create("SoundManager");
        sc = root->addComponent<SoundController>();
        sc->ClickSound = clipOf("Click", 0.5);
        sc->ClickSound2 = clipOf("Click2", 0.5);
        for (int i = 0; i < 3; ++i) pool.push_back(quietSource("Pool" + std::to_string(i)));
        sc->audioSources.assign(pool.begin(), pool.end());
        bg = GameObject::create("BgSound", root)->addComponent<AudioSource>();
        bg->setClip(clipOf("bg2", 10.0));
        bg->setLoop(true);
        // Becomes entry 0 of the sound list, the one that played leaves out by default.
        bg->play();
        sc->bgSound = bg;
        sc->Booster = quietSource("Booster");
        listener = GameObject::create("Camera")->addComponent<AudioListener>();
        sc->thisListner = listener;
        // The controller publishes itself in start, which needs this frame.
        frames(1);
    }
    void TearDown() override {
        // The backend goes while the engine is still set up, the reverse of the order in SetUp.
        backend_.reset();
        EngineTest::TearDown();
    }
    // A child of the root, which gives it the path "SoundManager/<name>" that the expectations
    // use. It does not play by itself, so a pool source is free until a test gives it a sound.
    AudioSource* quietSource(const std::string& name) {
        auto* s = GameObject::create(name, root)->addComponent<AudioSource>();
        s->setPlayOnAwake(false);
        return s;
    }
    RecordingBackend& device() { return **backend_; }
    // Where each sound since the scene was set up went, as the snapshot lists it.
    static std::vector<std::string> played(std::size_t from = 1) {
        std::vector<std::string> out;
        const auto& sounds = AudioSystem::get().sounds();
        // Writes each entry as clip@source path, so one comparison covers what was played, where
        // and in which order.
        for (std::size_t i = from; i < sounds.size(); ++i) out.push_back(sounds[i].clip + "@" + sounds[i].source);
        return out;
    }
    static long warnings() {
        return std::count_if(Log::lines().begin(), Log::lines().end(),
                             [](const LogLine& l) { return l.level == LogLevel::Warning; });
    }

    GameObject* root = nullptr;
    SoundController* sc = nullptr;
    // Plain pointers beside the controller's own list: they let a test reorder or empty that list
    // and still reach the sources, but they do not notice when a source is destroyed.
    std::vector<AudioSource*> pool;
    AudioSource* bg = nullptr;
    AudioListener* listener = nullptr;

private:
    std::unique_ptr<ScopedRecordingBackend> backend_;
};

// The static pointer changes in start and not on creation, so the old controller serves until the
// new one is running. When the new one is destroyed the pointer becomes null; it does not go back
// to sc, which still exists.
TEST_F(SoundManager, PublishesItselfWhenItStartsAndTheNextOneTakesOver) {
    EXPECT_EQ(SoundController::Static, sc);
    auto* next = GameObject::create("NextScene")->addComponent<SoundController>();
    EXPECT_EQ(SoundController::Static, sc); // created and enabled, not yet started
    frames(1);
    EXPECT_EQ(SoundController::Static, next);
    destroy(&next->gameObject());
    frames(1);
    EXPECT_EQ(SoundController::Static, nullptr);
}

// The pool is searched from entry 2 down to entry 0, and a source that is still sounding is passed
// over. When all three are busy the sound is layered on entry 0 instead of being dropped.
TEST_F(SoundManager, RapidSoundsSpreadOverThePoolThenPileOntoEntryZero) {
    sc->PlayClickSound();
    frames(1);
    sc->PlayClickSound2();
    frames(1);
    sc->Clips = {clipOf("crash", 0.5)};
    sc->ClipsName = {"crash"};
    sc->playSoundFromName("crash");
    frames(1);
    sc->PlayClickSound(); // all three still sounding
    EXPECT_EQ(played(), (std::vector<std::string>{"Click@SoundManager/Pool2", "Click2@SoundManager/Pool1",
                                                  "crash@SoundManager/Pool0", "Click@SoundManager/Pool0"}));
    // Layered one-shots at full scale: entry 0 now sounds two at once.
    EXPECT_EQ(device().clipsOn(pool[0]->id()), (std::vector<std::string>{"crash", "Click"}));
    // Checks each voice on each source, so layering must not turn down the new sound or the one
    // already there.
    for (AudioSource* s : pool) {
        for (const auto& v : device().sources[s->id()].voices) EXPECT_FLOAT_EQ(v.volumeScale, 1.f);
    }

    frames(30); // every click is over
    // With every source free the search starts at the top again; it does not carry on from the
    // last one used.
    sc->PlayClickSound();
    EXPECT_EQ(played().back(), "Click@SoundManager/Pool2");
}

// A source counts as busy as soon as its sound begins and as free as soon as it is stopped, with
// no frame needed in between.
TEST_F(SoundManager, ABusyTopEntryPassesTheSoundDown) {
    pool[2]->playOneShot(clipOf("long", 5.0));
    sc->PlayClickSound();
    EXPECT_EQ(played().back(), "Click@SoundManager/Pool1");
    pool[1]->stop();
    pool[2]->stop();
    sc->PlayClickSound();
    EXPECT_EQ(played().back(), "Click@SoundManager/Pool2");
}

TEST_F(SoundManager, AShortOrPartlyMissingPoolUsesWhatIsThere) {
    struct Case {
        const char* what;
        std::vector<int> entries; // pool indices per entry; -1 is a missing source
        std::vector<std::string> targets;
    };
    // The lowest source present takes the overflow: with entry 0 missing, the third click joins
    // the second on Pool1. In the four-entry case a search beginning at the last entry would put
    // the first click on Pool1, so Pool2 shows that it begins at the third.
    const Case cases[] = {
        {"one entry", {0}, {"Pool0", "Pool0", "Pool0"}},
        {"two entries", {0, 1}, {"Pool1", "Pool0", "Pool0"}},
        {"entry 0 missing", {-1, 1, 2}, {"Pool2", "Pool1", "Pool1"}},
        {"entries past the third are not used", {0, 1, 2, 1}, {"Pool2", "Pool1", "Pool0"}},
        {"none at all", {}, {}},
        {"only missing ones", {-1, -1, -1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frees the sources from the clicks of the case before, which would otherwise shift where
        // the next ones land.
        for (AudioSource* s : pool) s->stop();
        sc->audioSources.clear();
        for (int e : c.entries) sc->audioSources.push_back(e < 0 ? nullptr : pool[static_cast<std::size_t>(e)]);
        const std::size_t before = AudioSystem::get().sounds().size();
        for (int i = 0; i < 3; ++i) sc->PlayClickSound();
        std::vector<std::string> expected;
        for (const auto& t : c.targets) expected.push_back("Click@SoundManager/" + t);
        EXPECT_EQ(played(before), expected);
    }
}

// The destroyed sources keep their places in the controller's list but are passed over like empty
// ones, so Pool1 takes the first click as the only free source and the second as the overflow.
TEST_F(SoundManager, SourcesDestroyedFromThePoolReadAsMissing) {
    destroy(&pool[2]->gameObject());
    destroy(&pool[0]->gameObject());
    // Destruction has taken effect after this frame; from here on pool[0] and pool[2] must not be
    // used.
    frames(1);
    sc->PlayClickSound();
    sc->PlayClickSound();
    EXPECT_EQ(played(), (std::vector<std::string>{"Click@SoundManager/Pool1", "Click@SoundManager/Pool1"}));
}

TEST_F(SoundManager, NamedSoundsPlayTheFirstEntryOfTheirName) {
    // Clips and ClipsName are matched by index. The null at index 3 belongs to the first "Empty",
    // and index 5, "Orphan", has no counterpart among the five clips.
    sc->Clips = {clipOf("Bullet1-first", 0.2), clipOf("crash", 0.2), clipOf("Bullet1-second", 0.2), nullptr,
                 clipOf("Empty-second", 0.2)};
    // "Empty" is first listed without a clip; "Orphan" is past the end of Clips.
    sc->ClipsName = {"Bullet1", "crash", "Bullet1", "Empty", "Empty", "Orphan"};
    struct Case {
        const char* name;
        const char* clip; // null: nothing plays and the log says so
    };
    // The first match is final: "Empty" stays silent although its second entry has a clip. Names
    // are compared with their case, so "bullet1" does not find "Bullet1".
    const Case cases[] = {
        {"Bullet1", "Bullet1-first"}, {"crash", "crash"},     {"Empty", nullptr},
        {"Orphan", nullptr},          {"ZomieRoar", nullptr}, {"bullet1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps a source free for every case, whichever sounds came before.
        for (AudioSource* s : pool) s->stop();
        const std::size_t sounds = AudioSystem::get().sounds().size();
        const long warned = warnings();
        sc->playSoundFromName(c.name);
        if (c.clip) {
            ASSERT_EQ(AudioSystem::get().sounds().size(), sounds + 1);
            EXPECT_EQ(AudioSystem::get().sounds().back().clip, c.clip);
            EXPECT_EQ(warnings(), warned);
        } else {
            EXPECT_EQ(AudioSystem::get().sounds().size(), sounds);
            ASSERT_EQ(warnings(), warned + 1);
            // The warning has to quote the name that was asked for, so that the log tells which
            // entry is lacking.
            EXPECT_NE(Log::lines().back().text.find(std::string("\"") + c.name + "\""), std::string::npos);
        }
    }
    sc->playSoundFromName("ZomieRoar"); // a name is reported once, not on every zombie
    // Four of the six names failed once each, and the repeated "ZomieRoar" adds nothing.
    EXPECT_EQ(warnings(), 4);
}

// The pitch is 1.28 plus the value: -1.1 gives 0.18 and 1.1 gives 2.38. It is set afresh on each
// call; if the values added up, the last case would end at 1.28 again.
TEST_F(SoundManager, EnginePitchFollowsTheVehicleAroundItsBase) {
    const std::pair<float, float> cases[] = {{0.f, 1.28f}, {-1.1f, 0.18f}, {1.1f, 2.38f}};
    for (auto [value, pitch] : cases) {
        sc->changePitchEngine(value);
        EXPECT_FLOAT_EQ(bg->pitch(), pitch) << value;
        // Reads the pitch at the device too, since a change kept only in the source would not be
        // heard.
        EXPECT_FLOAT_EQ(device().sources[bg->id()].pitch, pitch) << value;
    }
}

// The whole music object is deactivated, which also ends its playback, while the root and the pool
// beneath it stay active for further sounds.
TEST_F(SoundManager, StopBGSwitchesTheMusicObjectOff) {
    ASSERT_TRUE(bg->isPlaying());
    sc->StopBG();
    EXPECT_FALSE(bg->gameObject().activeSelf());
    EXPECT_FALSE(bg->isPlaying());
    EXPECT_TRUE(root->activeSelf());
}

// Muting works by disabling the listener, so the music runs on unheard and is further along when
// the sound comes back.
TEST_F(SoundManager, ToggleMuteFlipsTheListener) {
    sc->ToggleMute();
    EXPECT_FALSE(listener->enabled());
    EXPECT_TRUE(device().muted);
    EXPECT_TRUE(bg->isPlaying());
    sc->ToggleMute();
    EXPECT_TRUE(listener->enabled());
    EXPECT_FALSE(device().muted);
}

// Buttons refer to operations by text, so renaming one in the controller without its binding would
// make callByName return false here.
TEST_F(SoundManager, ButtonBindingsReachEveryOperationByName) {
    for (const char* op : {"PlayClickSound", "PlayClickSound2", "StopSounds", "ToggleMute"}) {
        EXPECT_TRUE(sc->callByName(op)) << op;
    }
    EXPECT_EQ(played(), (std::vector<std::string>{"Click@SoundManager/Pool2", "Click2@SoundManager/Pool1"}));
    EXPECT_FALSE(listener->enabled());
    EXPECT_TRUE(bg->isPlaying()); // StopSounds leaves everything as it is
    sc->Clips = {clipOf("crash", 0.2)};
    sc->ClipsName = {"crash"};
    EXPECT_TRUE(sc->callByName("playSoundFromName", "crash"));
    // The two clicks still hold Pool2 and Pool1, as StopSounds did not free them, so the named
    // sound goes to entry 0.
    EXPECT_EQ(played().back(), "crash@SoundManager/Pool0");
    EXPECT_TRUE(sc->callByName("StopBG"));
    EXPECT_FALSE(bg->gameObject().activeSelf());
}

// Covers both kinds of missing reference: objects destroyed while the controller still refers to
// them, and fields that are simply null.
TEST_F(SoundManager, MissingReferencesMakeEveryOperationHarmless) {
    destroy(&bg->gameObject());
    destroy(&listener->gameObject());
    frames(1);
    sc->ClickSound = nullptr;
    sc->ClickSound2 = nullptr;
    sc->Booster = nullptr;
    // Taken after the music has played, so the comparison below concerns only the calls in
    // between.
    const std::size_t sounds = AudioSystem::get().sounds().size();
    sc->PlayClickSound();
    sc->PlayClickSound2();
    sc->changePitchEngine(0.5f);
    sc->StopBG();
    sc->ToggleMute();
    sc->StopSounds();
    EXPECT_EQ(AudioSystem::get().sounds().size(), sounds);
    EXPECT_EQ(warnings(), 0); // a missing click clip is silence, not a report on every button
}

} // namespace
} // namespace rw::test
