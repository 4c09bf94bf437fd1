#include "content/sound/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace content::synth {
namespace {

constexpr int kFullScale = 32767;

int peakOf(const rw::AudioClip& clip) {
    int peak = 0;
    for (std::int16_t v : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

std::vector<rw::ClipRef> loops() {
    std::vector<rw::ClipRef> all = musicLoops();
    all.push_back(engineLoop());
    all.push_back(boosterLoop());
    return all;
}

std::vector<rw::ClipRef> everyClip() {
    std::vector<rw::ClipRef> all = loops();
    for (const std::string& name : effectNames()) all.push_back(effect(name));
    all.push_back(click("Click", 1800.f));
    all.push_back(click("Click2", 1200.f));
    return all;
}

// The names behaviours pass to the sound manager; each must have a clip of that name.
TEST(Synth, EveryNameTheGamePlaysHasItsClip) {
    const std::vector<std::string> wanted = {"Bullet1", "Bullet2", "Bullet3",   "crash",  "Alarm",      "CarHit",    "ZomieHit",
                                             "ZomieRoar", "ZomieRoar2", "Death2", "Death3", "PlayerShit", "PlayerHaha"};
    EXPECT_EQ(effectNames(), wanted);
    for (const std::string& name : wanted) {
        SCOPED_TRACE(name);
        const rw::ClipRef clip = effect(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.05);
        EXPECT_LT(clip->length(), 2.0); // one-shots pile up on the pool; long ones would smear
    }
    EXPECT_EQ(effect("ZombieHit"), nullptr);
    EXPECT_EQ(effect(""), nullptr);
}

TEST(Synth, EveryClipIsMonoAtTheGameRateAndPeaksBelowFullScale) {
    for (const rw::ClipRef& clip : everyClip()) {
        SCOPED_TRACE(clip->name());
        EXPECT_EQ(clip->sampleRate(), kSampleRate);
        const int peak = peakOf(*clip);
        EXPECT_LT(peak, kFullScale);
        EXPECT_LE(peak, static_cast<int>(kPeak * kFullScale) + 1);
        // Normalised, not merely quiet: a clip that came out silent would pass the bound above.
        EXPECT_GT(peak, kFullScale / 2);
    }
}

// Looping goes from the last sample straight to the first. That step must be no rougher than the
// steps just before it (a tone cut mid-cycle or a filter restarting would stand out), and small.
TEST(Synth, LoopsJoinEndToStart) {
    for (const rw::ClipRef& clip : loops()) {
        SCOPED_TRACE(clip->name());
        const std::vector<std::int16_t>& s = clip->samples();
        ASSERT_GT(s.size(), 1000u);
        const auto step = [&](std::size_t i) { return std::abs(static_cast<int>(s[i]) - static_cast<int>(s[i - 1])); };
        int before = 0;
        for (std::size_t k = 1; k <= 8; ++k) before = std::max(before, step(s.size() - k));
        const int seam = std::abs(static_cast<int>(s.front()) - static_cast<int>(s.back()));
        EXPECT_LE(seam, 2 * before + 64) << "first " << s.front() << ", last " << s.back();
        EXPECT_LT(seam, kFullScale / 8);
    }
}

TEST(Synth, TenMusicLoopsOnePerLocationWithTheBeachOnBg2) {
    const std::vector<rw::ClipRef>& music = musicLoops();
    ASSERT_EQ(music.size(), static_cast<std::size_t>(kLocationCount));
    std::set<std::string> names;
    for (int i = 0; i < kLocationCount; ++i) {
        SCOPED_TRACE(i);
        const rw::ClipRef& clip = music[static_cast<std::size_t>(i)];
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(synth::music(i), clip);
        names.insert(clip->name());
        // A few bars: long enough not to nag, short enough to keep start-up quick.
        EXPECT_GT(clip->length(), 3.0);
        EXPECT_LT(clip->length(), 10.0);
        for (int j = 0; j < i; ++j) EXPECT_NE(clip->samples(), music[static_cast<std::size_t>(j)]->samples()) << "same as " << j;
    }
    EXPECT_EQ(names.size(), music.size());
    EXPECT_EQ(music[1]->name(), "bg2");
    EXPECT_EQ(synth::music(-1), nullptr);
    EXPECT_EQ(synth::music(kLocationCount), nullptr);
}

} // namespace
} // namespace content::synth
