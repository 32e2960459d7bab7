// Draws the UI demo screen from content through a real GL context (SDL's
// offscreen EGL driver, no display needed) and checks the picture: the
// panel, the filled bar, the masked circle and both scripts' text.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/SceneLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/gl/GLCheck.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/gl/UIOverlay.h"
#include "tests/support/gl/GLTestContext.h"

namespace rg::ui {
namespace {

constexpr int kW = 540, kH = 960;

struct Pixels {
    std::shared_ptr<Texture> image;
    Color At(int x, int y) const { return image->GetPixel(x, y).ToColor(); }
    // Share of pixels in a screen rectangle (bottom-left origin) that pass `pred`.
    template <class P>
    float Share(Rect r, P pred) const {
        int hit = 0, n = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y) {
            for (int x = int(r.x); x < int(r.x + r.width); ++x, ++n) hit += pred(At(x, y));
        }
        return n ? float(hit) / float(n) : 0;
    }
};

Rect ScreenRect(GameObject* go) {
    auto c = go->GetComponent<RectTransform>()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

TEST(UIDemoRender, PanelBarMaskAndBothScriptsAreDrawn) {
    testsupport::GLTestContext context(kW, kH);
    ASSERT_TRUE(context.backend) << context.error;
    Screen::SetSize(kW, kH);

    RegisterRenderTypes(TypeRegistry::Global());
    RegisterRenderAssets();
    RegisterUITypes(TypeRegistry::Global());
    RegisterUILoaders();

    Engine engine;
    engine.scenes().Register(0, "ui-demo", [](Scene&) {
        std::string err;
        const bool ok = SceneLoader::Load("Scenes/ui-demo", &err);
        EXPECT_TRUE(ok) << err;
        return ok;
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    auto rs = std::make_unique<RenderSystem>(std::move(context.backend));
    engine.AddSystem(rs.get());
    gl::InstallUIOverlay(*rs);
    engine.Tick(1.0f / 60);
    engine.Tick(1.0f / 60);

    const std::string shot = (std::filesystem::current_path() / "ui-demo.png").string();
    ASSERT_TRUE(rs->SaveScreenshot(shot));
    Pixels px{rs->CaptureFrame()};
    ASSERT_TRUE(px.image);

    // The panel's colour fills its middle; the background shows beside it.
    GameObject* panel = engine.FindObjectByName("Panel");
    ASSERT_TRUE(panel);
    const Color panelColour = px.At(kW / 2 - 200, kH / 2 + 150);
    EXPECT_NEAR(panelColour.r, 0x2C / 255.0f, 0.03f);
    EXPECT_NEAR(panelColour.b, 0x55 / 255.0f, 0.03f);
    EXPECT_NEAR(px.At(3, kH / 2).b, 0x38 / 255.0f, 0.03f);

    // Life bar at 70 %: green up to 70 % of its width, the track after.
    const Rect bar = ScreenRect(engine.FindObjectByName("Fill"));
    const int midY = int(bar.y + bar.height / 2);
    const Color filled = px.At(int(bar.x + bar.width * 0.1f), midY + 8);
    const Color empty = px.At(int(bar.x + bar.width * 0.9f), midY);
    EXPECT_GT(filled.g, 0.7f);
    EXPECT_LT(filled.r, 0.5f);
    EXPECT_LT(empty.g, 0.4f);

    // The striped picture shows only inside the circular mask: its blue is
    // at the centre, not in the mask's square corners.
    const Rect hole = ScreenRect(engine.FindObjectByName("Hole"));
    const Color centre = px.At(int(hole.x + hole.width / 2), int(hole.y + hole.height * 0.92f));
    const Color corner = px.At(int(hole.x + 3), int(hole.y + 3));
    EXPECT_GT(centre.b, 0.9f);
    EXPECT_LT(corner.b, 0.5f);

    // Text: white glyph pixels cover a fair part of each label's line (ink,
    // not a blank or a solid block), in both scripts.
    for (const char* label : {"ChineseText", "EnglishText"}) {
        SCOPED_TRACE(label);
        GameObject* go = engine.FindObjectByName(label);
        ASSERT_TRUE(go);
        auto* text = go->GetComponent<Text>();
        EXPECT_GT(text->generator().visibleGlyphCount(), 8);
        const float ink =
            px.Share(ScreenRect(go), [](Color c) { return c.r > 0.75f && c.b > 0.75f; });
        EXPECT_GT(ink, 0.03f);
        EXPECT_LT(ink, 0.6f);
    }
    EXPECT_EQ(engine.FindObjectByName("ChineseText")->GetComponent<Text>()->EffectiveFont()->name,
              "WenQuanYiMicroHei");
    // Neither the scene's nor the UI's GL calls raised an error.
    EXPECT_EQ(rg::gl::ReportGLErrors("the UI demo frames"), 0);

    engine.RemoveSystem(rs.get());
    rs.reset();
}

}  // namespace
}  // namespace rg::ui
