// The interface's thumbnails drawn on the CPU (build/release/tests/bench_thumbnails):
//  - BM_PaintAllThumbnails: all 23 pictures (ten vehicles, three guns, ten location postcards), each
//    building its model or scenery out of sight, drawing it with 2×2 samples and destroying it.
//  - BM_FillSamePixels: the floor under that: a plain loop writing the same number of samples (colour
//    and depth) and averaging them into the same number of picture bytes.
#include "content/visuals/Thumbnails.h"
#include "platform/app/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

void BM_PaintAllThumbnails(benchmark::State& state) {
    rw::resetEngine();
    const std::vector<std::string>& names = content::visuals::thumbnailNames();
    for (auto _ : state) {
        for (const std::string& name : names) benchmark::DoNotOptimize(content::visuals::paintThumbnail(name));
    }
    state.counters["pictures"] = static_cast<double>(names.size());
    rw::resetEngine();
}
BENCHMARK(BM_PaintAllThumbnails)->Unit(benchmark::kMillisecond);

void BM_FillSamePixels(benchmark::State& state) {
    const int pictures = static_cast<int>(content::visuals::thumbnailNames().size());
    const std::size_t w = content::visuals::kThumbnailWidth, h = content::visuals::kThumbnailHeight;
    struct Sample {
        float r, g, b, a, depth;
    };
    std::vector<Sample> samples(w * h * 4);
    std::vector<std::uint8_t> out(w * h * 4);
    for (auto _ : state) {
        for (int p = 0; p < pictures; ++p) {
            const float shade = static_cast<float>(p) / static_cast<float>(pictures);
            for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = {shade, 0.5f, 0.25f, 1.f, 1.f / static_cast<float>(i + 1)};
            for (std::size_t i = 0; i < w * h; ++i) {
                const Sample* s = &samples[i * 4];
                out[i * 4] = static_cast<std::uint8_t>((s[0].r + s[1].r + s[2].r + s[3].r) * 63.75f);
                out[i * 4 + 1] = static_cast<std::uint8_t>((s[0].g + s[1].g + s[2].g + s[3].g) * 63.75f);
                out[i * 4 + 2] = static_cast<std::uint8_t>((s[0].b + s[1].b + s[2].b + s[3].b) * 63.75f);
                out[i * 4 + 3] = static_cast<std::uint8_t>((s[0].a + s[1].a + s[2].a + s[3].a) * 63.75f);
            }
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_FillSamePixels)->Unit(benchmark::kMillisecond);

} // namespace


BENCHMARK_MAIN();
