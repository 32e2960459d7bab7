// Cost of the message bus on the battle's hot paths: a shot posted to a few
// live handlers, a name that has piled up dead handlers over many battle
// loads, and the same posts written to the message trace.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/trace/MessageTrace.h"

namespace {

using namespace rg;
using namespace rg::game;

class Sink : public Component {
  public:
    int hits = 0;
    void OnShot(const std::any& d) { hits += std::any_cast<BulletCarDamage>(d).damage; }
};

// `live` handlers owned by live components, after `deadBattles` battle
// loads each left `live` dead ones behind.
void Fill(Engine& engine, int live, int deadBattles) {
    OrbEvents::ResetForTests();
    for (int b = 0; b < deadBattles; ++b) {
        for (int i = 0; i < live; ++i) {
            auto* s = CreateObject("dead")->AddComponent<Sink>();
            OrbEvents::Instance().AddAction(GameConfig::M_BULLET_CAR, s, &Sink::OnShot);
            Destroy(&s->gameObject());
        }
        engine.Tick(1.0f / 60);
    }
    for (int i = 0; i < live; ++i) {
        auto* s = CreateObject("live")->AddComponent<Sink>();
        OrbEvents::Instance().AddAction(GameConfig::M_BULLET_CAR, s, &Sink::OnShot);
    }
}

void BM_PostRecord(benchmark::State& state) {
    Engine engine;
    Fill(engine, int(state.range(0)), int(state.range(1)));
    const BulletCarDamage hit{17, 5};
    for (auto _ : state) OrbEvents::Instance().PostEvent(GameConfig::M_BULLET_CAR, hit);
    state.SetItemsProcessed(state.iterations());
    OrbEvents::ResetForTests();
}
BENCHMARK(BM_PostRecord)->Args({3, 0})->Args({3, 20})->Args({3, 200});

void BM_PostTraced(benchmark::State& state) {
    Engine engine;
    Fill(engine, 3, 0);
    const auto path = std::filesystem::temp_directory_path() / "bench_game_trace.jsonl";
    MessageTrace trace;
    trace.Open(path.string());
    const BulletCarDamage hit{17, 5};
    for (auto _ : state) OrbEvents::Instance().PostEvent(GameConfig::M_BULLET_CAR, hit);
    state.SetItemsProcessed(state.iterations());
    trace.Close();
    std::filesystem::remove(path);
    OrbEvents::ResetForTests();
}
BENCHMARK(BM_PostTraced);

}  // namespace
