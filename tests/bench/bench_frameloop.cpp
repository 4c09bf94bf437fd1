// The frame loop's cost per behaviour: 10 000 behaviours with an update, a fixed update and an
// after-frame hook each, stepped frame by frame.
#include "platform/app/FrameLoop.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : rw::Behaviour {
    RW_COMPONENT(Spinner)
    float angle = 0.f;
    void fixedUpdate() override { angle += 0.5f; }
    void update() override { angle += 1.f; }
    void lateUpdate() override { angle *= 0.999f; }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    rw::resetEngine();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) rw::GameObject::create("s")->addComponent<Spinner>();
    rw::FrameLoop::step(1.0 / 60.0);
    for (auto _ : state) rw::FrameLoop::step(1.0 / 60.0);
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    rw::resetEngine();
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
