// The ten location loops: a tiny step sequencer (sixteen steps a bar) playing a bass line, a lead,
// an optional chord pad and drums, each location with its own tempo, key, scale and instruments.
// Notes are written around a ring buffer, so the tails of the last notes ring into the first bar
// and the loop repeats without a seam.
#include "content/sound/Dsp.h"
#include "content/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace content::synth {

using namespace dsp;

namespace {

enum class Instrument { Saw, Square, Triangle, Pluck, Bell, Fiddle, Organ, Power };
enum class Kit { Rock, Electronic, Hand };

using Scale = std::array<int, 7>;
constexpr Scale kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr Scale kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr Scale kMixolydian{0, 2, 4, 5, 7, 9, 10};
constexpr Scale kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};
constexpr Scale kPhrygianDominant{0, 1, 4, 5, 7, 8, 10};

// Pattern letters: a digit is a note that many scale steps above the bar's chord root, '-' holds
// the note before, '.' is a rest. Drum letters: 'x' a full hit, 'o' a soft one.
struct Style {
    const char* name;
    float bpm;
    int rootMidi;
    Scale scale;
    std::vector<int> chords; // scale step of each bar's chord; the loop has that many bars
    Instrument bassSound;
    const char* bass; // one bar, played every bar
    Instrument leadSound;
    const char* lead; // the whole loop
    bool pad;
    Kit kit;
    const char* kick; // one bar each
    const char* snare;
    const char* hat;
};

const Style kStyles[kLocationCount] = {
    // 0 desert: slow, modal, plucked strings over a drone and hand drums.
    {"bg1", 96.f, 50, kPhrygianDominant, {0, 1}, Instrument::Triangle, "0-------0---4---", Instrument::Pluck,
     "4.5.4.2.1.2.4--.4.5.7.5.4.2.1---", true, Kit::Hand, "x..x..x...x.x...", "....x.......x..o", "..o...o...o...o."},
    // 1 beach: bright, bouncy, loud — the one the gameplay scene turns down.
    {"bg2", 118.f, 55, kMajor, {0, 4, 5, 3}, Instrument::Square, "0.0.4.0.0.0.4.2.", Instrument::Triangle,
     "4-2-4-5-7---5-4-4-2-1-2-4---2---2-4-5-4-2---0---0-2-4-5-4---2---", false, Kit::Rock, "x.......x.......",
     "....x.......x...", "o.o.o.o.o.o.o.o."},
    // 2 canyon: wide and slow, a bowed lead and a sparse beat.
    {"bg3", 84.f, 52, kMinor, {0, 3}, Instrument::Saw, "0-----0-------..", Instrument::Fiddle,
     "4-------2---1---4-------7-------", true, Kit::Rock, "x.........x.....", "........x.......", "................"},
    // 3 market: bells and hand drums in a harmonic minor.
    {"bg4", 104.f, 57, kHarmonicMinor, {0, 4}, Instrument::Pluck, "0..0..4.0..0..4.", Instrument::Bell,
     "0.2.4.6.4.2.0.1.1.3.4.6.4.3.1...", false, Kit::Hand, "x.....x...x.....", "....x.......x.x.", "o.oo.oo.o.oo.oo."},
    // 4 rural: a boom-chick bass under a fiddle tune.
    {"bg5", 110.f, 48, kMajor, {0, 3, 4, 0}, Instrument::Triangle, "0...4...0...4...", Instrument::Fiddle,
     "0-2-4-4-5-4-2-0-0-2-4---5-4-2---1-2-4-5-4-2-1-0-4-2-0---0-------", false, Kit::Rock, "x.......x.......",
     "....o.......o...", "................"},
    // 5 port: heavy and dark, organ stabs over a deep bass.
    {"bg6", 92.f, 53, kDorian, {0, 3}, Instrument::Saw, "0--.0--.0-..3-..", Instrument::Organ,
     "..4...4...4.2-....2...2...2.4-..", true, Kit::Rock, "x......x..x.....", "....x.......x...", "x.x.x.x.x.x.x.x."},
    // 6 cityNight: driving synth arpeggios on a four-to-the-floor beat.
    {"bg7", 124.f, 49, kMinor, {0, 5, 2, 6}, Instrument::Saw, "0707070707070707", Instrument::Saw,
     "0247024702470247024702470247024702470247024702470247024702470247", true, Kit::Electronic,
     "x...x...x...x...", "....x.......x...", "..o...o...o...o."},
    // 7 cityDay: funk, a busy bass and offbeat stabs.
    {"bg8", 128.f, 46, kMixolydian, {0, 3}, Instrument::Square, "0..0.7..0.0.3.4.", Instrument::Organ,
     "..4...4.....4.2...4...4.....2.4.", false, Kit::Rock, "x.....x...x.....", "....x.......x..o", "xoxoxoxoxoxoxoxo"},
    // 8 townNight: slow pad and far-off bells.
    {"bg9", 76.f, 47, kMinor, {0, 5}, Instrument::Triangle, "0-------4-------", Instrument::Bell,
     "4.......2...........1...0.......", true, Kit::Electronic, "x.........x.....", "................",
     "........o......."},
    // 9 townDay: fast power chords.
    {"bg10", 136.f, 52, kMajor, {0, 4, 5, 3}, Instrument::Saw, "0.0.0.0.0.0.0.0.", Instrument::Power,
     "0---0-0-0---0-0-0---0-0-0---0-0-0---0-0-0---0-0-0-------0-0-0-0-", false, Kit::Rock, "x...x...x...x.x.",
     "....x.......x...", "x.x.x.x.x.x.x.x."},
};

float midiHz(int note) { return 440.f * std::pow(2.f, static_cast<float>(note - 69) / 12.f); }

// The loop as a ring: a write past the end lands at the start.
class Ring {
public:
    explicit Ring(std::size_t n) : s_(n) {}
    std::size_t size() const { return s_.size(); }
    void add(std::size_t i, float v) {
        if (i >= s_.size()) i %= s_.size();
        s_[i] += v;
    }
    std::vector<float> take() { return std::move(s_); }

private:
    std::vector<float> s_;
};

// Attack, hold for the gate, release.
float gateEnvelope(float t, float attack, float gate, float release) {
    float e = std::min(1.f, t / attack);
    if (t > gate) e *= std::max(0.f, 1.f - (t - gate) / release);
    return e;
}

void playNote(Ring& ring, Instrument sound, std::size_t at, float gate, float hz, float level, std::uint32_t seed) {
    const float dt = hz / kRate;
    switch (sound) {
    case Instrument::Saw:
    case Instrument::Square:
    case Instrument::Triangle:
    case Instrument::Fiddle:
    case Instrument::Organ:
    case Instrument::Power: {
        const bool slow = sound == Instrument::Fiddle;
        const float attack = slow ? 0.04f : 0.004f;
        const float release = slow ? 0.12f : 0.05f;
        const std::size_t n = samplesFor(gate + release);
        LowPass tone(sound == Instrument::Power ? 3500.f : 2600.f);
        Decay fade(sound == Instrument::Square ? 2.f : 0.f); // a plucky square bass, not an organ
        float phase = 0.f, vibrato = 0.f;
        for (std::size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kRate;
            float f = dt;
            if (slow && t > 0.15f) f *= 1.f + 0.006f * sine(vibrato);
            float v = 0.f;
            switch (sound) {
            case Instrument::Saw: v = saw(phase, f); break;
            case Instrument::Square: v = 0.7f * square(phase, f); break;
            case Instrument::Triangle: v = triangle(phase); break;
            case Instrument::Fiddle: v = saw(phase, f); break;
            case Instrument::Organ:
                v = sine(phase) + 0.5f * sine(2.f * phase) + 0.3f * sine(3.f * phase) + 0.15f * sine(4.f * phase);
                v *= 0.6f;
                break;
            default: v = soften(3.f * (saw(phase, f) + saw(1.5f * phase, 1.5f * f))); break;
            }
            ring.add(at + i, level * tone(v) * fade.next() * gateEnvelope(t, attack, gate, release));
            phase += f;
            if (phase > 1000.f) phase -= 1000.f; // keep float precision; harmonics stay whole turns
            vibrato += 5.5f / kRate;
        }
        break;
    }
    case Instrument::Pluck: {
        // A plucked string: a burst of noise fed round a short delay that softens it each pass.
        const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / hz));
        std::vector<float> line(period);
        Noise noise(seed);
        for (float& v : line) v = noise.next();
        const std::size_t n = samplesFor(gate + 0.35f);
        float last = 0.f;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t k = i % period;
            const float out = line[k];
            line[k] = 0.996f * 0.5f * (out + last);
            last = out;
            const float t = static_cast<float>(i) / kRate;
            ring.add(at + i, level * out * gateEnvelope(t, 0.002f, gate + 0.1f, 0.25f));
        }
        break;
    }
    case Instrument::Bell: {
        // Two-operator FM with an inharmonic ratio: a bell whatever the note length.
        const std::size_t n = samplesFor(1.2f);
        float carrier = 0.f, modulator = 0.f;
        Decay brightness(4.f), fade(3.2f);
        for (std::size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float index = 2.5f * brightness.next();
            const float v = sine(carrier + index * sine(modulator) / kTwoPi);
            const float env = std::min(1.f, t / 0.002f) * fade.next() * std::min(1.f, (1.2f - t) / 0.05f);
            ring.add(at + i, level * v * env);
            carrier += dt;
            modulator += 3.5f * dt;
        }
        break;
    }
    }
}

void playPad(Ring& ring, std::size_t at, float length, const std::array<float, 3>& hz, float level) {
    const float attack = 0.3f, release = 0.4f;
    const std::size_t n = samplesFor(length + release);
    LowPass warm(1100.f);
    std::array<float, 3> phase{0.f, 0.33f, 0.66f};
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0.f;
        for (std::size_t k = 0; k < 3; ++k) {
            // A slight detune per voice makes the chord breathe.
            const float f = hz[k] * (1.f + 0.002f * static_cast<float>(k)) / kRate;
            v += saw(phase[k], f);
            phase[k] += f;
        }
        ring.add(at + i, level * warm(v) * gateEnvelope(t, attack, length, release));
    }
}

void playDrum(Ring& ring, Kit kit, char part, std::size_t at, float level, std::uint32_t seed) {
    Noise noise(seed);
    const auto tone = [&](float fromHz, float toHz, float sweep, float decay, float seconds, float gain) {
        float phase = 0.f;
        Decay fall(decay), glide(sweep);
        const std::size_t n = samplesFor(seconds);
        for (std::size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kRate;
            ring.add(at + i, gain * level * sine(phase) * std::min(1.f, t / 0.001f) * fall.next());
            phase += (toHz + (fromHz - toHz) * glide.next()) / kRate;
        }
    };
    const auto hiss = [&](float cutoff, float decay, float seconds, float gain, float attack) {
        HighPass hp(cutoff);
        Decay fall(decay);
        const std::size_t n = samplesFor(seconds);
        for (std::size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kRate;
            ring.add(at + i, gain * level * hp(noise.next()) * std::min(1.f, t / attack) * fall.next());
        }
    };
    switch (part) {
    case 'k':
        if (kit == Kit::Hand) tone(160.f, 85.f, 25.f, 10.f, 0.4f, 0.9f);
        else tone(150.f, 45.f, 30.f, kit == Kit::Electronic ? 6.f : 9.f, 0.5f, 1.f);
        break;
    case 's':
        if (kit == Kit::Hand) {
            tone(420.f, 300.f, 40.f, 16.f, 0.25f, 0.6f);
            hiss(2000.f, 60.f, 0.06f, 0.3f, 0.0005f);
        } else if (kit == Kit::Electronic) {
            for (int k = 0; k < 3; ++k) { // a clap: a few hands, a moment apart
                const std::size_t offset = samplesFor(0.011f * static_cast<float>(k));
                BandPass body(1300.f, 1.2f);
                Decay fall(k == 2 ? 14.f : 90.f);
                const std::size_t n = samplesFor(k == 2 ? 0.25f : 0.02f);
                for (std::size_t i = 0; i < n; ++i) {
                    const float t = static_cast<float>(i) / kRate;
                    ring.add(at + offset + i, 1.8f * level * body(noise.next()) * std::min(1.f, t / 0.0005f) * fall.next());
                }
            }
        } else {
            tone(190.f, 170.f, 20.f, 22.f, 0.2f, 0.5f);
            hiss(1200.f, 18.f, 0.25f, 0.6f, 0.0005f);
        }
        break;
    default: // hat
        if (kit == Kit::Hand) hiss(5000.f, 35.f, 0.12f, 0.5f, 0.008f);
        else hiss(7000.f, 55.f, 0.1f, 0.6f, 0.0005f);
        break;
    }
}

std::vector<float> render(const Style& style) {
    // Whole samples per step, so every bar starts on a sample and the loop length is exact.
    const std::size_t step = static_cast<std::size_t>(kRate * 60.f / style.bpm / 4.f + 0.5f);
    const float stepSeconds = static_cast<float>(step) / kRate;
    const std::size_t bars = style.chords.size();
    const std::size_t steps = 16 * bars;
    Ring ring(step * steps);

    const auto pitch = [&](int chordStep, int above, int octave) {
        const int s = chordStep + above;
        return midiHz(style.rootMidi + 12 * (octave + s / 7) + style.scale[static_cast<std::size_t>(s % 7)]);
    };
    std::uint32_t seed = 1;
    // Plays one line of pattern letters starting at firstStep; each note takes its bar's chord.
    const auto line = [&](const std::string& pattern, std::size_t firstStep, Instrument sound, int octave, float level) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char c = pattern[i];
            if (c < '0' || c > '9') continue;
            std::size_t held = 1;
            while (i + held < pattern.size() && pattern[i + held] == '-') ++held;
            const std::size_t at = firstStep + i;
            const int chord = style.chords[(at / 16) % bars];
            // Detached notes leave a little air; held ones run their full length.
            const float gate = stepSeconds * (static_cast<float>(held) - 0.15f);
            playNote(ring, sound, at * step, gate, pitch(chord, c - '0', octave), level, seed++);
        }
    };

    for (std::size_t bar = 0; bar < bars; ++bar) {
        line(style.bass, bar * 16, style.bassSound, -2, 0.5f);
        if (style.pad) {
            const int chord = style.chords[bar];
            playPad(ring, bar * 16 * step, 16.f * stepSeconds, {pitch(chord, 0, -1), pitch(chord, 2, -1), pitch(chord, 4, -1)},
                    0.12f);
        }
        const std::pair<const char*, char> drums[] = {{style.kick, 'k'}, {style.snare, 's'}, {style.hat, 'h'}};
        for (const auto& [pattern, part] : drums) {
            for (std::size_t i = 0; i < 16 && pattern[i]; ++i) {
                const char c = pattern[i];
                if (c != 'x' && c != 'o') continue;
                const float level = (c == 'x' ? 1.f : 0.5f) * (part == 'k' ? 0.8f : part == 's' ? 0.45f : 0.16f);
                playDrum(ring, style.kit, part, (bar * 16 + i) * step, level, seed++);
            }
        }
    }
    line(style.lead, 0, style.leadSound, 0, style.leadSound == Instrument::Power ? 0.3f : 0.35f);
    return ring.take();
}

} // namespace

rw::ClipRef music(int location) {
    if (location < 0 || location >= kLocationCount) return nullptr;
    // Each loop is made the first time it is asked for: the menu needs one, a run all ten.
    static std::array<rw::ClipRef, kLocationCount> made;
    rw::ClipRef& clip = made[static_cast<std::size_t>(location)];
    if (!clip) {
        const Style& style = kStyles[location];
        clip = finish(style.name, render(style), false);
    }
    return clip;
}

const std::vector<rw::ClipRef>& musicLoops() {
    static const std::vector<rw::ClipRef> loops = [] {
        std::vector<rw::ClipRef> v;
        for (int i = 0; i < kLocationCount; ++i) v.push_back(music(i));
        return v;
    }();
    return loops;
}

} // namespace content::synth
