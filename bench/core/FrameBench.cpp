// Cost of one frame of the engine with many objects doing trivial work.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

// Fills an engine with objects whose components only add up the frame time, then times whole ticks
// to expose the engine's overhead per component.
class Spinner : public rg::Component {
  public:
    float angle = 0;
    void Update() override { angle += rg::Time::deltaTime(); }
};

void BM_FrameWithObjects(benchmark::State& state) {
    rg::Engine engine;
    const int objects = int(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto* g = rg::CreateObject("obj");
        g->AddComponent<Spinner>();
        g->AddComponent<Spinner>();
    }
    // An untimed first tick keeps the components' first-frame work out of the measurement.
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state) engine.Tick(1.0f / 60.0f);
    state.counters["components"] = double(engine.liveComponentCount());
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
