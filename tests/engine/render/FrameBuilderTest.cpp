#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace rg {
namespace {

// A camera at the origin looking down +z and helpers to place boxes.
class FrameBuilding : public ::testing::Test {
  protected:
    void SetUp() override {
        cam = engine.CreateObject("Camera")->AddComponent<Camera>();
        cam->SetTargetSize(100, 100);
    }
    MeshRenderer* AddBox(Vec3 pos, std::shared_ptr<Material> mat,
                         std::shared_ptr<Mesh> mesh = nullptr) {
        GameObject* go = engine.CreateObject("Box");
        go->transform().SetPosition(pos);
        go->AddComponent<MeshFilter>(mesh ? mesh : box);
        return go->AddComponent<MeshRenderer>(std::move(mat));
    }
    RenderFrame Build() {
        RenderFrame f;
        builder.Build(engine, 100, 100, f);
        return f;
    }
    Engine engine;
    Camera* cam = nullptr;
    FrameBuilder builder;
    std::shared_ptr<Mesh> box = Mesh::Box();
};

TEST_F(FrameBuilding, MergesRenderersThatShareAMaterialIntoOneDrawCall) {
    auto red = Material::Create("lit", Color::Red());
    auto green = Material::Create("lit", Color::Green());
    for (int i = 0; i < 10; ++i)
        AddBox({float(i % 3) - 1, 0, 10.0f + float(i)}, i % 2 ? red : green);
    // Different mesh objects with the same material still merge.
    AddBox({0, 1, 12}, red, Mesh::Sphere());
    builder.cullTriangles = false;  // every triangle, to count them
    const RenderFrame f = Build();
    ASSERT_EQ(f.passes.size(), 1u);
    EXPECT_EQ(f.stats.drawCalls, 2);
    EXPECT_EQ(f.stats.renderers, 11);
    int objects = 0;
    for (const DrawBatch& b : f.passes[0].batches) objects += b.objectCount;
    EXPECT_EQ(objects, 11);
    EXPECT_EQ(f.indices.size(), (10 * 12 + Mesh::Sphere()->triangleCount()) * 3);
}

TEST_F(FrameBuilding, CullsWhatTheCameraCannotSee) {
    auto mat = Material::Create("lit");
    AddBox({0, 0, 10}, mat);
    AddBox({0, 0, -10}, mat);   // behind
    AddBox({100, 0, 10}, mat);  // far off to the side
    AddBox({0, 0, 5000}, mat);  // beyond the far plane
    MeshRenderer* hidden = AddBox({0, 0, 11}, mat);
    hidden->gameObject().SetLayer(5);
    cam->cullingMask = ~(1u << 5);
    const RenderFrame f = Build();
    EXPECT_EQ(f.stats.renderers, 1);
    EXPECT_EQ(f.stats.culled, 3);
}

TEST_F(FrameBuilding, BakesTransformTintAndTextureOffsetIntoBatchedVertices) {
    auto mat = Material::Create("unlit", Color(0.5f, 0.5f, 0.5f));
    mat->mainTextureScale = {2, 2};
    MeshRenderer* r = AddBox({3, 0, 10}, mat, Mesh::Quad());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(1, 0, 0));
    r->SetPropertyBlock(block);
    const RenderFrame f = Build();
    ASSERT_EQ(f.vertices.size(), 4u);
    // Quad corner (-0.5, -0.5) with uv (0, 0), moved to (3, 0, 10).
    EXPECT_EQ(f.vertices[0].position, Vec3(2.5f, -0.5f, 10));
    EXPECT_EQ(f.vertices[2].uv, Vec2(2, 2));
    EXPECT_EQ(f.vertices[0].color, Color32(255, 0, 0));  // the block beats the material
    EXPECT_EQ(r->EffectiveColor(), Color(1, 0, 0));
    EXPECT_EQ(mat->color(), Color(0.5f, 0.5f, 0.5f));  // shared material untouched
}

// The triangles of merged meshes that reach the frame stream, as (min z of
// their corners) per triangle.
std::vector<float> StreamTriangleDepths(const RenderFrame& f) {
    std::vector<float> z;
    for (size_t i = 0; i + 2 < f.indices.size(); i += 3) {
        z.push_back(
            std::min({f.vertices[f.indices[i]].position.z, f.vertices[f.indices[i + 1]].position.z,
                      f.vertices[f.indices[i + 2]].position.z}));
    }
    return z;
}

TEST_F(FrameBuilding, MergedMeshesLeaveOutTrianglesTurnedAwayFromTheCamera) {
    auto mat = Material::Create("lit");
    MeshRenderer* r = AddBox({0, 0, 10}, mat);
    // Straight ahead only the near face shows: its two triangles stay; the
    // sides are seen from 3 degrees past edge-on and go with the back.
    std::vector<float> z = StreamTriangleDepths(Build());
    EXPECT_EQ(z, std::vector<float>(2, 9.5f));
    // Mirrored, the winding is turned around and the same face stays.
    r->transform().SetLocalScale({-1, 1, 1});
    EXPECT_EQ(StreamTriangleDepths(Build()), std::vector<float>(2, 9.5f));
    r->transform().SetLocalScale({1, 1, 1});
    // Turned half a right angle: two faces show.
    r->transform().SetEulerAngles({0, 45, 0});
    EXPECT_EQ(StreamTriangleDepths(Build()).size(), 4u);
    builder.cullTriangles = false;
    EXPECT_EQ(StreamTriangleDepths(Build()).size(), 12u);
}

// A quad facing the camera, turned about the vertical axis: its back shows
// past 90 degrees; within 1.15 degrees of edge-on it is kept.
struct TurnedQuad {
    int yaw;
    size_t triangles;
};
void PrintTo(const TurnedQuad& row, std::ostream* os) { *os << "yaw " << row.yaw; }

class EdgeOnQuad : public FrameBuilding, public ::testing::WithParamInterface<TurnedQuad> {};

TEST_P(EdgeOnQuad, TrianglesSeenNearlyEdgeOnAreLeftToTheGpu) {
    MeshRenderer* r = AddBox({0, 0, 10}, Material::Create("lit"), Mesh::Quad());
    r->transform().SetEulerAngles({0, float(GetParam().yaw), 0});
    EXPECT_EQ(StreamTriangleDepths(Build()).size(), GetParam().triangles);
}

INSTANTIATE_TEST_SUITE_P(Yaws, EdgeOnQuad,
                         ::testing::Values(TurnedQuad{0, 2}, TurnedQuad{85, 2}, TurnedQuad{89, 2},
                                           TurnedQuad{91, 2}, TurnedQuad{95, 0}, TurnedQuad{180, 0},
                                           TurnedQuad{-91, 2}, TurnedQuad{-95, 0}),
                         [](const ::testing::TestParamInfo<TurnedQuad>& info) {
                             const int yaw = info.param.yaw;
                             return (yaw < 0 ? "Minus" : "") + std::to_string(std::abs(yaw)) +
                                    "Degrees";
                         });

TEST_F(FrameBuilding, MergedMeshesLeaveOutTrianglesWhollyOutsideTheView) {
    // A row of quads facing the camera, from well left of the view (90
    // degrees wide, so x = z at its left edge) across its middle.
    auto row = std::make_shared<Mesh>();
    for (int i = 0; i < 10; ++i) {
        row->Append(*Mesh::Quad(), glm::translate(Mat4(1.0f), Vec3(float(i) - 9.3f, 0, 0)));
    }
    cam->fieldOfView = 90;
    AddBox({0, 0, 5}, Material::Create("lit"), row);
    // Quads from x = -9.8 to 0.2, view edge at x = -5: 4 quads are out
    // whole, the one across the edge stays.
    EXPECT_EQ(Build().indices.size(), 6u * 6);
    // Wholly inside, nothing is tested against the view and all stay.
    cam->fieldOfView = 170;
    EXPECT_EQ(Build().indices.size(), 10u * 6);
}

TEST_F(FrameBuilding, DrawsBigMeshesFromTheirOwnBuffers) {
    auto mat = Material::Create("lit");
    auto big = Mesh::Plane(10, 10, 40);  // 1681 vertices
    MeshRenderer* r = AddBox({0, -1, 10}, mat, big);
    r->transform().SetLocalScale({2, 1, 2});
    const RenderFrame f = Build();
    ASSERT_EQ(f.passes[0].batches.size(), 1u);
    const DrawBatch& b = f.passes[0].batches[0];
    EXPECT_EQ(b.mesh, big);
    EXPECT_EQ(b.indexCount, big->triangles.size());
    EXPECT_EQ(b.model, r->transform().localToWorldMatrix());
    EXPECT_TRUE(f.vertices.empty());
}

TEST_F(FrameBuilding, DrawsMeshesOfOneMaterialInTheOrderTheyWereMadeWhereverTheyLie) {
    // The later mesh sits lower in memory than the earlier one (where the
    // heap puts a mesh depends on which thread loaded what), so an order by
    // address would draw it first. Both live in one block, the later one
    // made in its lower slot, whatever the allocator does.
    auto mat = Material::Create("lit");
    auto slots = std::make_shared<std::array<std::optional<Mesh>, 2>>();
    (*slots)[1].emplace();
    (*slots)[0].emplace();
    const std::shared_ptr<Mesh> first(slots, &*(*slots)[1]);
    const std::shared_ptr<Mesh> second(slots, &*(*slots)[0]);
    for (Mesh* m : {first.get(), second.get()}) m->Append(*Mesh::Plane(10, 10, 40));
    AddBox({0, -1, 20}, mat, first);
    AddBox({0, -1, 10}, mat, second);  // nearer, too
    const RenderFrame f = Build();
    ASSERT_EQ(f.passes[0].batches.size(), 2u);
    EXPECT_EQ(f.passes[0].batches[0].mesh, first);
    EXPECT_EQ(f.passes[0].batches[1].mesh, second);
}

TEST_F(FrameBuilding, SortsTransparentBackToFrontAfterOpaque) {
    auto glass = Material::Create("transparent", Color(1, 1, 1, 0.5f));
    auto glow = Material::Create("additive");
    auto solid = Material::Create("lit");
    AddBox({0, 0, 10}, glass);
    AddBox({0, 0, 30}, glow);
    AddBox({0, 0, 20}, solid);
    const RenderFrame f = Build();
    const auto& batches = f.passes[0].batches;
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].material, solid);
    EXPECT_EQ(batches[1].material, glow);  // farther, drawn first
    EXPECT_EQ(batches[2].material, glass);
}

TEST_F(FrameBuilding, TellsHowFarOpaqueGeometryReaches) {
    EXPECT_EQ(Build().passes[0].opaqueFarthest, 0.0f);  // nothing at all
    AddBox({0, 0, 10}, Material::Create("transparent"));
    AddBox({0, 0, 50}, Material::Create("additive"));
    EXPECT_EQ(Build().passes[0].opaqueFarthest, 0.0f);  // blended only
    MeshRenderer* tilted = AddBox({1, 0, 20}, Material::Create("lit"));
    tilted->transform().SetEulerAngles({0, 45, 0});  // its box grows to half a diagonal
    AddBox({0, 0, -30}, Material::Create("unlit"));  // behind the camera: culled
    EXPECT_NEAR(Build().passes[0].opaqueFarthest, 20 + std::sqrt(0.5f), 1e-4f);
    cam->transform().SetPosition({0, 0, 5});
    EXPECT_NEAR(Build().passes[0].opaqueFarthest, 15 + std::sqrt(0.5f), 1e-4f);
}

TEST_F(FrameBuilding, TakesLightAmbientSkyAndFogFromTheScene) {
    GameObject* sun = engine.CreateObject("Sun");
    Light* light = sun->AddComponent<Light>();
    light->color = Color(1, 0.9f, 0.8f);
    light->intensity = 1.2f;
    sun->transform().SetEulerAngles({90, 0, 0});  // pointing straight down
    auto* rs = engine.CreateObject("Settings")->AddComponent<RenderSettings>();
    rs->ambientLight = Color(0.2f, 0.3f, 0.4f);
    rs->skybox = Material::Create("sky");
    rs->skybox->SetColor("_SkyColor", Color(0, 0, 1));
    rs->fog = true;
    const RenderFrame f = Build();
    EXPECT_NEAR(f.light.direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(f.light.color, light->color);
    EXPECT_EQ(f.ambient, rs->ambientLight);
    EXPECT_TRUE(f.fog.enabled);
    ASSERT_TRUE(f.passes[0].sky.draw);
    EXPECT_EQ(f.passes[0].sky.skyColor, Color(0, 0, 1));
    EXPECT_EQ(f.stats.drawCalls, 1);  // the sky
    cam->clearFlags = CameraClearFlags::SolidColor;
    EXPECT_FALSE(Build().passes[0].sky.draw);
}

TEST_F(FrameBuilding, LinesBecomeCameraFacingQuadsWithTheirColours) {
    GameObject* go = engine.CreateObject("Tracer");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetSharedMaterial(Material::Create("additive"));
    line->positions = {{0, 0, 10}, {4, 0, 10}};  // across the view
    line->startColor = Color(1, 1, 0);
    line->endColor = Color(1, 0, 0, 0);
    line->startWidth = line->endWidth = 0.5f;
    const RenderFrame f = Build();
    ASSERT_EQ(f.vertices.size(), 4u);
    // Widened along y (perpendicular to the line and the view ray).
    EXPECT_NEAR(std::abs(f.vertices[0].position.y), 0.25f, 1e-4f);
    EXPECT_NEAR(f.vertices[0].position.x, 0.0f, 1e-4f);
    EXPECT_EQ(f.vertices[0].color, Color32(255, 255, 0));
    EXPECT_EQ(f.vertices[1].color, Color32(255, 0, 0, 0));
    EXPECT_TRUE(f.passes[0].batches[0].twoSided);
}

TEST(RenderSystemNull, BuildsNoFramesAndRunsNoOverlays) {
    Engine engine;
    auto* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
    (void)cam;
    auto go = engine.CreateObject("Box");
    go->transform().SetPosition({0, 0, 5});
    go->AddComponent<MeshFilter>(Mesh::Box());
    go->AddComponent<MeshRenderer>(Material::Create("lit"));
    RenderSystem rs;
    engine.AddSystem(&rs);
    int overlayCalls = 0;
    rs.AddOverlayPass([&](int, int) { ++overlayCalls; });
    engine.Tick(1.0f / 60);
    engine.RemoveSystem(&rs);
    // Nothing reads the null backend's frames, so none is built.
    EXPECT_EQ(rs.stats().drawCalls, 0);
    EXPECT_TRUE(rs.lastFrame().passes.empty());
    EXPECT_EQ(static_cast<NullRenderBackend&>(rs.backend()).framesDrawn, 1);
    EXPECT_EQ(overlayCalls, 0);
    EXPECT_EQ(rs.CaptureFrame(), nullptr);
    EXPECT_FALSE(rs.SaveScreenshot("/tmp/never.png"));
}

}  // namespace
}  // namespace rg
