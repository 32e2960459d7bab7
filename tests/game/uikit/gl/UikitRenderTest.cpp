// The spotlight and the gradient effects drawn through a real GL context:
// the dimming layer darkens everything but the hole, and gradient quads
// shade from their top colour to their bottom colour.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/gl/UIOverlay.h"
#include "game/uikit/Gradient2TextEffect.h"
#include "game/uikit/Gradient3TextEffect.h"
#include "game/uikit/OrbHoleImage.h"
#include "game/uikit/OrbHoleMask.h"
#include "tests/support/gl/GLTestContext.h"
#include "tests/support/gl/PixelProbes.h"

namespace rg::game {
namespace {

constexpr int kW = 540, kH = 960;  // half the 1080 x 1920 layout

// One canvas on a running engine, drawn into the hidden GL window. Destruction runs in reverse
// order of declaration, so the render system goes before the engine, and the context outlives
// both.
struct RenderScene {
    testsupport::GLTestContext context{kW, kH};
    Engine engine;
    std::unique_ptr<RenderSystem> rs;
    GameObject* canvas = nullptr;

    // False when no GL backend could be made. The constructor then returns early and leaves
    // `canvas` null, which Add would dereference, so a test has to check this first.
    bool Ready() const { return rs != nullptr; }
    RenderScene() {
        if (!context.backend) return;
        Screen::SetSize(kW, kH);
        engine.scenes().Register(0, "empty", nullptr);
        engine.scenes().LoadSceneNow(0);
        // The backend moves out of the context here, so `context.backend` is null from now on and
        // Ready has to look at `rs` instead.
        rs = std::make_unique<RenderSystem>(std::move(context.backend));
        engine.AddSystem(rs.get());
        ui::gl::InstallUIOverlay(*rs);
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::CanvasScaler>();
    }
    ~RenderScene() {
        // The engine was given a raw pointer and is still alive when `rs` is destroyed, so the
        // system is taken out first.
        if (rs) engine.RemoveSystem(rs.get());
    }
    template <class G>
    G* Add(const char* name, Vec2 pos, Vec2 size, Color color, GameObject* parent = nullptr) {
        // Without a parent the object hangs directly under the canvas; with one, `pos` is relative
        // to that parent.
        GameObject* go = engine.CreateObject(name, &(parent ? parent : canvas)->transform());
        auto* rt = go->AddComponent<ui::RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        G* g = go->AddComponent<G>();
        g->color = color;
        return g;
    }
    // Colour at a layout point (units from the screen's centre).
    Color At(const Texture& frame, Vec2 layout) const {
        // The frame is half the layout's size, so the offset is halved and added to the frame's
        // centre: layout (100, 200) becomes (270 + 50, 480 + 100), pixel (320, 580).
        const Vec2 px = Vec2(kW, kH) * 0.5f + layout * 0.5f;
        return testsupport::Sample(frame, Vec3(px, 0), 1);
    }
};

TEST(UikitRender, TheDimmingLayerDarkensEverythingButTheHole) {
    RenderScene s;
    ASSERT_TRUE(s.Ready()) << s.context.error;
    s.Add<ui::Image>("background", {0, 0}, {1080, 1920}, Color::White());
    auto* shape = s.Add<ui::Image>("spot", {100, 200}, {300, 300}, Color::White());
    shape->gameObject().AddComponent<OrbHoleMask>()->showMaskGraphic = false;
    // The layer is a child of the spot, so its offset (-100, -200) cancels the spot's (100, 200)
    // and it covers the whole screen again.
    s.Add<OrbHoleImage>("dim", {-100, -200}, {1080, 1920}, Color(0, 0, 0, 0.8f),
                        &shape->gameObject());
    auto frame = testsupport::DrawFrames(s.engine, *s.rs, 2);
    ASSERT_TRUE(frame);
    const Color hole = s.At(*frame, {100, 200});
    // The spot reaches 150 units from its centre on each axis, so 130 is just inside a corner,
    // while the 180 used for `besideHole` is 30 units past the right edge.
    const Color holeEdge = s.At(*frame, {100 + 130, 200 - 130});
    const Color outside = s.At(*frame, {-300, -600});
    const Color besideHole = s.At(*frame, {100 + 180, 200});
    EXPECT_GT(hole.r, 0.95f);
    EXPECT_GT(holeEdge.g, 0.95f);
    EXPECT_LT(outside.r, 0.25f);
    EXPECT_LT(besideHole.b, 0.25f);
    EXPECT_NEAR(outside.r, 0.2f, 0.03f);  // white under 80 % black
}

TEST(UikitRender, GradientQuadsShadeFromTopToBottom) {
    RenderScene s;
    ASSERT_TRUE(s.Ready()) << s.context.error;
    auto* two = s.Add<ui::Image>("two", {-270, 0}, {400, 800}, Color::White());
    two->gameObject().AddComponent<Gradient2TextEffect>();  // red over green
    auto* three = s.Add<ui::Image>("three", {270, 0}, {400, 800}, Color::White());
    three->gameObject().AddComponent<Gradient3TextEffect>();  // red, blue, green
    auto frame = testsupport::DrawFrames(s.engine, *s.rs, 2);
    ASSERT_TRUE(frame);
    // The quads are 800 high. At y = 380 the two-colour blend is (380 + 400) / 800 = 0.975 of the
    // way up, hence 0.975 red and 0.025 green. The three-colour one blends over each half of 400,
    // so y = 390 gives 390 / 400 = 0.975 red with the rest blue.
    struct Probe {
        const char* where;
        Vec2 at;
        Color expected;
    } probes[] = {
        {"two, near the top", {-270, 380}, {0.975f, 0.025f, 0}},
        {"two, middle", {-270, 0}, {0.5f, 0.5f, 0}},
        {"two, near the bottom", {-270, -380}, {0.025f, 0.975f, 0}},
        {"three, near the top", {270, 390}, {0.975f, 0, 0.025f}},
        {"three, middle", {270, 0}, {0, 0, 1}},
        {"three, near the bottom", {270, -390}, {0, 0.975f, 0.025f}},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.where);
        const Color c = s.At(*frame, p.at);
        EXPECT_NEAR(c.r, p.expected.r, 0.06f);
        EXPECT_NEAR(c.g, p.expected.g, 0.06f);
        EXPECT_NEAR(c.b, p.expected.b, 0.06f);
    }
}

}  // namespace
}  // namespace rg::game
