// Renders through a real GL context from SDL's offscreen (EGL) driver, so
// these need no display.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleDrawing.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/gl/GLCheck.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLShaderSources.h"
#include "engine/render/particles/ParticleTypes.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/gl/GLTestContext.h"
#include "tests/support/gl/PixelProbes.h"

namespace rg {
namespace {

using testsupport::DrawFrames;
using testsupport::GLTestContext;
using testsupport::Sample;

// The demo scene of the content tree, built as the game builds it, minus the
// objects of other areas (sound, UI) whose types these tests do not register.
bool BuildRenderPartOfDemo() {
    std::string error;
    const auto file = Resources::FindFile("Scenes/demo", {SceneFile::kExtension}, &error);
    EXPECT_FALSE(file.empty()) << error;
    if (file.empty()) return false;
    std::ifstream in(file);
    Json scene = Json::parse(in);
    Json kept = Json::array();
    for (const Json& obj : scene["objects"]) {
        bool known = true;
        for (const Json& c : obj.value("components", Json::array())) {
            known = known && TypeRegistry::Global().Find(c.value("type", "")) != nullptr;
        }
        if (known) kept.push_back(obj);
    }
    scene["objects"] = kept;
    auto parsed = SceneFile::FromText(scene.dump(), file.string());
    const bool ok = SceneLoader::Build(*parsed, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

class DemoRender : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterRenderTypes(TypeRegistry::Global());
        RegisterParticleTypes(TypeRegistry::Global());
        RegisterRenderAssets();
        EnableParticleDrawing();
        ctx = std::make_unique<GLTestContext>(kW, kH);
        ASSERT_TRUE(ctx->backend) << ctx->error;
        Screen::SetSize(kW, kH);
        engine.scenes().Register(0, "demo", [](Scene&) { return BuildRenderPartOfDemo(); });
        ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
        GameObject* red = engine.FindObjectByName("RedBox");
        ASSERT_TRUE(red);
        redBoxPosition = red->transform().position();
        rs = std::make_unique<RenderSystem>(std::move(ctx->backend));
        engine.AddSystem(rs.get());
    }
    void TearDown() override {
        if (rs) engine.RemoveSystem(rs.get());
        rs.reset();  // GL objects go before the context
    }
    static constexpr int kW = 270, kH = 480;
    std::unique_ptr<GLTestContext> ctx;
    Engine engine;
    std::unique_ptr<RenderSystem> rs;
    Vec3 redBoxPosition;
};

TEST_F(DemoRender, SkyGroundAndRedBoxAreWhereTheCameraSaysTheyAre) {
    auto img = DrawFrames(engine, *rs, 3);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width(), kW);
    ASSERT_EQ(img->height(), kH);
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);

    const Vec3 red = cam->WorldToScreenPoint(redBoxPosition);
    ASSERT_GT(red.z, 0);
    const Color boxColor = Sample(*img, red);
    EXPECT_GT(boxColor.r, 0.5f);
    EXPECT_LT(boxColor.g, 0.25f);
    EXPECT_LT(boxColor.b, 0.25f);

    // A point high above the road, far ahead: sky, blue over red.
    const Vec3 sky = cam->WorldToScreenPoint({0, 30, 200});
    ASSERT_GT(sky.y, kH * 0.6f);
    ASSERT_LT(sky.y, kH);
    const Color skyColor = Sample(*img, sky);
    EXPECT_GT(skyColor.b, skyColor.r + 0.1f);
    EXPECT_GT(skyColor.b, 0.6f);

    // The road surface just ahead, clear of boxes and lane marks: grey.
    const Vec3 road = cam->WorldToScreenPoint({-0.8f, 0, 1});
    ASSERT_LT(road.y, red.y);
    const Color roadColor = Sample(*img, road);
    EXPECT_NEAR(roadColor.r, roadColor.b, 0.1f);
    EXPECT_GT(roadColor.r, 0.15f);
    EXPECT_LT(roadColor.r, 0.6f);

    // The verge beside the road: green.
    const Vec3 grass = cam->WorldToScreenPoint({-7, 0, 30});
    ASSERT_GE(grass.x, 0);
    const Color grassColor = Sample(*img, grass);
    EXPECT_GT(grassColor.g, grassColor.r + 0.1f);
    EXPECT_GT(grassColor.g, grassColor.b + 0.1f);

    // Same frame, twice the draw calls would mean batching broke.
    EXPECT_LE(rs->stats().drawCalls, 20);
    // The backend's calls raised no GL error (debug builds check each group).
    EXPECT_EQ(gl::ReportGLErrors("the demo frames"), 0);
}

TEST_F(DemoRender, OverlayPassesRunAfterTheSceneWithTheFramebufferSize) {
    int calls = 0, seenW = 0, seenH = 0;
    rs->AddOverlayPass([&](int w, int h) {
        ++calls;
        seenW = w;
        seenH = h;
        // Paint the bottom-left corner magenta: it must survive to the read.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 10, 10);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    engine.Tick(1.0f / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenW, kW);
    EXPECT_EQ(seenH, kH);
    auto img = rs->CaptureFrame();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->GetPixel(2, 2), Color32(255, 0, 255));
    EXPECT_NE(img->GetPixel(20, 20), Color32(255, 0, 255));
}

TEST_F(DemoRender, ScreenshotFileHoldsTheFrame) {
    engine.Tick(1.0f / 60);
    // A folder of its own: parallel runs on the machine share the temp folder.
    ::rg::test::TempDir dir;
    const std::string path = (dir / "demo_shot.png").string();
    ASSERT_TRUE(rs->SaveScreenshot(path));
    auto back = Texture::LoadPNG(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), kW);
    const Vec3 red = Camera::main()->WorldToScreenPoint(redBoxPosition);
    EXPECT_GT(Sample(*back, red).r, 0.5f);
}

// A camera at the origin looking down +z at one mesh filling the view.
class MeshRender : public ::testing::Test {
  protected:
    void SetUp() override {
        ctx = std::make_unique<GLTestContext>(64, 64);
        ASSERT_TRUE(ctx->backend) << ctx->error;
        Screen::SetSize(64, 64);
        auto* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color::Black();
        rs = std::make_unique<RenderSystem>(std::move(ctx->backend));
        engine.AddSystem(rs.get());
    }
    void TearDown() override {
        if (rs) engine.RemoveSystem(rs.get());
        rs.reset();
    }
    Color32 Centre() { return DrawFrames(engine, *rs)->GetPixel(32, 32); }
    std::unique_ptr<GLTestContext> ctx;
    Engine engine;
    std::unique_ptr<RenderSystem> rs;
};

TEST_F(MeshRender, ReuploadsAMeshWhenItChanges) {
    // Big enough to be drawn from its own buffers, not the frame stream.
    auto mesh = Mesh::Plane(4, 4, 30);
    mesh->colors.assign(mesh->vertexCount(), Color32(0, 255, 0));
    GameObject* go = engine.CreateObject("Wall");
    go->transform().SetPosition({0, 0, 2});
    go->transform().SetEulerAngles({-90, 0, 0});  // face the camera
    go->AddComponent<MeshFilter>(mesh);
    auto* r = go->AddComponent<MeshRenderer>(Material::Create("unlit"));
    EXPECT_EQ(Centre(), Color32(0, 255, 0));
    ASSERT_EQ(rs->lastFrame().passes[0].batches.size(), 1u);
    ASSERT_TRUE(rs->lastFrame().passes[0].batches[0].mesh);
    mesh->colors.assign(mesh->vertexCount(), Color32(0, 0, 255));
    mesh->MarkModified();
    EXPECT_EQ(Centre(), Color32(0, 0, 255));
    // The property block tints without touching the mesh or the material.
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(1, 0, 0));
    r->SetPropertyBlock(block);
    EXPECT_EQ(Centre(), Color32(0, 0, 0));  // blue vertices x red tint
    mesh->colors.assign(mesh->vertexCount(), Color32(255, 255, 255));
    mesh->MarkModified();
    EXPECT_EQ(Centre(), Color32(255, 0, 0));
}

TEST_F(MeshRender, BackFacesAreCulledAndMirroredObjectsStillShow) {
    GameObject* go = engine.CreateObject("Quad");
    go->transform().SetPosition({0, 0, 2});
    go->AddComponent<MeshFilter>(Mesh::Quad(4, 4));
    go->AddComponent<MeshRenderer>(Material::Create("unlit", Color(1, 1, 0)));
    EXPECT_EQ(Centre(), Color32(255, 255, 0));
    go->transform().SetEulerAngles({0, 180, 0});  // its back to the camera
    EXPECT_EQ(Centre(), Color32(0, 0, 0));
    go->transform().SetEulerAngles({0, 0, 0});
    go->transform().SetLocalScale({-1, 1, 1});  // mirrored: still faces the camera
    EXPECT_EQ(Centre(), Color32(255, 255, 0));
}

TEST_F(MeshRender, TexturesAreSampledWithOffsetAndScale) {
    auto tex = std::make_shared<Texture>(2, 1);
    tex->filterMode = FilterMode::Point;
    tex->SetPixel(0, 0, Color32(255, 0, 0));
    tex->SetPixel(1, 0, Color32(0, 0, 255));
    auto mat = Material::Create("unlit");
    mat->mainTexture = tex;
    GameObject* go = engine.CreateObject("Quad");
    go->transform().SetPosition({0, 0, 1});
    go->AddComponent<MeshFilter>(Mesh::Quad(4, 4));
    go->AddComponent<MeshRenderer>(mat);
    // Left half of the view shows u < 0.5 (red), right half blue.
    auto img = DrawFrames(engine, *rs);
    EXPECT_EQ(img->GetPixel(16, 32), Color32(255, 0, 0));
    EXPECT_EQ(img->GetPixel(48, 32), Color32(0, 0, 255));
    mat->mainTextureOffset = {0.5f, 0};  // shifts the blue texel to the left
    img = DrawFrames(engine, *rs);
    EXPECT_EQ(img->GetPixel(16, 32), Color32(0, 0, 255));
}

// A sky behind a lit wall on the left half of the view, with a see-through
// pane and a glow in front of the sky on the right.
class SkyRender : public ::testing::Test {
  protected:
    void SetUp() override {
        ctx = std::make_unique<GLTestContext>(kW, kH);
        ASSERT_TRUE(ctx->backend) << ctx->error;
        Screen::SetSize(kW, kH);
        cam = engine.CreateObject("Camera")->AddComponent<Camera>();
        cam->farClipPlane = 100;
        engine.CreateObject("Sun")->AddComponent<Light>();
        engine.CreateObject("Settings")->AddComponent<RenderSettings>()->skybox =
            Material::Create("sky");
        Add("Wall", Mesh::Quad(4, 8), Material::Create("lit", Color(0.8f, 0.4f, 0.2f)), {-2, 0, 4});
        Add("Pane", Mesh::Quad(1, 1),
            Material::Create("transparent", Color(0.2f, 0.9f, 0.3f, 0.5f)), {1, 0.5f, 3});
        Add("Glow", Mesh::Quad(1, 1), Material::Create("additive", Color(0.5f, 0.2f, 0.2f)),
            {1, -0.5f, 3});
        rs = std::make_unique<RenderSystem>(std::move(ctx->backend));
        engine.AddSystem(rs.get());
    }
    void TearDown() override {
        if (rs) engine.RemoveSystem(rs.get());
        rs.reset();
    }
    GameObject* Add(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                    Vec3 at) {
        GameObject* go = engine.CreateObject(name);
        go->transform().SetPosition(at);
        go->AddComponent<MeshFilter>(std::move(mesh));
        go->AddComponent<MeshRenderer>(std::move(m));
        return go;
    }
    static constexpr int kW = 96, kH = 96;
    std::unique_ptr<GLTestContext> ctx;
    Engine engine;
    Camera* cam = nullptr;
    std::unique_ptr<RenderSystem> rs;
};

TEST_F(SkyRender, SkyDrawnBehindOpaqueGeometryGivesTheSamePixelsAsSkyDrawnFirst) {
    // A magenta frame first: whatever the sky frames leave unwritten shows.
    const Color32 magenta(255, 0, 255);
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = magenta.ToColor();
    ASSERT_EQ(DrawFrames(engine, *rs)->GetPixel(kW - 4, 4), magenta);
    cam->clearFlags = CameraClearFlags::Skybox;

    // Everything opaque is near: the sky waits for it.
    auto behind = DrawFrames(engine, *rs);
    ASSERT_TRUE(behind);
    EXPECT_LT(rs->lastFrame().passes[0].opaqueFarthest, 10.0f);

    // An opaque box by the far plane, hidden behind the wall, makes the sky
    // go first again; nothing else changes.
    Add("Far", Mesh::Box(), Material::Create("lit"), {-40, 0, 99});
    auto first = DrawFrames(engine, *rs);
    ASSERT_TRUE(first);
    EXPECT_GT(rs->lastFrame().passes[0].opaqueFarthest, 99.0f);

    int differing = 0, magentaLeft = 0;
    for (size_t i = 0; i < first->pixels().size(); ++i) {
        differing += behind->pixels()[i] != first->pixels()[i];
        magentaLeft += behind->pixels()[i] == magenta || first->pixels()[i] == magenta;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(magentaLeft, 0);
    // The picture holds what it should: wall left, sky right, the pane and
    // the glow changing the sky behind them.
    const Color32 wall = behind->GetPixel(8, kH / 2), sky = behind->GetPixel(kW - 4, kH - 4);
    EXPECT_GT(wall.r, wall.b + 40);
    EXPECT_GT(sky.b, sky.r + 40);
    const Vec3 pane = cam->WorldToScreenPoint({1, 0.5f, 3});
    const Vec3 glow = cam->WorldToScreenPoint({1, -0.5f, 3});
    EXPECT_GT(behind->GetPixel(int(pane.x), int(pane.y)).g, sky.g + 20);
    EXPECT_GT(behind->GetPixel(int(glow.x), int(glow.y)).r, sky.r + 40);
}

TEST(TriangleCulling, LeavingOutTrianglesTheGpuDiscardsChangesNoPixel) {
    constexpr int kW = 160, kH = 240;
    GLTestContext ctx(kW, kH);
    ASSERT_TRUE(ctx.backend) << ctx.error;
    Screen::SetSize(kW, kH);
    Engine engine;
    GameObject* camObj = engine.CreateObject("Camera");
    camObj->transform().SetPosition({0, 3, -4});
    camObj->transform().SetEulerAngles({20, 0, 0});
    camObj->AddComponent<Camera>();
    GameObject* sun = engine.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    auto* settings = engine.CreateObject("Settings")->AddComponent<RenderSettings>();
    settings->skybox = Material::Create("sky");
    settings->fog = true;
    // Boxes, balls and wheels at many turns, sizes and distances, some
    // mirrored, some across the edges of the view or through the near plane.
    const std::shared_ptr<Mesh> meshes[] = {Mesh::Box(), Mesh::Sphere(0.6f, 10, 7),
                                            Mesh::Cylinder(0.5f, 0.3f, 12)};
    const std::shared_ptr<Material> mats[] = {Material::Create("lit", Color(0.8f, 0.2f, 0.2f)),
                                              Material::Create("lit", Color(0.2f, 0.6f, 0.9f)),
                                              Material::Create("unlit", Color(0.9f, 0.9f, 0.3f))};
    for (int i = 0; i < 60; ++i) {
        GameObject* go = engine.CreateObject("Thing");
        const float x = float(i % 7) * 1.9f - 6.5f, z = float(i / 7) * 3.1f - 3.6f;
        go->transform().SetPosition({x, float(i % 3) * 0.7f - 0.2f, z});
        go->transform().SetEulerAngles({float(i * 37 % 360), float(i * 53 % 360), 0});
        const float s = 0.6f + float(i % 4) * 0.35f;
        go->transform().SetLocalScale({i % 5 == 0 ? -s : s, s, s * 1.3f});
        go->AddComponent<MeshFilter>(meshes[i % 3]);
        go->AddComponent<MeshRenderer>(mats[i % 3]);
    }
    RenderSystem rs(std::move(ctx.backend));
    engine.AddSystem(&rs);
    rs.builder().cullTriangles = false;
    auto all = DrawFrames(engine, rs);
    const size_t allTriangles = rs.stats().triangles;
    rs.builder().cullTriangles = true;
    auto culled = DrawFrames(engine, rs);
    const size_t culledTriangles = rs.stats().triangles;
    engine.RemoveSystem(&rs);
    ASSERT_TRUE(all && culled);
    EXPECT_LT(culledTriangles, allTriangles * 2 / 3);  // a good part really went
    int differing = 0;
    for (size_t i = 0; i < all->pixels().size(); ++i) {
        differing += all->pixels()[i] != culled->pixels()[i];
    }
    EXPECT_EQ(differing, 0);
}

TEST(GLESPath, ShadersBuildAndDrawOnAGles3Context) {
    GLTestContext ctx(32, 32, /*gles=*/true);
    ASSERT_TRUE(ctx.backend) << ctx.error;
    EXPECT_TRUE(ctx.backend->isES()) << ctx.backend->description();
    Engine engine;
    Screen::SetSize(32, 32);
    auto* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 1);
    GameObject* go = engine.CreateObject("Box");
    go->transform().SetPosition({0, 0, 3});
    go->AddComponent<MeshFilter>(Mesh::Box());
    go->AddComponent<MeshRenderer>(Material::Create("unlit", Color(0, 1, 0)));
    RenderSystem rs(std::move(ctx.backend));
    engine.AddSystem(&rs);
    auto img = DrawFrames(engine, rs);
    engine.RemoveSystem(&rs);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->GetPixel(16, 16), Color32(0, 255, 0));
    EXPECT_EQ(img->GetPixel(1, 1), Color32(0, 0, 255));
}

TEST(GLProgramBuild, CompileAndLinkFailuresGiveNoProgramAndTheLog) {
    GLTestContext ctx(16, 16);
    ASSERT_TRUE(ctx.backend) << ctx.error;
    const std::string prelude = gl::ShaderPrelude(gl::Dialect::Desktop330);
    const std::string vertex = prelude + "void main() { gl_Position = vec4(0.0); }\n";
    const std::string fragment = prelude + "out vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    std::string error;
    const GLuint good = gl::LinkProgram(vertex, fragment, &error);
    EXPECT_NE(good, 0u) << error;
    glDeleteProgram(good);

    error.clear();
    EXPECT_EQ(gl::LinkProgram(vertex, prelude + "void main() { undefinedCall(); }\n", &error), 0u);
    EXPECT_NE(error.find("shader compile failed"), std::string::npos) << error;

    // Both compile, but the stages disagree on the type of what they pass.
    error.clear();
    const std::string writes =
        prelude +
        "out vec3 vPassed;\nvoid main() { vPassed = vec3(1.0); gl_Position = vec4(0.0); }\n";
    const std::string reads =
        prelude + "in vec4 vPassed;\nout vec4 c;\nvoid main() { c = vPassed; }\n";
    EXPECT_EQ(gl::LinkProgram(writes, reads, &error), 0u);
    EXPECT_NE(error.find("shader link failed"), std::string::npos) << error;
}

TEST(GLErrorReport, NamesThePendingErrorWithItsGroupAndClearsIt) {
    GLTestContext ctx(16, 16);
    ASSERT_TRUE(ctx.backend) << ctx.error;
    EXPECT_EQ(gl::ReportGLErrors("a clean start"), 0);
    log::Capture lines;
    glEnable(GLenum(0x7FFF));  // a capability no GL has
    EXPECT_EQ(gl::ReportGLErrors("enabling a made-up capability"), 1);
    EXPECT_TRUE(
        lines.Contains("GL error GL_INVALID_ENUM (0x0500) after enabling a made-up capability"))
        << (lines.lines().empty() ? "" : lines.lines().back());
    EXPECT_EQ(gl::ReportGLErrors("the same error again"), 0);
}

}  // namespace
}  // namespace rg
