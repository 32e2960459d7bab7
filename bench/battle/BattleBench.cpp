// Cost of simulating a late battle headless: level 29 (quota 70, no boss),
// nobody shooting, so the spawner keeps as many enemies alive as the level
// allows (BM_Level29Battle) or as many as asked (BM_BattleWithAlive).
// Reports game seconds simulated per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/ContentTypes.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/player/RoleCarCon.h"
#include "game/core/progress/GameData.h"
#include "game/services/Services.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The battle scene at level 29 with the car protected (nobody shoots, so the
// rams would wreck it), after `warmFrames` frames.
struct Level29 {
    rg::Engine engine;
    rg::PhysicsWorld physics{engine};
    std::string error;
    explicit Level29(benchmark::State& state) {
        rg::Prefs::Use(rg::PrefsStore::OpenInMemory());
        rg::game::Services::InstallTest();
        rg::app::RegisterContentTypes();
        engine.random().Seed(29);
        if (!rg::SetUpContent(engine, "", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        rg::game::GameData::Instance().Level(29);
        if (!engine.scenes().LoadSceneNow(1)) {
            error = "the battle scene did not load";
            state.SkipWithError(error.c_str());
        }
    }
    ~Level29() {
        rg::game::Services::Uninstall();
        rg::Prefs::Close();
    }
    bool ok() const { return error.empty(); }
    void Tick() {
        if (auto* car = engine.FindObjectOfType<rg::game::RoleCarCon>()) car->isInNoDamage = true;
        engine.Tick(kFrame);
    }
    rg::game::EnemyManager* enemies() { return engine.FindObjectOfType<rg::game::EnemyManager>(); }
    size_t alive() {
        auto* e = enemies();
        return e ? e->enemyCars.size() + e->enemyPlanes.size() : 0;
    }
    // Times `state`'s iterations, one frame each; reports game seconds
    // simulated per wall second and what was alive at the end.
    void Measure(benchmark::State& state) {
        double wall = 0;
        long frames = 0;
        for (auto _ : state) {
            if (auto* car = engine.FindObjectOfType<rg::game::RoleCarCon>())
                car->isInNoDamage = true;
            const auto t0 = std::chrono::steady_clock::now();
            engine.Tick(kFrame);
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            ++frames;
        }
        auto* e = enemies();
        state.counters["cars_alive"] = e ? double(e->enemyCars.size()) : 0.0;
        state.counters["aircraft_alive"] = e ? double(e->enemyPlanes.size()) : 0.0;
        state.counters["game_x_realtime"] = wall > 0 ? double(frames) * kFrame / wall : 0.0;
    }
};

void BM_Level29Battle(benchmark::State& state) {
    Level29 battle(state);
    if (!battle.ok()) return;
    // Let the spawner fill the road before measuring.
    for (int i = 0; i < 60 * 90; ++i) battle.Tick();
    battle.Measure(state);
}
BENCHMARK(BM_Level29Battle)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same battle holding N enemies alive: the spawner's threshold and quota
// are raised and it tries every 0.1 s until N are on the road. The cost per
// enemy should not grow with their number.
void BM_BattleWithAlive(benchmark::State& state) {
    const size_t want = size_t(state.range(0));
    Level29 battle(state);
    if (!battle.ok()) return;
    for (int i = 0; i < 10; ++i) battle.Tick();  // the spawner starts up
    auto* enemies = battle.enemies();
    if (!enemies) {
        state.SkipWithError("no enemy manager");
        return;
    }
    rg::game::GameData::Instance().EnemyTotal(1 << 20);
    enemies->enemyNumber = int(want) - 1;  // it spawns while alive <= the threshold
    enemies->enemyTime = 0.1f;
    for (int i = 0; i < 60 * 120 && battle.alive() < want; ++i) battle.Tick();
    for (int i = 0; i < 60 * 10; ++i) battle.Tick();  // they close in on the car
    battle.Measure(state);
    state.counters["alive"] = double(battle.alive());
}
BENCHMARK(BM_BattleWithAlive)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1500);

}  // namespace
