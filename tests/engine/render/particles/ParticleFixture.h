#pragma once
// A seeded engine with one particle system that does not play by itself,
// set up as a one-shot with long-lived, motionless particles; tests change
// what they need.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/particles/ParticleSystem.h"
#include "tests/support/EngineSteps.h"

namespace rg::test {

constexpr float kFrame = 1.0f / 60.0f;

struct ParticleFixture : ::testing::Test, rg::test::EngineSteps {
    Engine engine;
    GameObject* obj = nullptr;
    ParticleSystem* ps = nullptr;

    void SetUp() override {
        engine.random().Seed(1234);
        obj = CreateObject("Effect");
        ps = obj->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 1;
        ps->startLifetime = 10;
        ps->startSpeed = 0;
        ps->emission.rateOverTime = 0;
        engine.Tick(kFrame);  // start pass
    }
    void Burst(int count, float at = 0) {
        ParticleBurst b;
        b.time = at;
        b.minCount = b.maxCount = count;
        ps->emission.bursts.push_back(b);
    }
};

}  // namespace rg::test
