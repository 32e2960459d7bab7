/*
 * Checks how particle systems turn into batches and vertices of a built frame. The fixture
 * supplies an engine with one camera that sees along +z from the origin. Tests place systems, emit
 * a known number of motionless particles and read the frame. Particle drawing is enabled in the
 * setup, before any frame is built.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ParticleDrawing.h"
#include "engine/render/particles/ParticleSystem.h"

namespace rg {
namespace {

class ParticleBillboards : public ::testing::Test {
  protected:
    void SetUp() override {
        EnableParticleDrawing();
        cam = engine.CreateObject("Camera")->AddComponent<Camera>();
    }
    ParticleSystem* AddSystem(Vec3 at, ParticleBlendMode mode, int count) {
        GameObject* go = engine.CreateObject("Effect");
        go->transform().SetPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // With no speed and a point shape each particle stays exactly at the given position, so
        // vertex coordinates can be predicted.
        ps->startSpeed = 0;
        ps->startSize = 2;
        ps->startLifetime = 10;
        ps->shape.type = ParticleShapeType::Point;
        // Without a running rate the count passed to Emit is the whole population.
        ps->emission.rateOverTime = 0;
        ps->blendMode = mode;
        ps->startColor = Color(1, 0.5f, 0, 1);
        // The settings must be in place before this tick, and a step of zero seconds ages nothing.
        engine.Tick(0);  // enable and start it
        ps->Emit(count);
        return ps;
    }
    RenderFrame Build() {
        // A new frame for each build keeps earlier batches and counters out of the result.
        RenderFrame f;
        builder.Build(engine, 100, 100, f);
        return f;
    }
    Engine engine;
    Camera* cam = nullptr;
    FrameBuilder builder;
};

TEST_F(ParticleBillboards, EachParticleIsACameraFacingSquareOfItsSize) {
    AddSystem({0, 0, 10}, ParticleBlendMode::Additive, 3);
    const RenderFrame f = Build();
    ASSERT_EQ(f.passes.size(), 1u);
    ASSERT_EQ(f.passes[0].batches.size(), 1u);
    EXPECT_EQ(f.passes[0].batches[0].kind, ShaderKind::Additive);
    EXPECT_EQ(f.passes[0].batches[0].indexCount, 3u * 6);
    ASSERT_EQ(f.vertices.size(), 12u);
    // Corners of the first square: 2 wide, in the camera's xy plane at z = 10.
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(f.vertices[size_t(i)].position.z, 10.0f, 1e-4f);
        minX = std::min(minX, f.vertices[size_t(i)].position.x);
        maxX = std::max(maxX, f.vertices[size_t(i)].position.x);
    }
    EXPECT_NEAR(maxX - minX, 2.0f, 1e-4f);
    // The green channel is 0.5 * 255 = 127.5, which rounds to 128.
    EXPECT_EQ(f.vertices[0].color, Color32(255, 128, 0));
}

TEST_F(ParticleBillboards, SystemsBatchByBlendModeAndAreCulledOffScreen) {
    AddSystem({-1, 0, 10}, ParticleBlendMode::Alpha, 2);
    AddSystem({1, 0, 10}, ParticleBlendMode::Alpha, 2);
    AddSystem({0, 0, -10}, ParticleBlendMode::Alpha, 5);  // behind the camera
    const RenderFrame f = Build();
    EXPECT_EQ(f.stats.drawCalls, 1);
    // Culling counts whole systems: the five particles behind the camera add one.
    EXPECT_EQ(f.stats.culled, 1);
    // Objects are systems too, so two systems of two particles give 2, not 4.
    EXPECT_EQ(f.passes[0].batches[0].objectCount, 2);
    EXPECT_EQ(f.passes[0].batches[0].kind, ShaderKind::Transparent);
}

TEST_F(ParticleBillboards, EmptyAndDisabledSystemsDrawNothing) {
    ParticleSystem* ps = AddSystem({0, 0, 10}, ParticleBlendMode::Alpha, 0);
    EXPECT_EQ(Build().stats.drawCalls, 0);
    ps->Emit(4);
    EXPECT_EQ(Build().stats.drawCalls, 1);
    // The four particles are still alive, as no time has passed, so the missing draw call comes
    // from the inactive object alone.
    ps->gameObject().SetActive(false);
    EXPECT_EQ(Build().stats.drawCalls, 0);
}

}  // namespace
}  // namespace rg
