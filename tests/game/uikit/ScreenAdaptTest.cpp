#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/global/OrbGlobal.h"
#include "game/uikit/AdaptBanner.h"
#include "game/uikit/AdaptBannerBg.h"
#include "game/uikit/AdaptBgImage.h"
#include "game/uikit/AdaptCanvas.h"
#include "game/uikit/AdaptSafeArea.h"
#include "tests/engine/ui/UITestScene.h"

namespace rg::game {
namespace {

using ui::test::UITestScene;

// A UI scene on a screen of the given shape, with a fresh OrbGlobal that
// reads that shape when first used.
struct AdaptScene {
    std::unique_ptr<UITestScene> ui;
    AdaptScene(int w, int h, float authoredMatch = 1) {
        OrbGlobal::ResetForTests();
        ui = std::make_unique<UITestScene>(w, h, authoredMatch);
    }
    ~AdaptScene() {
        ui.reset();
        OrbGlobal::ResetForTests();
        Screen::SetSafeAreaInsets(0, 0, 0, 0);
    }
};

TEST(AdaptCanvas, TallScreensMatchTheWidthOthersKeepTheAuthoredMatch) {
    struct Case {
        int w, h;
        float match;  // after AdaptCanvas, authored 1 (fit height)
        float scale;  // canvas scale factor, pixels per layout unit
    } cases[] = {
        {1080, 1920, 1, 1.0f},     // the design shape
        {1080, 2340, 0, 1.0f},     // tall phone: fits 1080 units across
        {1080, 2400, 0, 1.0f},     // 20:9
        {720, 1600, 0, 0.6667f},   // small tall phone
        {1440, 2560, 1, 1.3333f},  // 9:16 at a higher resolution
        {1200, 1920, 1, 1.0f},     // wider than 9:16 (0.625)
        {1536, 2048, 1, 1.0667f},  // 3:4 tablet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        AdaptScene s(c.w, c.h);
        s.ui->canvasObject->AddComponent<AdaptCanvas>();  // acts when created
        EXPECT_FLOAT_EQ(s.ui->scaler->matchWidthOrHeight, c.match);
        EXPECT_NEAR(s.ui->canvas->ScaleFactor(), c.scale, 1e-4f);
        // With the width matched the whole layout width is on screen.
        if (c.match == 0) {
            EXPECT_NEAR(s.ui->canvas->rectTransform()->size().x, 1080, 0.01f);
        }
    }
}

TEST(AdaptBgImage, GrowsOnlyOnScreensRelativelyWiderThanThePicture) {
    struct Case {
        int w, h;
        Vec2 picture;
        float scale;
    } cases[] = {
        {1440, 2560, {1080, 1920}, 1.0f},      // same shape: untouched
        {1200, 1920, {1080, 1920}, 1.11111f},  // 0.625 / 0.5625
        {1536, 2048, {1080, 1920}, 1.33333f},  // 0.75 / 0.5625
        {1080, 2340, {1080, 1920}, 1.0f},      // narrower: never shrunk
        {1080, 1920, {1080, 2400}, 1.25f},     // a taller picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        AdaptScene s(c.w, c.h);
        ui::RectTransform* bg = s.ui->Element("bg", {0, 0}, c.picture);
        bg->gameObject().AddComponent<AdaptBgImage>();
        EXPECT_EQ(bg->localScale(), Vec3(1)) << "nothing happens before it starts";
        s.ui->Frame();
        const Vec3 scale = bg->localScale();
        EXPECT_NEAR(scale.x, c.scale, 1e-4f);
        EXPECT_NEAR(scale.y, c.scale, 1e-4f);
        EXPECT_NEAR(scale.z, c.scale, 1e-4f);
    }
}

TEST(AdaptBgImage, ACollapsedRectangleIsLeftAlone) {
    AdaptScene s(1536, 2048);
    ui::RectTransform* bg = s.ui->Element("bg", {0, 0}, {1080, 0});
    bg->gameObject().AddComponent<AdaptBgImage>();
    s.ui->Frame();
    EXPECT_EQ(bg->localScale(), Vec3(1));
}

TEST(AdaptSafeArea, EachDirectionAddsTheLeftOrBottomInset) {
    using D = AdaptDirection;
    struct Case {
        const char* name;
        std::vector<D> dirs;
        Vec2 moved;
    } cases[] = {
        {"left", {D::LEFT}, {40, 0}},
        {"right uses the left inset", {D::RIGHT}, {-40, 0}},
        {"top uses the bottom inset", {D::TOP}, {0, -90}},
        {"bottom", {D::BUTTOM}, {0, 90}},
        {"listed twice, applied twice", {D::BUTTOM, D::BUTTOM}, {0, 180}},
        {"left and top together", {D::LEFT, D::TOP}, {40, -90}},
        {"unknown number", {D(7)}, {0, 0}},
        {"empty list", {}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdaptScene s(1080, 2340);
        Screen::SetSafeAreaInsets(40, 90, 25, 120);
        ui::RectTransform* rt = s.ui->Element("panel", {100, 200}, {300, 100});
        auto* adapt = rt->gameObject().AddComponent<AdaptSafeArea>();
        adapt->adaptDirection = c.dirs;
        s.ui->Frame();
        EXPECT_EQ(adapt->rectTransform, rt);
        EXPECT_EQ(rt->anchoredPosition, Vec2(100, 200) + c.moved);
        s.ui->Frame();  // once only
        EXPECT_EQ(rt->anchoredPosition, Vec2(100, 200) + c.moved);
    }
}

TEST(AdaptSafeArea, AScreenWithoutInsetsChangesNothing) {
    AdaptScene s(1080, 2340);
    ui::RectTransform* rt = s.ui->Element("panel", {100, 200}, {300, 100});
    rt->gameObject().AddComponent<AdaptSafeArea>()->adaptDirection = {
        AdaptDirection::LEFT, AdaptDirection::RIGHT, AdaptDirection::TOP, AdaptDirection::BUTTOM};
    s.ui->Frame();
    EXPECT_EQ(rt->anchoredPosition, Vec2(100, 200));
}

TEST(AdaptBanner, LowersTheElementOnceAfterTheFirstLayout) {
    AdaptScene s(1080, 2340);
    ui::RectTransform* rt = s.ui->Element("banner", {0, 120}, {1080, 160});
    auto* banner = rt->gameObject().AddComponent<AdaptBanner>();
    EXPECT_FLOAT_EQ(banner->deltaPosY, 250);
    s.ui->Frame();
    EXPECT_EQ(banner->rectTrans, rt);
    EXPECT_EQ(banner->originPos, Vec2(0, 120));
    EXPECT_EQ(rt->anchoredPosition, Vec2(0, -130));
    s.ui->Frame();
    s.ui->Frame();
    EXPECT_EQ(rt->anchoredPosition, Vec2(0, -130));
}

TEST(AdaptBanner, ReadsThePositionAtTheEndOfTheFrameNotAtStart) {
    AdaptScene s(1080, 2340);
    ui::RectTransform* rt = s.ui->Element("banner", {0, 0}, {1080, 160});
    auto* banner = rt->gameObject().AddComponent<AdaptBanner>();
    banner->deltaPosY = 100;
    // Another component moves the element during the same frame, after the
    // banner's start: the banner lowers from where it ends up.
    struct Mover : Component {
        ui::RectTransform* rt = nullptr;
        void Update() override { rt->anchoredPosition = {10, 50}; }
    };
    rt->gameObject().AddComponent<Mover>()->rt = rt;
    s.ui->Frame();
    EXPECT_EQ(banner->originPos, Vec2(10, 50));
    EXPECT_EQ(rt->anchoredPosition, Vec2(10, -50));
}

TEST(AdaptBannerBg, HidesItselfAndStretchesTheBackdropAboveTheBottomInset) {
    AdaptScene s(1080, 2340);
    Screen::SetSafeAreaInsets(0, 90, 0, 0);
    // A strip along the bottom edge, stretched across.
    ui::RectTransform* bg = s.ui->Element("bannerBg", {0, 0}, {0, 40}, nullptr, {0, 0}, {1, 0});
    ui::RectTransform* holder = s.ui->Element("holder", {0, 0}, {10, 10});
    auto* adapt = holder->gameObject().AddComponent<AdaptBannerBg>();
    EXPECT_FLOAT_EQ(adapt->bannerH, 160);
    adapt->bgRect = bg;
    s.ui->Frame();
    EXPECT_FALSE(holder->gameObject().activeSelf());
    EXPECT_TRUE(bg->gameObject().activeSelf());
    // 160 units above and below the anchors, then lifted by 90 * 0.7 + 30.
    EXPECT_NEAR(bg->sizeDelta.x, 0, 1e-4f);
    EXPECT_NEAR(bg->sizeDelta.y, 320, 1e-4f);
    EXPECT_NEAR(bg->anchoredPosition.x, 0, 1e-4f);
    EXPECT_NEAR(bg->anchoredPosition.y, 93, 1e-4f);
    EXPECT_NEAR(bg->offsetMax().y, 160 + 93, 1e-4f);
    EXPECT_NEAR(bg->offsetMin().y, -160 + 93, 1e-4f);
}

TEST(AdaptBannerBg, WithoutABackdropItOnlyHides) {
    AdaptScene s(1080, 1920);
    ui::RectTransform* holder = s.ui->Element("holder", {0, 0}, {10, 10});
    holder->gameObject().AddComponent<AdaptBannerBg>();
    s.ui->Frame();
    EXPECT_FALSE(holder->gameObject().activeSelf());
}

}  // namespace
}  // namespace rg::game
