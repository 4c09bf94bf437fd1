// The cost of making the game's sounds, once each, as a launch pays it: the menu's share (the
// named effects, the loops and one music loop) and then the rest of the music a run needs. Clips
// are made once per process, so each case runs a single cold iteration; run the program again to
// measure again.
#include "content/sound/Synth.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

std::size_t samplesOf(const rw::ClipRef& c) { return c ? c->samples().size() : 0; }

void BM_SoundsForTheMenu(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        for (const auto& name : content::synth::effectNames()) samples += samplesOf(content::synth::effect(name));
        samples += samplesOf(content::synth::engineLoop()) + samplesOf(content::synth::boosterLoop());
        samples += samplesOf(content::synth::music(1));
    }
    state.counters["kB"] = static_cast<double>(samples * 2) / 1000.0;
}
BENCHMARK(BM_SoundsForTheMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RestOfTheMusicForARun(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        for (const auto& clip : content::synth::musicLoops()) samples += samplesOf(clip);
    }
    state.counters["kB"] = static_cast<double>(samples * 2) / 1000.0;
}
BENCHMARK(BM_RestOfTheMusicForARun)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
