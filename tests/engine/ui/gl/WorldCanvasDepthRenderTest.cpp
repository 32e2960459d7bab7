// Health bars on world-space canvases belong to the scene: a model in front of
// a bar hides it, a bar in front of a model shows, and the screen's own
// canvases (the HUD) always draw over them, whatever their sorting order.
#include <gtest/gtest.h>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/gl/UIOverlay.h"
#include "tests/engine/ui/UITestScene.h"
#include "tests/support/gl/GLTestContext.h"
#include "tests/support/gl/PixelProbes.h"

namespace rg::ui {
namespace {

constexpr int kW = 270, kH = 480;
const Color kBox(0.2f, 0.2f, 0.8f), kBar(1, 0, 0), kHud(0, 1, 0);

struct DepthScene {
    testsupport::GLTestContext context{kW, kH};
    test::UITestScene s{kW, kH};
    Camera* camera = nullptr;
    std::unique_ptr<RenderSystem> rs;

    DepthScene() {
        RegisterRenderTypes(TypeRegistry::Global());
        GameObject* cam = s.engine.CreateObject("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();  // at the origin, looking along +z
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0, 0, 0, 1);
    }
    ~DepthScene() {
        if (rs) s.engine.RemoveSystem(rs.get());
        rs.reset();  // GL objects go before the context
    }
    void Box(Vec3 at) {
        GameObject* go = s.engine.CreateObject("Box");
        go->transform().SetPosition(at);
        go->AddComponent<MeshFilter>(Mesh::Box({2, 2, 1}));
        go->AddComponent<MeshRenderer>(rg::Material::Create("unlit", kBox));
    }
    // A 1 x 0.2 bar facing the camera.
    void Bar(Vec3 at) {
        GameObject* go = s.engine.CreateObject("Bar");
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = {100, 20};
        rt->anchoredPosition = Vec2(at);  // a root canvas's layout places it
        go->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        go->AddComponent<Image>()->SetColor(kBar);
        go->transform().SetLocalScale(Vec3(0.01f));
        go->transform().SetPosition(at);
    }
    std::shared_ptr<Texture> Draw() {
        rs = std::make_unique<RenderSystem>(std::move(context.backend));
        s.engine.AddSystem(rs.get());
        gl::InstallUIOverlay(*rs);
        return testsupport::DrawFrames(s.engine, *rs, 2);
    }
};

TEST(WorldCanvasDepth, ModelsHideTheBarsBehindThemAndTheHudCoversEveryBar) {
    DepthScene d;
    ASSERT_TRUE(d.context.backend) << d.context.error;
    const Vec3 hidden(-1.5f, 1.2f, 14), inFront(1.5f, 1.2f, 8), open(0, -1.8f, 10),
        underHud(0, 2.6f, 10);
    d.Box({-1.5f, 1.2f, 10});
    d.Box({1.5f, 1.2f, 10});
    d.Bar(hidden);
    d.Bar(inFront);
    d.Bar(open);
    d.Bar(underHud);
    // A HUD strip across the screen where the last bar is, sorted below the
    // bars' canvases: it still draws over them.
    d.s.canvas->sortingOrder = -5;
    const Vec3 hudAt = d.camera->WorldToScreenPoint(underHud);
    RectTransform* strip = d.s.Element("Strip", {0, 0}, {0, 0}, nullptr, {0, 0}, {1, 0});
    strip->anchoredPosition = {0, hudAt.y / d.s.canvas->ScaleFactor()};
    strip->sizeDelta = {0, 40};
    strip->gameObject().AddComponent<Image>()->SetColor(kHud);
    auto img = d.Draw();
    ASSERT_TRUE(img);

    const struct {
        const char* what;
        Vec3 at;
        Color expected;
    } cases[] = {{"bar behind a box", hidden, kBox},
                 {"bar in front of a box", inFront, kBar},
                 {"bar in the open", open, kBar},
                 {"bar under the HUD", underHud, kHud}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Color got = testsupport::Sample(*img, d.camera->WorldToScreenPoint(c.at), 1);
        EXPECT_NEAR(got.r, c.expected.r, 0.05f);
        EXPECT_NEAR(got.g, c.expected.g, 0.05f);
        EXPECT_NEAR(got.b, c.expected.b, 0.05f);
    }
}

}  // namespace
}  // namespace rg::ui
