#pragma once
// Sounds made in code: every clip the game plays is synthesised here, no sound files. Clips are
// 22050 Hz mono 16-bit, normalised below full scale; loops are built to join end to start without
// a click. Each clip is made on first use and then shared (clips are immutable).
#include "platform/audio/AudioClip.h"

#include <string>
#include <vector>

namespace content::synth {

inline constexpr int kSampleRate = 22050;
// Every clip's loudest sample, as a fraction of full scale: room for the mixer and no clipping.
inline constexpr float kPeak = 0.85f;
inline constexpr int kLocationCount = 10;

// A short bright tick for buttons; pitch sets its tone.
rw::ClipRef click(const std::string& name, float pitchHz);

// The named sounds behaviours ask the sound manager for, in the manager's table order.
const std::vector<std::string>& effectNames();
// The clip of one of those names (the clip carries the name); null for any other name.
rw::ClipRef effect(const std::string& name);

// The running engine, a one-second loop around 40 Hz; its pitch is what the steering bends.
rw::ClipRef engineLoop();
// The nitrous rush, a loop the run fades in and out by volume.
rw::ClipRef boosterLoop();

// One music loop per location, in stored "location" order: 0 desert, 1 beach, 2 canyon, 3 market,
// 4 rural, 5 port, 6 cityNight, 7 cityDay, 8 townNight, 9 townDay. Named "bg1" … "bg10", so the
// beach plays "bg2", the loud one the scene dressing turns down.
const std::vector<rw::ClipRef>& musicLoops();
// The music of one location; null outside 0 … 9.
rw::ClipRef music(int location);

} // namespace content::synth
