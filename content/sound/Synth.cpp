/*
 * Renders the one-shot sound effects in code and hands them out by name. A recipe allocates a
 * buffer of its own length, mixes layers into it from chosen start samples onwards, and returns it
 * raw. The first lookup runs the whole recipe table, passes each buffer through finish and keeps
 * the clips in a static map that later lookups read. Because finish scales by the loudest sample,
 * levels inside a recipe set only the balance between its layers, and sums above 1 do no harm
 * there.
 */
#include "content/sound/Synth.h"

#include "content/sound/Dsp.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace content::synth {

namespace dsp {

// Both lengths are capped at the buffer size, so a very short clip is covered by both ramps, which
// then multiply. The first and last samples become exactly 0. A zero length skips its loop, so
// nothing divides by zero.
void fadeEdges(std::vector<float>& s, float inSeconds, float outSeconds) {
    const std::size_t in = std::min(s.size(), samplesFor(inSeconds));
    const std::size_t out = std::min(s.size(), samplesFor(outSeconds));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void normalise(std::vector<float>& s) {
    float peak = 0.f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // An empty or silent buffer has no peak to scale by; leaving it as it is avoids a division by
    // zero.
    if (peak <= 0.f) return;
    const float k = kPeak / peak;
    for (float& v : s) v *= k;
}

// Fading comes before normalising, so the peak is measured on what will really be heard. Loops
// pass false for oneShot: a fade would cut a dip into the seam they were built to hide.
rw::ClipRef finish(const std::string& name, std::vector<float> s, bool oneShot) {
    if (oneShot) fadeEdges(s, 0.002f, 0.015f);
    normalise(s);
    return rw::AudioClip::create(name, s, kSampleRate);
}

} // namespace dsp

using namespace dsp;

// Each call synthesises a new clip and nothing is cached here, so a caller that needs the sound
// repeatedly should keep the result.
rw::ClipRef click(const std::string& name, float pitchHz) {
    // The multiplication has to come first: in integers 40 / 1000 is 0, which would leave no
    // samples.
    const int n = kSampleRate * 40 / 1000; // 40 ms
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // A fast decay keeps it a tick, not a tone; a few milliseconds of attack avoid a pop.
        const float attack = std::min(1.f, t / 0.002f);
        // By 40 ms the decay is down to exp(-3.6), about 0.03, and the closing fade in finish
        // takes the remainder to zero.
        const float env = attack * std::exp(-t * 90.f);
        s[static_cast<std::size_t>(i)] = env * std::sin(2.f * 3.14159265f * pitchHz * t);
    }
    return finish(name, std::move(s), true);
}

namespace {

float timeOf(std::size_t i) { return static_cast<float>(i) / kRate; }

// A pitch drop under a burst of noise: the shape of every shot and thud.
struct Thump {
    // The pitch starts at fromHz and approaches toHz exponentially. With 200, 60 and a sweep of
    // 40, it is at 60 + 140 * exp(-1), about 112 Hz, after 25 ms.
    float fromHz, toHz, sweepPerSecond, decayPerSecond, level;
};
struct Burst {
    // The same glide as in Thump, applied to a low-pass cutoff in Hz, so the noise starts bright
    // and turns dull.
    float fromCutoff, toCutoff, sweepPerSecond, decayPerSecond, level;
};

// Adds to what is already in s and runs to the end of the buffer; a start at or past the end adds
// nothing.
void addThump(std::vector<float>& s, std::size_t at, const Thump& k) {
    float phase = 0.f;
    for (std::size_t i = at; i < s.size(); ++i) {
        const float t = timeOf(i - at);
        const float f = k.toHz + (k.fromHz - k.toHz) * std::exp(-t * k.sweepPerSecond);
        s[i] += k.level * sine(phase) * hit(t, 0.001f, k.decayPerSecond);
        // Phase is summed step by step because the frequency changes; computing f * t instead
        // would bend the pitch away from the intended sweep.
        phase += f / kRate;
    }
}

void addBurst(std::vector<float>& s, std::size_t at, const Burst& b, std::uint32_t seed) {
    Noise noise(seed);
    LowPass lp(b.fromCutoff);
    for (std::size_t i = at; i < s.size(); ++i) {
        const float t = timeOf(i - at);
        // Moving the cutoff costs two exponentials, so it happens once per 32 samples. The first
        // update falls on the first sample, and setCutoff keeps the filter's state, so the steps
        // do not restart it.
        if ((i - at) % 32 == 0) lp.setCutoff(b.toCutoff + (b.fromCutoff - b.toCutoff) * std::exp(-t * b.sweepPerSecond));
        s[i] += b.level * lp(noise.next()) * hit(t, 0.0005f, b.decayPerSecond);
    }
}

// Struck metal: a few inharmonic partials, each fading at its own rate.
void addRing(std::vector<float>& s, std::size_t at, const std::vector<float>& partials, float decay, float level) {
    for (std::size_t p = 0; p < partials.size(); ++p) {
        float phase = 0.13f * static_cast<float>(p);
        const float d = decay * (1.f + 0.35f * static_cast<float>(p));
        for (std::size_t i = at; i < s.size(); ++i) {
            const float env = hit(timeOf(i - at), 0.001f, d);
            if (env < 1e-4f) break;
            s[i] += level * env * sine(phase) / static_cast<float>(p + 1);
            phase += partials[p] / kRate;
        }
    }
}

std::vector<float> bullet1() {
    std::vector<float> s(samplesFor(0.18f));
    addBurst(s, 0, {7000.f, 600.f, 25.f, 38.f, 1.0f}, 11);
    addThump(s, 0, {200.f, 60.f, 40.f, 28.f, 0.7f});
    return s;
}

std::vector<float> bullet2() {
    std::vector<float> s(samplesFor(0.38f));
    addBurst(s, 0, {4000.f, 250.f, 14.f, 13.f, 1.0f}, 23);
    addThump(s, 0, {150.f, 45.f, 30.f, 16.f, 0.9f});
    // Starts 30 ms late, quieter and duller, but decays at 9 per second against 13 for the main
    // burst, so it lingers behind the shot.
    addBurst(s, samplesFor(0.03f), {1200.f, 200.f, 6.f, 9.f, 0.25f}, 29); // the room answering
    return s;
}

std::vector<float> bullet3() {
    std::vector<float> s(samplesFor(0.14f));
    float phase = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        // A falling chirp: 1880 Hz at the start, about 1125 Hz after 20 ms, settling towards 380
        // Hz.
        const float f = 380.f + 1500.f * std::exp(-t * 35.f);
        s[i] += 0.55f * square(phase, f / kRate) * hit(t, 0.0005f, 30.f);
        phase += f / kRate;
    }
    addBurst(s, 0, {9000.f, 2500.f, 60.f, 90.f, 0.7f}, 37);
    // Runs over the finished mix, so it rounds off the square wave and the noise together.
    LowPass lp(5000.f);
    for (float& v : s) v = lp(v);
    return s;
}

std::vector<float> crash() {
    std::vector<float> s(samplesFor(1.4f));
    // Pairs of start time in seconds and level. The thump follows its burst at 0.8 of the level,
    // so the second impact, at 0.11 s, gets 0.6 and 0.48.
    const float hits[][2] = {{0.f, 1.f}, {0.11f, 0.6f}, {0.27f, 0.45f}, {0.5f, 0.25f}};
    // Counting up gives each impact its own noise; one shared seed would repeat the same noise as
    // an echo.
    std::uint32_t seed = 101;
    for (const auto& h : hits) {
        const std::size_t at = samplesFor(h[0]);
        addBurst(s, at, {3000.f, 300.f, 6.f, 5.f, h[1]}, seed++);
        addThump(s, at, {120.f, 40.f, 20.f, 9.f, 0.8f * h[1]});
    }
    addRing(s, samplesFor(0.02f), {417.f, 733.f, 1187.f, 1591.f, 2311.f}, 3.f, 0.35f);
    // Glass: short bright ticks scattered over the first second.
    Noise when(7);
    for (int k = 0; k < 14; ++k) {
        const float t = 0.08f + 0.8f * (0.5f + 0.5f * when.next());
        addRing(s, samplesFor(t), {3100.f + 900.f * when.next(), 4700.f + 700.f * when.next()}, 40.f, 0.12f);
    }
    return s;
}

std::vector<float> alarm() {
    // Two tones, 0.15 s each, four times: the low-health warning.
    const float segment = 0.15f;
    std::vector<float> s(samplesFor(segment * 8.f));
    const std::size_t seg = samplesFor(segment);
    float phase = 0.f;
    LowPass lp(2800.f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t k = i / seg;
        // Even segments are high and odd ones low: 0.2 s lies in segment 1, so it plays 760 Hz.
        // Phase is carried across the switch.
        const float f = k % 2 == 0 ? 1050.f : 760.f;
        const std::size_t into = i % seg;
        // 5 ms edges per tone keep the switch from clicking.
        const float edge = std::min(1.f, std::min(timeOf(into), timeOf(seg - into)) / 0.005f);
        s[i] = lp(square(phase, f / kRate)) * edge;
        phase += f / kRate;
    }
    return s;
}

std::vector<float> carHit() {
    std::vector<float> s(samplesFor(0.6f));
    addThump(s, 0, {90.f, 38.f, 18.f, 10.f, 1.f});
    addBurst(s, 0, {2200.f, 300.f, 10.f, 14.f, 0.8f}, 53);
    addRing(s, samplesFor(0.005f), {523.f, 861.f, 1377.f}, 7.f, 0.4f);
    return s;
}

std::vector<float> zombieHit() {
    std::vector<float> s(samplesFor(0.35f));
    Noise noise(61);
    BandPass body(700.f, 2.f);
    float phase = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float f = 120.f + 200.f * std::exp(-t * 14.f);
        // The noise is a band around 700 Hz that dies faster (16 per second) than the triangle
        // under it (11), so a falling tone from 320 Hz towards 120 Hz is left at the end.
        s[i] = 1.6f * body(noise.next()) * hit(t, 0.002f, 16.f) + 0.6f * triangle(phase) * hit(t, 0.003f, 11.f);
        phase += f / kRate;
    }
    return s;
}

// Voices (groans, roars, laughs): a buzzing source shaped by the resonances of a vowel.
struct Vowel {
    // Centre frequencies in Hz of the three band passes in addVoice, mixed there at 2.2, 1.4 and
    // 0.6.
    float f1, f2, f3;
};

// The recipes fill this by position, so reordering fields would silently change the voices. Both
// functions receive time since the voice began, not since the start of the clip.
struct VoiceShape {
    std::function<float(float)> pitch;     // Hz at time t
    std::function<float(float)> loudness;  // 0 … 1 at time t
    Vowel vowel;
    float breath = 0.1f;    // share of noise in the source
    // The gain swings between 1 and 1 - roughness: at 0.55 it dips to 0.45 on each flutter.
    float roughness = 0.f;  // depth of the fast flutter that turns a voice into a growl
    float flutterHz = 27.f;
    float drive = 1.f;      // saturation
};

// Mixes n samples into s from at, cut short where the buffer ends. Breath and flutter jitter draw
// alternately from one generator, so an extra draw would alter both.
void addVoice(std::vector<float>& s, std::size_t at, std::size_t n, const VoiceShape& v, std::uint32_t seed) {
    Noise noise(seed);
    BandPass a(v.vowel.f1, 5.f), b(v.vowel.f2, 6.f), c(v.vowel.f3, 8.f);
    float phase = 0.f, flutter = 0.f;
    const std::size_t end = std::min(s.size(), at + n);
    for (std::size_t i = at; i < end; ++i) {
        const float t = timeOf(i - at);
        const float f = v.pitch(t);
        const float source = saw(phase, f / kRate) + v.breath * noise.next();
        const float rough = 1.f - v.roughness * (0.5f + 0.5f * sine(flutter));
        const float shaped = 2.2f * a(source) + 1.4f * b(source) + 0.6f * c(source);
        // Saturation comes before loudness, so drive changes the timbre while the envelope keeps
        // its shape. Higher drive presses nearer the limit of 1: an input of 3 gives 0.75.
        s[i] += soften(v.drive * shaped * rough) * v.loudness(t);
        phase += f / kRate;
        // Noise moves the flutter rate by up to a fifth either way, so 27 Hz ranges from 21.6 to
        // 32.4 Hz and does not sound like a steady tremolo.
        flutter += (v.flutterHz * (1.f + 0.2f * noise.next())) / kRate;
    }
}

// Rises over attack seconds, holds, falls over release seconds before length.
std::function<float(float)> swell(float attack, float release, float length) {
    // Captured by value because the function outlives these parameters. For attack 0.15, release
    // 0.4 and length 1.3, both t = 0.075 and t = 1.1 give 0.5. Attack and release must fit within
    // length, or the level jumps where the rise hands over; past length it stays at 0.
    return [=](float t) {
        if (t < attack) return t / attack;
        if (t > length - release) return std::max(0.f, (length - t) / release);
        return 1.f;
    };
}

std::vector<float> zombieRoar() {
    const float len = 1.3f;
    std::vector<float> s(samplesFor(len));
    // The pitch wobbles by 14 Hz three times a second around a centre that climbs from 85 to 98
    // Hz.
    VoiceShape v{[](float t) { return 85.f + 14.f * sine(3.f * t) + 10.f * t; }, swell(0.15f, 0.4f, len),
                 {520.f, 900.f, 2400.f}, 0.35f, 0.55f, 27.f, 3.f};
    addVoice(s, 0, s.size(), v, 71);
    return s;
}

std::vector<float> zombieRoar2() {
    const float len = 1.0f;
    std::vector<float> s(samplesFor(len));
    // The pitch climbs from 140 to about 220 Hz in 0.35 s, then sinks to 142 Hz. The two branches
    // nearly meet at the turn; change one and the other must follow.
    VoiceShape v{[](float t) { return t < 0.35f ? 140.f + 230.f * t : 220.f - 120.f * (t - 0.35f); },
                 swell(0.08f, 0.35f, len), {700.f, 1400.f, 2800.f}, 0.3f, 0.4f, 33.f, 2.5f};
    addVoice(s, 0, s.size(), v, 73);
    return s;
}

std::vector<float> death2() {
    const float len = 1.0f;
    std::vector<float> s(samplesFor(len));
    VoiceShape v{[](float t) { return 110.f - 50.f * t; }, swell(0.06f, 0.5f, len), {450.f, 800.f, 2600.f}, 0.2f,
                 0.25f, 19.f, 1.8f};
    addVoice(s, 0, s.size(), v, 79);
    return s;
}

std::vector<float> death3() {
    const float len = 0.8f;
    std::vector<float> s(samplesFor(len));
    // Bubbling: a slow, deep flutter over a falling cry.
    VoiceShape v{[](float t) { return 190.f - 120.f * t; }, swell(0.03f, 0.35f, len), {600.f, 1000.f, 2500.f}, 0.25f,
                 0.8f, 11.f, 2.f};
    addVoice(s, 0, s.size(), v, 83);
    return s;
}

std::vector<float> playerShout() {
    // "Oh—sh…": a short vowel, then the hiss.
    std::vector<float> s(samplesFor(0.5f));
    const float vowelLen = 0.22f;
    VoiceShape oh{[](float t) { return 210.f - 40.f * t; }, swell(0.02f, 0.06f, vowelLen), {500.f, 850.f, 2500.f},
                  0.1f, 0.f, 27.f, 1.2f};
    addVoice(s, 0, samplesFor(vowelLen), oh, 89);
    Noise noise(97);
    HighPass hp(2400.f);
    LowPass lp(6000.f);
    // The vowel ends at 0.22 s, which leaves a 20 ms gap before the hiss. The hiss ends at 0.48 s,
    // and the envelope's floor of 0 keeps the last 20 ms silent.
    const std::size_t from = samplesFor(0.24f);
    const float shLen = 0.24f;
    const auto env = swell(0.03f, 0.1f, shLen);
    for (std::size_t i = from; i < s.size(); ++i) s[i] += 0.5f * lp(hp(noise.next())) * env(timeOf(i - from));
    return s;
}

std::vector<float> playerLaugh() {
    std::vector<float> s(samplesFor(1.0f));
    const float syllable = 0.15f;
    for (int k = 0; k < 4; ++k) {
        // Syllables start at 0.03, 0.24, 0.45 and 0.66 s and last 0.15 s, so 60 ms of silence
        // separates them. Each starts 12 Hz lower than the one before.
        const std::size_t at = samplesFor(0.03f + 0.21f * static_cast<float>(k));
        const float base = 240.f - 12.f * static_cast<float>(k);
        // Each "ha" opens with breath, which the vowel's resonances colour on their own.
        VoiceShape ha{[base](float t) { return base - 60.f * t; },
                      [syllable](float t) { return t < 0.025f ? 0.35f : std::max(0.f, 1.f - (t - 0.025f) / (syllable - 0.025f)); },
                      {730.f, 1090.f, 2440.f}, 0.3f, 0.f, 27.f, 1.5f};
        addVoice(s, at, samplesFor(syllable), ha, 101 + static_cast<std::uint32_t>(k));
    }
    return s;
}

struct EffectRecipe {
    // Serves as both the clip's name and the lookup key, so the spelling must match what callers
    // ask for exactly.
    const char* name;
    std::vector<float> (*make)();
};

// The sound manager's table order.
const EffectRecipe kEffects[] = {
    {"Bullet1", bullet1},       {"Bullet2", bullet2},   {"Bullet3", bullet3},     {"crash", crash},
    {"Alarm", alarm},           {"CarHit", carHit},     {"ZomieHit", zombieHit},  {"ZomieRoar", zombieRoar},
    {"ZomieRoar2", zombieRoar2}, {"Death2", death2},    {"Death3", death3},       {"PlayerShit", playerShout},
    {"PlayerHaha", playerLaugh},
};

// All the recipes are rendered together on the first call, and the static is initialised only once
// even if threads race to it. The map sorts by name, so it cannot supply the table's order.
const std::map<std::string, rw::ClipRef>& effectClips() {
    static const std::map<std::string, rw::ClipRef> clips = [] {
        std::map<std::string, rw::ClipRef> m;
        for (const EffectRecipe& r : kEffects) m[r.name] = finish(r.name, r.make(), true);
        return m;
    }();
    return clips;
}

} // namespace

// Reads the table directly, which keeps its order and renders no sound.
const std::vector<std::string>& effectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const EffectRecipe& r : kEffects) v.emplace_back(r.name);
        return v;
    }();
    return names;
}

// The first call bears the cost of rendering the whole table. An unknown name gives nullptr and
// adds no entry to the map.
rw::ClipRef effect(const std::string& name) {
    const auto& clips = effectClips();
    const auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

} // namespace content::synth
