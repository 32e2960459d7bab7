// A world like a late battle: 80 kinematic enemy cars with trigger boxes
// driving along the road, 12 static road segments, 20 dynamic wrecks in the
// air (boxes and convex hulls), and the gun's 200 ray casts of 150 units.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace rg {
namespace {

// Sets up a crowded physics scene once and times it three ways: a full engine tick with ray casts,
// the physics step alone, and the casts alone. The LateBattle constructor builds the scene, runs
// one tick and prepares the ray directions; the loops then step, cast or throw the wrecks again.
// Random numbers come from fixed seeds, so the starting layout repeats from run to run. The cars
// steer themselves in FixedUpdate, so they get new targets only when the engine ticks.
constexpr int kEnemyCar = 8;
constexpr int kGround = 9;
constexpr int kEnemyCarDie = 10;
constexpr float kStep = 0.02f;

// Moves its car along the road each step, wrapping round to stay in range.
struct BenchCar : Component {
    Rigidbody* body = nullptr;
    Vec3 target{0, 0, 0};
    float speed = 0;
    void FixedUpdate() override {
        target.z -= speed * Time::deltaTime();
        // Adding 150 carries a car from just below -20 to just below 130, the far end of the range
        // the cars are first placed in.
        if (target.z < -20) target.z += 150;
        // The speed doubles as a phase offset, so cars at the same z sway differently, within 4
        // units of the centre.
        target.x = 4 * std::sin(target.z * 0.05f + speed);
        body->MovePosition(target);
    }
};

class LateBattle {
  public:
    LateBattle() {
        Layers::SetName(kEnemyCar, "EnemyCar");
        Layers::SetName(kGround, "Ground");
        Layers::SetName(kEnemyCarDie, "EnemyCarDie");
        RandomSource rnd(7);
        for (int i = 0; i < 12; ++i) {
            GameObject* seg = engine.CreateObject("Segment");
            // The spacing of 15 matches the box's z value, with centres running from -20 to 145.
            seg->transform().SetPosition({0, -0.5f, -20.0f + i * 15.0f});
            seg->AddComponent<BoxCollider>(Vec3(12, 1, 15));
            seg->SetTag("Ground");
            seg->SetLayer(kGround);
        }
        for (int i = 0; i < 80; ++i) {
            GameObject* car = engine.CreateObject("EnemyCar");
            const Vec3 at{rnd.Range(-4.0f, 4.0f), 0.7f, rnd.Range(0.0f, 130.0f)};
            car->transform().SetPosition(at);
            auto* rb = car->AddComponent<Rigidbody>();
            rb->isKinematic = true;
            // The trigger, tag and layer sit on a child, while the body that moves it is on the
            // parent.
            GameObject* relay = engine.CreateObject("Relay", &car->transform());
            relay->SetTag("Enemy");
            relay->SetLayer(kEnemyCar);
            relay->AddComponent<BoxCollider>(Vec3(1.8f, 1.2f, 3.6f))->isTrigger = true;
            auto* drive = car->AddComponent<BenchCar>();
            // Must be set before the first tick, because FixedUpdate uses the pointer without a
            // check.
            drive->body = rb;
            drive->target = at;
            drive->speed = rnd.Range(8.0f, 14.0f);
        }
        auto hullMesh = Mesh::Cylinder(0.6f, 1.0f, 10);
        for (int i = 0; i < 20; ++i) {
            GameObject* w = engine.CreateObject("Wreck");
            w->SetLayer(kEnemyCarDie);
            if (i % 2) {
                w->AddComponent<BoxCollider>(Vec3(1.5f, 0.8f, 1.5f));
            } else {
                w->AddComponent<MeshCollider>(hullMesh);
            }
            auto* rb = w->AddComponent<Rigidbody>();
            rb->mass = 30;
            wrecks.push_back(rb);
        }
        Throw(rnd);
        engine.Tick(kStep);
        for (int i = 0; i < 200; ++i) {
            // Yaw sweeps evenly from -0.3 to 0.3 radians over the 200 rays, while pitch cycles
            // through five downward angles from -0.02 to -0.26.
            const float yaw = (float(i) / 199.0f - 0.5f) * 0.6f;
            const float pitch = -0.02f - 0.06f * float(i % 5);
            rays.push_back(glm::normalize(Vec3(std::sin(yaw), pitch, std::cos(yaw))));
        }
    }
    // Layer names are global, so they are reset here for the next battle, which names them again.
    ~LateBattle() { Layers::Reset(); }

    // Wrecks come back into the air now and then, so some are always flying.
    void Throw(RandomSource& rnd) {
        for (Rigidbody* rb : wrecks) {
            rb->transform().SetPosition(
                {rnd.Range(-4.0f, 4.0f), rnd.Range(1.0f, 4.0f), rnd.Range(5.0f, 60.0f)});
            rb->SetVelocity({rnd.Range(-6.0f, 6.0f), rnd.Range(5.0f, 8.0f), rnd.Range(1.0f, 2.0f)});
            rb->SetAngularVelocity(
                {rnd.Range(-15.0f, 15.0f), rnd.Range(-15.0f, 15.0f), rnd.Range(-15.0f, 15.0f)});
        }
    }

    int CastAll() {
        // Wrecks are on a layer outside this mask, so the rays ignore them.
        const LayerMask mask = LayerMask::GetMask({"EnemyCar", "Ground"});
        int hits = 0;
        RaycastHit hit;
        for (const Vec3& d : rays) hits += Physics::Raycast(gun, d, 150, mask, hit) ? 1 : 0;
        return hits;
    }

    Engine engine;
    // Declared after the engine it is built on, and therefore destroyed before it.
    PhysicsWorld physics{engine};
    std::vector<Rigidbody*> wrecks;
    std::vector<Vec3> rays;
    Vec3 gun{0, 1.2f, -2};
};

// One frame with one fixed step (every car's FixedUpdate, the physics step,
// contact delivery) and the 200 casts.
void BM_LateBattleStepAndCasts(benchmark::State& state) {
    LateBattle battle;
    RandomSource rnd(11);
    int frames = 0;
    int hits = 0;
    for (auto _ : state) {
        battle.engine.Tick(kStep);
        hits += battle.CastAll();
        // At 0.02 s a step, the wrecks are thrown again every 2 simulated seconds.
        if (++frames % 100 == 0) battle.Throw(rnd);
    }
    state.counters["hits/frame"] = benchmark::Counter(double(hits) / double(frames));
    state.counters["touching"] = double(battle.physics.touchingPairCount());
}
BENCHMARK(BM_LateBattleStepAndCasts)->Unit(benchmark::kMicrosecond);

// The physics step alone (no component updates, no casts).
void BM_LateBattleStepOnly(benchmark::State& state) {
    LateBattle battle;
    RandomSource rnd(11);
    int frames = 0;
    for (auto _ : state) {
        // Bypasses Engine::Tick, so no BenchCar::FixedUpdate runs and the cars are given no new
        // targets.
        battle.physics.FixedStep(kStep);
        if (++frames % 100 == 0) battle.Throw(rnd);
    }
}
BENCHMARK(BM_LateBattleStepOnly)->Unit(benchmark::kMicrosecond);

// The 200 casts alone, against a settled world.
void BM_LateBattleCastsOnly(benchmark::State& state) {
    LateBattle battle;
    // Nothing ticks after these 0.2 simulated seconds, so each iteration casts against the same
    // world.
    for (int i = 0; i < 10; ++i) battle.engine.Tick(kStep);
    int hits = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hits += battle.CastAll());
}
BENCHMARK(BM_LateBattleCastsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rg
