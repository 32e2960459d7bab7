// A battle-like frame: road, ten enemy cars of six parts each, roadside
// props, 30 live particle systems and one decal mesh, drawn at 1080 x 1920
// through SDL's offscreen GL (llvmpipe on machines without a GPU).
//   BM_BuildFrame   CPU only: culling, sorting, batching (the frame builder alone)
//   BM_SubmitFrame  CPU: building plus issuing every GL call, no wait
//   BM_DrawFrame    the whole frame until the GPU is done (glFinish)
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleDrawing.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/particles/ParticleSystem.h"

namespace rg {
namespace {

// Builds a fixed scene and times how long it takes to turn it into draw calls, with or without a
// real GL context. Fixture::Open creates the engine, the optional window and backend, the scene
// and the render system, in that order, and the benchmarks then render repeatedly without ticking,
// so each iteration sees the same scene. Report copies the frame statistics into the benchmark
// counters. When Open returns false it has already marked the run as skipped, and the caller must
// return at once.
constexpr int kW = 1080, kH = 1920;

// Mesh and material are shared pointers, so callers that pass the same ones let many objects share
// them.
void Add(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, Vec3 pos,
         Vec3 scale = Vec3(1)) {
    GameObject* go = CreateObject(name);
    go->transform().SetPosition(pos);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(m));
}

// Returns the number of renderers made.
int BuildBattle(Engine& engine) {
    (void)engine;
    GameObject* camObj = CreateObject("Camera");
    camObj->transform().SetPosition({0, 7, -8});
    camObj->transform().SetEulerAngles({22, 0, 0});
    camObj->AddComponent<Camera>();
    GameObject* sun = CreateObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    auto* rs = CreateObject("Settings")->AddComponent<RenderSettings>();
    rs->skybox = Material::Create("sky");
    rs->fog = true;

    // Counted by hand beside the Add calls, so a new Add needs its own increment. The total is 1
    // road + 60 car parts + 39 props + 1 decal = 101; particle systems are left out.
    int renderers = 0;
    auto cube = Mesh::Box(), wheel = Mesh::Cylinder(0.5f, 0.3f, 12);
    Add("Road", Mesh::Plane(10, 200, 20), Material::Create("lit", Color(0.3f, 0.3f, 0.32f)),
        {0, 0, 80});
    ++renderers;
    // Created once outside the loop so that the cars share materials instead of each bringing its
    // own.
    auto bodyRed = Material::Create("lit", Color(0.8f, 0.1f, 0.1f));
    auto bodyBlue = Material::Create("lit", Color(0.1f, 0.3f, 0.8f));
    auto glass = Material::Create("lit", Color(0.2f, 0.25f, 0.3f));
    auto tyre = Material::Create("lit", Color(0.08f, 0.08f, 0.08f));
    for (int c = 0; c < 10; ++c) {
        const Vec3 at{float(c % 3) * 3 - 3, 0.6f, 6.0f + float(c) * 5};
        Add("Body", cube, c % 2 ? bodyRed : bodyBlue, at, {1.6f, 0.6f, 3.2f});
        Add("Cabin", cube, glass, at + Vec3(0, 0.5f, -0.2f), {1.3f, 0.5f, 1.6f});
        for (int w = 0; w < 4; ++w) {
            // The lowest bit of w picks the side and w < 2 picks the end: w = 3 gives x +0.85 and
            // z -1.
            Add("Wheel", wheel, tyre,
                at + Vec3(w % 2 ? 0.85f : -0.85f, -0.3f, w < 2 ? 1.0f : -1.0f));
        }
        renderers += 6;
    }
    auto post = Material::Create("lit", Color(0.9f, 0.9f, 0.9f));
    auto tree = Material::Create("lit", Color(0.2f, 0.5f, 0.2f));
    for (int i = 0; i < 39; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        // Every third prop is a tree, giving 13 trees and 26 posts. Each tree gets a sphere mesh
        // of its own, while the posts reuse the cube.
        if (i % 3 == 0) {
            Add("Tree", Mesh::Sphere(1.2f, 12, 8), tree, {side * 8, 2, float(i) * 4});
        } else {
            Add("Post", cube, post, {side * 5.5f, 0.5f, float(i) * 4}, {0.2f, 1, 0.2f});
        }
        ++renderers;
    }
    // A bullet-hole decal: a run-time mesh of 200 small quads.
    auto decal = std::make_shared<Mesh>();
    for (int i = 0; i < 200; ++i) {
        // Lays the quads out in 20 columns and 10 rows: i = 47 falls in column 7, row 2, at (0.56,
        // 0.16). Appending them to one mesh makes the whole decal a single renderer.
        const Mat4 m =
            glm::translate(Mat4(1.0f), Vec3(float(i % 20) * 0.08f, float(i / 20) * 0.08f, 0)) *
            glm::scale(Mat4(1.0f), Vec3(0.06f));
        decal->Append(*Mesh::Quad(), m);
    }
    Add("Decal", decal, Material::Create("transparent", Color(0.1f, 0.1f, 0.1f, 0.8f)),
        {-0.8f, 0.9f, 4.3f});
    ++renderers;

    for (int p = 0; p < 30; ++p) {
        GameObject* go = CreateObject("Effect");
        // Five columns by six rows: p = 13 lands at x = 2, z = 20.
        go->transform().SetPosition({float(p % 5) * 2 - 4, 1, 6.0f + float(p / 5) * 7});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->startLifetime = {0.6f, 1.0f};
        ps->startSpeed = {1, 3};
        ps->startSize = {0.3f, 0.8f};
        ps->emission.rateOverTime = 40;  // about 30 alive at a time
        ps->shape.type = ParticleShapeType::Sphere;
        // Every third system uses alpha blending, so 10 are alpha and 20 additive.
        ps->blendMode = p % 3 ? ParticleBlendMode::Additive : ParticleBlendMode::Alpha;
        ps->colorOverLifetime.enabled = true;
    }
    return renderers;
}

struct Fixture {
    std::unique_ptr<sdl::SdlWindow> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderSystem> rs;
    int renderers = 0;
    bool Open(bool gl, benchmark::State& state) {
        // Comes first because the scene's objects are created through the free CreateObject
        // function, which is given no engine.
        engine = std::make_unique<Engine>();
        Screen::SetSize(kW, kH);
        std::unique_ptr<RenderBackend> backend;
        if (gl) {
            // The driver has to be chosen before the window is created.
            sdl::SdlWindow::UseOffscreenDriver();
            sdl::WindowOptions o;
            o.width = kW;
            o.height = kH;
            o.hidden = true;
            // Waiting for the display's refresh would distort the timings.
            o.vsync = false;
            std::string error;
            window = sdl::SdlWindow::Create(o, &error);
            if (window) backend = gl::GLRenderBackend::Create(&error);
            // One test covers both failures, since the backend also stays null when no window
            // could be made.
            if (!backend) {
                state.SkipWithError(("no GL context: " + error).c_str());
                return false;
            }
        }
        EnableParticleDrawing();
        renderers = BuildBattle(*engine);
        rs = std::make_unique<RenderSystem>(std::move(backend));
        rs->SetFramebufferSize(kW, kH);
        // One simulated second matches the longest particle lifetime of 1.0. The render system is
        // added only afterwards, so these ticks do not involve it.
        for (int i = 0; i < 60; ++i) engine->Tick(1.0f / 60);  // let the particles fill up
        engine->AddSystem(rs.get());
        return true;
    }
    ~Fixture() {
        // Open can fail before the render system exists, hence the check. The system is detached
        // while the engine still lives, then released with its backend before the engine. The
        // window is the first member and so is destroyed last, which keeps the GL context until
        // the backend has gone.
        if (rs && engine) engine->RemoveSystem(rs.get());
        rs.reset();
        engine.reset();
    }
    void Report(benchmark::State& state) { Report(state, rs->stats()); }
    // Takes the statistics as an argument because BM_BuildFrame fills its own frame, which the
    // render system's stats do not cover.
    void Report(benchmark::State& state, const RenderStats& s) {
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["renderers"] = s.renderers;
        state.counters["triangles"] = double(s.triangles);
        state.counters["particles"] = 0;
        int particles = 0;
        for (ParticleSystem* ps : ParticleSystem::ActiveSystems()) particles += ps->particleCount();
        state.counters["particles"] = particles;
        state.counters["particle_systems"] = double(ParticleSystem::ActiveSystems().size());
    }
};

void BM_BuildFrame(benchmark::State& state) {
    Fixture f;
    if (!f.Open(false, state)) return;
    // The null backend reads no frames, so the render system would build
    // none: drive the builder itself.
    RenderFrame frame;
    // The same frame object is refilled on each pass, so storage it keeps can be reused.
    for (auto _ : state) f.rs->builder().Build(*f.engine, kW, kH, frame);
    f.Report(state, frame.stats);
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMillisecond);

void BM_SubmitFrame(benchmark::State& state) {
    Fixture f;
    if (!f.Open(true, state)) return;
    for (auto _ : state) {
        f.rs->Render();
        // Draining the GPU queue while the clock is stopped keeps one iteration's backlog from
        // slowing the next one's calls.
        state.PauseTiming();
        glFinish();  // the GPU's share is measured by BM_DrawFrame
        state.ResumeTiming();
    }
    f.Report(state);
}
BENCHMARK(BM_SubmitFrame)->Unit(benchmark::kMillisecond);

void BM_DrawFrame(benchmark::State& state) {
    Fixture f;
    if (!f.Open(true, state)) return;
    for (auto _ : state) {
        f.rs->Render();
        // Inside the timed region here, so the wait for the GPU counts.
        glFinish();
    }
    f.Report(state);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rg
