/*
 * Exercises audio sources, listeners and the record of started sounds against a recording device.
 * A case builds sources, steps frames of a quarter second so that clips run down, and compares
 * what a source says of itself with what the device was told. The recording device is installed
 * once the engine is set up and outlives a resetEngine() in the middle of a case, so the cases can
 * also see what a fresh launch tells it.
 */
#include "AudioTestSupport.h"
#include "EngineTest.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

#include <cmath>
#include <limits>

namespace rw::test {
namespace {

// Frames of a quarter second keep every moment exact in binary, so boundaries are tested exactly.
constexpr double kQuarter = 0.25;

class Audio : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend_ = std::make_unique<ScopedRecordingBackend>();
    }
    void TearDown() override {
        // Taken out before the engine is torn down, the reverse of the order in SetUp().
        backend_.reset();
        EngineTest::TearDown();
    }
    // The first dereference goes through the unique_ptr, the second through the scoped holder to
    // the recording device itself.
    RecordingBackend& device() { return **backend_; }
    static void quarters(int n) { frames(n, kQuarter); }
    // Play-on-awake is off unless asked for, so a clip starts when the case calls play() and not
    // by itself. clip may be null, for a source that has none.
    static AudioSource* sourceWith(const ClipRef& clip, bool playOnAwake = false) {
        auto* s = GameObject::create("Speaker")->addComponent<AudioSource>();
        s->setPlayOnAwake(playOnAwake);
        s->setClip(clip);
        return s;
    }

private:
    std::unique_ptr<ScopedRecordingBackend> backend_;
};

TEST_F(Audio, MainClipLastsItsLengthOverPitch) {
    struct Case {
        const char* what;
        double length;
        float pitch;
        bool loop;
        int lastPlayingQuarter; // still playing after this many quarters, stopped one later; -1: forever
    };
    // A clip lasts its length divided by the size of its pitch. 1.0 s at pitch 2 lasts 0.5 s, so
    // it plays after one quarter and is over after two; at pitch 0.5 it lasts 2.0 s and is over
    // after eight. At pitch 0 the position never moves, so the end is never reached.
    const Case cases[] = {
        {"pitch 1", 1.0, 1.f, false, 3},
        {"pitch 2 halves it", 1.0, 2.f, false, 1},
        {"negative pitch counts by size", 1.0, -2.f, false, 1},
        {"pitch 0.5 doubles it", 1.0, 0.5f, false, 7},
        {"looping never ends", 1.0, 1.f, true, -1},
        {"pitch 0 never ends", 0.5, 0.f, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a fresh engine, so sources of the row before cannot still be
        // sounding.
        resetEngine();
        AudioSource* s = sourceWith(clipOf("tone", c.length));
        s->setPitch(c.pitch);
        s->setLoop(c.loop);
        s->play();
        EXPECT_TRUE(s->isPlaying());
        if (c.lastPlayingQuarter < 0) {
            // Ten seconds, many times the length of either endless clip.
            quarters(40);
            EXPECT_TRUE(s->isPlaying());
            continue;
        }
        quarters(c.lastPlayingQuarter);
        EXPECT_TRUE(s->isPlaying());
        quarters(1);
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(Audio, SoundKeepsUnscaledTimeWhileTheGameIsPaused) {
    AudioSource* s = sourceWith(clipOf("tone", 1.0));
    Time::setTimeScale(0.f);
    s->play();
    // With the time scale at 0 game time stands still, yet three quarters still move the clip to
    // 0.75 s.
    quarters(3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.75);
    quarters(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, PitchChangeAppliesToTheRestOfTheClip) {
    AudioSource* s = sourceWith(clipOf("engine", 1.0));
    s->play();
    quarters(2);
    s->setPitch(0.5f); // half a second of clip left, now lasting a full second
    EXPECT_FLOAT_EQ(device().sources[s->id()].pitch, 0.5f);
    // 0.75 s at half speed moves the position by 0.375, from 0.5 to 0.875. The fourth quarter
    // takes it to 1.0, where the clip ends.
    quarters(3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.875);
    quarters(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, EndingALoopLetsTheCurrentPassFinish) {
    AudioSource* s = sourceWith(clipOf("loop", 1.0));
    s->setLoop(true);
    s->play();
    // 2.25 s is two full passes and 0.25 s of the third. Once looping is off, three more quarters
    // finish that pass.
    quarters(9);
    EXPECT_DOUBLE_EQ(s->time(), 0.25);
    s->setLoop(false);
    EXPECT_FALSE(device().sources[s->id()].loop);
    quarters(2);
    EXPECT_TRUE(s->isPlaying());
    quarters(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, OneShotsLayerOverTheMainClipAndOutlastIt) {
    AudioSource* s = sourceWith(clipOf("music", 1.0));
    s->play();
    quarters(1);
    s->playOneShot(clipOf("shot", 2.0), 0.5f);
    EXPECT_EQ(device().clipsOn(s->id()), (std::vector<std::string>{"music", "shot"}));
    EXPECT_FLOAT_EQ(device().sources[s->id()].voices.back().volumeScale, 0.5f);

    quarters(3); // main over, one-shot half done
    // time() follows the main clip alone and is back at 0 once that ends, while isPlaying() also
    // counts the one-shots.
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
    EXPECT_TRUE(s->isPlaying());

    s->play(); // a restart leaves the one-shot sounding
    EXPECT_EQ(device().clipsOn(s->id()), (std::vector<std::string>{"music", "shot"}));
    quarters(4);
    EXPECT_TRUE(s->isPlaying()); // the restarted clip ends at 2.0 s, the one-shot at 2.25 s
    quarters(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, OneShotOnAnIdleSourcePlaysForItsOwnLength) {
    AudioSource* s = sourceWith(nullptr);
    s->playOneShot(clipOf("click", 0.5));
    // The same clip played twice gives two voices and not a restart of the first. Both began in
    // the same frame, so both are over after 0.5 s.
    s->playOneShot(clipOf("click", 0.5));
    EXPECT_EQ(device().clipsOn(s->id()), (std::vector<std::string>{"click", "click"}));
    quarters(1);
    EXPECT_TRUE(s->isPlaying());
    quarters(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, StopEndsTheMainClipAndEveryOneShot) {
    AudioSource* s = sourceWith(clipOf("music", 5.0));
    s->setLoop(true);
    s->play();
    s->playOneShot(clipOf("shot", 5.0));
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device().clipsOn(s->id()).empty());
}

TEST_F(Audio, NothingPlaysWithoutAClip) {
    AudioSource* s = sourceWith(nullptr);
    s->play();
    s->playOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    // A call that starts nothing leaves no entry in the record of sounds either.
    EXPECT_TRUE(AudioSystem::get().sounds().empty());
}

TEST_F(Audio, ADisabledSourceOrOneOnAnInactiveObjectPlaysNothing) {
    GameObject* parent = GameObject::create("Car");
    auto* onInactive = GameObject::create("Horn", parent)->addComponent<AudioSource>();
    onInactive->setPlayOnAwake(false);
    onInactive->setClip(clipOf("horn", 1.0));
    AudioSource* disabled = sourceWith(clipOf("bell", 1.0));
    disabled->setEnabled(false);
    parent->setActive(false);

    // One source is off through its parent and the other through its own switch. Both have to
    // ignore play() and playOneShot() alike.
    for (AudioSource* s : {onInactive, disabled}) {
        s->play();
        s->playOneShot(clipOf("shot", 1.0));
        EXPECT_FALSE(s->isPlaying());
        EXPECT_TRUE(device().clipsOn(s->id()).empty());
    }
    EXPECT_TRUE(AudioSystem::get().sounds().empty());
}

TEST_F(Audio, SwitchingASourceOffStopsItAndPlayOnAwakeRestartsItWhenBack) {
    GameObject* parent = GameObject::create("Music");
    auto* s = GameObject::create("Loop", parent)->addComponent<AudioSource>();
    s->setClip(clipOf("bg2", 3.0));
    s->setLoop(true);
    s->setEnabled(false);
    s->setEnabled(true); // becoming enabled is what starts a play-on-awake source
    ASSERT_TRUE(s->isPlaying());
    s->playOneShot(clipOf("shot", 3.0));

    parent->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device().clipsOn(s->id()).empty());

    // Play-on-awake starts the main clip again when the object returns; the one-shot that was cut
    // off is not brought back.
    parent->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device().clipsOn(s->id()), (std::vector<std::string>{"bg2"}));

    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioSystem::get().sounds().size(), 3u); // two starts and the one-shot
}

TEST_F(Audio, VolumeIsClampedAndReachesTheDevice) {
    AudioSource* s = sourceWith(clipOf("booster", 1.0));
    // NaN needs its own row because every ordered comparison with it is false, so a plain clamp
    // would let it through to the device.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-1.f, 0.f}, {3.f, 1.f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    for (auto [given, kept] : cases) {
        s->setVolume(given);
        EXPECT_FLOAT_EQ(s->volume(), kept) << given;
        EXPECT_FLOAT_EQ(device().sources[s->id()].gain, kept) << given;
    }
}

TEST_F(Audio, DestroyedSourceIsReleasedFromTheDevice) {
    AudioSource* s = sourceWith(clipOf("music", 1.0));
    // Copied while the source exists, since s must not be used once its object has been destroyed.
    const SourceId id = s->id();
    s->play();
    destroy(&s->gameObject());
    // destroy() does not take effect at once; the object goes in the frame that follows.
    frames(1);
    EXPECT_EQ(device().released, std::vector<SourceId>{id});
}

TEST_F(Audio, ListenerDecidesWhetherAnythingIsHeard) {
    EXPECT_TRUE(AudioSystem::get().muted()); // a scene without ears is silent

    GameObject* camera = GameObject::create("Camera");
    auto* first = camera->addComponent<AudioListener>();
    EXPECT_FALSE(device().muted);
    auto* second = GameObject::create("Other")->addComponent<AudioListener>();

    AudioSource* s = sourceWith(clipOf("music", 1.0));
    s->play();
    first->setEnabled(false);
    EXPECT_FALSE(device().muted); // the second still hears
    second->setEnabled(false);
    EXPECT_TRUE(device().muted);
    EXPECT_TRUE(s->isPlaying()); // muting is not stopping

    first->setEnabled(true);
    EXPECT_FALSE(device().muted);
    // Only the camera's listener is on at this point, so switching its object off, and later
    // destroying it, must each be enough to mute the device.
    camera->setActive(false);
    EXPECT_TRUE(device().muted);
    camera->setActive(true);
    destroy(camera);
    frames(1);
    EXPECT_TRUE(device().muted);
}

TEST_F(Audio, FreshLaunchSilencesTheDeviceAndForgetsListeners) {
    GameObject::create("Camera")->addComponent<AudioListener>();
    sourceWith(clipOf("music", 9.0))->play();
    // Nothing is stopped or destroyed by hand before this, so the reset alone has to clear the
    // playing source and the listener.
    resetEngine();
    EXPECT_TRUE(device().muted);
    EXPECT_TRUE(device().sources.empty());
    GameObject::create("Camera")->addComponent<AudioListener>();
    EXPECT_FALSE(device().muted); // the count started over rather than staying at one
}

TEST_F(Audio, RecordNamesFrameClipAndSourceUntilAFreshLaunch) {
    GameObject* car = GameObject::create("Car");
    auto* horn = GameObject::create("Horn", car)->addComponent<AudioSource>();
    horn->setPlayOnAwake(false);
    GameObject* pool = GameObject::create("Pool");
    auto* a = pool->addComponent<AudioSource>();
    auto* b = pool->addComponent<AudioSource>();
    a->setPlayOnAwake(false);
    b->setPlayOnAwake(false);

    frames(2);
    horn->setClip(clipOf("Alarm", 1.0));
    horn->play();
    frames(1);
    // b plays before a, which shows that the number in Pool#1 is the component's place on its
    // object and not the order of play. A lone source, like the horn, gets its plain path.
    b->playOneShot(clipOf("ClickSound", 0.1));
    a->playOneShot(clipOf("crash", 0.1));

    const auto& sounds = AudioSystem::get().sounds();
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0].frame, 2);
    EXPECT_EQ(sounds[0].clip, "Alarm");
    EXPECT_EQ(sounds[0].source, "Car/Horn");
    EXPECT_EQ(sounds[1].frame, 3);
    EXPECT_EQ(sounds[1].clip, "ClickSound");
    EXPECT_EQ(sounds[1].source, "Pool#1");
    EXPECT_EQ(sounds[2].source, "Pool#0");

    resetEngine();
    EXPECT_TRUE(AudioSystem::get().sounds().empty());
}

TEST(AudioClipData, LengthAndFloatConversion) {
    const ClipRef c = AudioClip::create("tone", std::vector<float>{0.f, 0.5f, -1.f, 2.f, -7.f,
                                                                   std::numeric_limits<float>::quiet_NaN()},
                                        4);
    EXPECT_EQ(c->name(), "tone");
    // Six samples at a rate of 4 per second last 1.5 s.
    EXPECT_DOUBLE_EQ(c->length(), 1.5);
    // Samples are limited to the range -1 to 1 and scaled by 32767, so 0.5 gives 16383.5 and
    // rounds to 16384. 2 and -7 land on the two ends, -1 becomes -32767 and not -32768, and NaN
    // becomes silence.
    EXPECT_EQ(c->samples(), (std::vector<std::int16_t>{0, 16384, -32767, 32767, -32767, 0}));
    // A rate of 0 gives a length of 0 rather than a division by zero, even though there are ten
    // samples.
    EXPECT_DOUBLE_EQ(AudioClip("empty", std::vector<std::int16_t>(10), 0).length(), 0.0);
}

} // namespace
} // namespace rw::test
