// Long play stays flat: the development log and the sound record keep their most recent entries
// and count the ones they let go, and the snapshot shows both.
#include "EngineTest.h"

#include "app/Snapshot.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rw::test {
namespace {

class LongPlay : public EngineTest {
protected:
    void TearDown() override {
        World::get().removeSystem(&SoundLog::system());
        EngineTest::TearDown();
    }
    static ClipRef clip(const std::string& name) { return AudioClip::create(name, std::vector<std::int16_t>(100), 1000); }
};

TEST_F(LongPlay, TheLogKeepsItsMostRecentLinesAndCountsTheRest) {
    const long extra = 7;
    const long written = static_cast<long>(Log::kKeptLines) + extra;
    for (long i = 0; i < written; ++i) Log::info("line " + std::to_string(i));
    ASSERT_EQ(Log::lines().size(), Log::kKeptLines);
    EXPECT_EQ(Log::lines().front().text, "line 7");
    EXPECT_EQ(Log::lines().back().text, "line " + std::to_string(written - 1));
    EXPECT_EQ(Log::dropped(), extra);

    const auto snap = app::takeSnapshot();
    ASSERT_EQ(snap["log"].size(), Log::kKeptLines);
    EXPECT_EQ(snap["log"][0]["text"], "line 7");
    EXPECT_EQ(snap["logDropped"], extra);

    Log::clear();
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(Log::dropped(), 0);
}

// Three sounds a frame for as many frames as it takes to pass the window by ten.
TEST_F(LongPlay, TheSoundRecordKeepsItsMostRecentSoundsAndCountsTheRest) {
    World::get().addSystem(&SoundLog::system());
    auto* speaker = GameObject::create("Speaker")->addComponent<AudioSource>();
    speaker->setPlayOnAwake(false);
    const long total = static_cast<long>(SoundLog::kKept) + 10;
    long played = 0;
    while (played < total) {
        for (int k = 0; k < 3 && played < total; ++k) speaker->playOneShot(clip("s" + std::to_string(played++)));
        frames(1);
        // What the audio system holds itself is handed over every frame.
        ASSERT_TRUE(AudioSystem::get().sounds().empty());
    }
    const std::vector<SoundRecord> kept = SoundLog::entries();
    ASSERT_EQ(kept.size(), SoundLog::kKept);
    EXPECT_EQ(kept.front().clip, "s10");
    EXPECT_EQ(kept.back().clip, "s" + std::to_string(total - 1));
    EXPECT_EQ(SoundLog::dropped(), 10);

    // A sound of the frame under way is in the record before the frame ends.
    speaker->playOneShot(clip("now"));
    const auto snap = app::takeSnapshot();
    ASSERT_EQ(snap["sounds"].size(), SoundLog::kKept);
    EXPECT_EQ(snap["sounds"].back()["clip"], "now");
    EXPECT_EQ(snap["sounds"][0]["clip"], "s11");
    EXPECT_EQ(snap["soundsDropped"], 11);

    resetEngine();
    EXPECT_TRUE(SoundLog::entries().empty());
    EXPECT_EQ(SoundLog::dropped(), 0);
}

} // namespace
} // namespace rw::test
