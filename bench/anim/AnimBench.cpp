// Cost of the CPU side of effects in a battle-like frame: 30 particle systems
// alive (explosion bursts and a continuous trail), their billboards gathered
// for drawing, and a handful of animators and clip players sampling.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/anim/Animation.h"
#include "engine/render/anim/Animator.h"
#include "engine/render/particles/ParticleSystem.h"

namespace rg {
namespace {

void AddExplosion(int i) {
    auto* ps = CreateObject("Boom" + std::to_string(i))->AddComponent<ParticleSystem>();
    ps->transform().SetPosition({float(i % 5) * 2, 1, float(i / 5) * 4});
    ps->duration = 1;
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {4, 9};
    ps->startSize = {0.5f, 1.1f};
    ps->startColor = {Color(1, 0.85f, 0.3f), Color(1, 0.4f, 0.1f)};
    ps->gravityModifier = 0.6f;
    ps->shape.type = ParticleShapeType::Sphere;
    ps->sizeOverLifetime.enabled = true;
    ps->colorOverLifetime.enabled = true;
    ps->simulationSpace = ParticleSimulationSpace::World;
    if (i % 3 == 0) {
        ps->emission.rateOverTime = 40;  // a smoke trail
    } else {
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {ParticleBurst{0, 40, 50, 1, 0.01f}};
    }
}

std::shared_ptr<AnimationClip> Clip(std::string name, WrapMode mode) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->wrapMode = mode;
    c->SetCurve("", "localPosition.z", AnimationCurve{{0, 0}, {0.1f, -0.2f}, {0.3f, 0}});
    c->SetCurve("", "localEulerAngles.x", AnimationCurve{{0, 0}, {0.1f, 8}, {0.3f, 0}});
    c->SetCurve("", "localScale.y", AnimationCurve{{0, 1}, {1, 1.2f}});
    return c;
}

void BM_EffectsFrame(benchmark::State& state) {
    Engine engine;
    engine.random().Seed(5);
    for (int i = 0; i < 30; ++i) AddExplosion(i);
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"HuanSpeed", AnimatorParameterType::Float, 1}};
    AnimatorState idle;
    idle.name = "Idle";
    idle.clip = Clip("Idle", WrapMode::Loop);
    controller->states = {idle};
    for (int i = 0; i < 8; ++i) {
        GameObject* g = CreateObject("Animated" + std::to_string(i));
        g->AddComponent<Animator>()->controller = controller;
        g->AddComponent<Animation>()->clip = Clip("Pulse", WrapMode::Loop);
    }
    // Warm up so particles are in flight; the looping systems refire their
    // bursts every second, so the count stays steady while measuring.
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);
    std::vector<ParticleBillboard> billboards;
    size_t drawn = 0;
    for (auto _ : state) {
        engine.Tick(1.0f / 60);
        billboards.clear();
        for (ParticleSystem* ps : ParticleSystem::ActiveSystems()) ps->GetBillboards(billboards);
        drawn = billboards.size();
        benchmark::DoNotOptimize(billboards.data());
    }
    state.counters["particles"] = double(drawn);
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rg
