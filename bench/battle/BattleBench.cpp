// Cost of simulating a late battle headless: level 29 (quota 70, no boss),
// nobody shooting, so the spawner keeps as many enemies alive as the level
// allows. Reports game seconds simulated per wall second.
#include <benchmark/benchmark.h>

#include <chrono>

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

void BM_Level29Battle(benchmark::State& state) {
    rg::Prefs::Use(rg::PrefsStore::OpenInMemory());
    rg::game::Services::InstallTest();
    rg::app::RegisterContentTypes();
    rg::Engine engine;
    rg::PhysicsWorld physics(engine);
    engine.random().Seed(29);
    std::string error;
    if (!rg::SetUpContent(engine, "", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    rg::game::GameData::Instance().Level(29);
    if (!engine.scenes().LoadSceneNow(1)) {
        state.SkipWithError("the battle scene did not load");
        return;
    }
    // Nobody shoots, so the rams would wreck the car and end the battle:
    // keep it protected, and let the spawner fill the road before measuring.
    auto keepAlive = [&] {
        if (auto* car = engine.FindObjectOfType<rg::game::RoleCarCon>()) car->isInNoDamage = true;
    };
    for (int i = 0; i < 60 * 90; ++i) {
        keepAlive();
        engine.Tick(kFrame);
    }

    double wall = 0;
    long frames = 0;
    for (auto _ : state) {
        keepAlive();
        const auto t0 = std::chrono::steady_clock::now();
        engine.Tick(kFrame);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    auto* enemies = engine.FindObjectOfType<rg::game::EnemyManager>();
    state.counters["cars_alive"] = enemies ? double(enemies->enemyCars.size()) : 0.0;
    state.counters["aircraft_alive"] = enemies ? double(enemies->enemyPlanes.size()) : 0.0;
    state.counters["game_x_realtime"] = wall > 0 ? double(frames) * kFrame / wall : 0.0;
    rg::game::Services::Uninstall();
    rg::Prefs::Close();
}
BENCHMARK(BM_Level29Battle)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
