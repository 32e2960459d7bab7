#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/global/OrbGlobal.h"
#include "game/services/GameState.h"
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
        ResetGameState();
        ui = std::make_unique<UITestScene>(w, h, authoredMatch);
    }
    ~AdaptScene() {
        ui.reset();
        ResetGameState();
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

TEST(AdaptCanvas, TheReferenceLayoutFitsInsideTheSafeAreaOfEveryShape) {
    struct Case {
        int w, h;
        int insets[4];  // left, bottom, right, top
    } cases[] = {
        {1080, 1920, {0, 100, 0, 140}},  // 9:16 with a notch: neither match fits
        {1080, 2340, {0, 100, 0, 140}},  // tall phone with a notch
        {1200, 1920, {0, 0, 0, 0}},     {1536, 2048, {0, 0, 0, 0}},
        {600, 800, {0, 0, 0, 0}},       {2340, 1080, {140, 0, 100, 0}},  // landscape
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        AdaptScene s(c.w, c.h);
        Screen::SetSafeAreaInsets(c.insets[0], c.insets[1], c.insets[2], c.insets[3]);
        s.ui->canvasObject->AddComponent<AdaptCanvas>();
        const float scale = s.ui->canvas->ScaleFactor();
        const Rect safe = Screen::safeArea();
        // In layout units the safe area holds 1080 x 1920, tightly on one side.
        EXPECT_GE(safe.width / scale, 1080 - 0.05f);
        EXPECT_GE(safe.height / scale, 1920 - 0.05f);
        EXPECT_NEAR(std::min(safe.width / scale / 1080, safe.height / scale / 1920), 1, 1e-3f);
    }
}

TEST(AdaptCanvas, AdaptsAgainWhenTheScreenChanges) {
    AdaptScene s(1080, 1920);
    s.ui->canvasObject->AddComponent<AdaptCanvas>();
    EXPECT_FLOAT_EQ(s.ui->scaler->matchWidthOrHeight, 1);
    Screen::SetSize(1080, 2340);  // the window grew taller
    s.ui->Frame();
    EXPECT_FLOAT_EQ(s.ui->scaler->matchWidthOrHeight, 0);
    EXPECT_NEAR(s.ui->canvas->rectTransform()->size().x, 1080, 0.01f);
    Screen::SetSize(1536, 2048);  // and back to a wide shape: the authored match again
    s.ui->Frame();
    EXPECT_FLOAT_EQ(s.ui->scaler->matchWidthOrHeight, 1);
    EXPECT_NEAR(s.ui->canvas->rectTransform()->size().y, 1920, 0.01f);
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

TEST(AdaptSafeArea, EachDirectionMovesByItsOwnInsetInLayoutUnits) {
    using D = AdaptDirection;
    // Insets in screen pixels: left 40, bottom 90, right 25, top 120. The
    // canvas matches the height of a 2340-pixel screen: 1.21875 pixels per
    // unit, so every move is the inset divided by that.
    constexpr float kScale = 2340.0f / 1920.0f;
    struct Case {
        const char* name;
        std::vector<D> dirs;
        Vec2 movedPixels;
    } cases[] = {
        {"left", {D::LEFT}, {40, 0}},
        {"right uses the right inset", {D::RIGHT}, {-25, 0}},
        {"top uses the top inset", {D::TOP}, {0, -120}},
        {"bottom", {D::BUTTOM}, {0, 90}},
        {"listed twice, applied twice", {D::BUTTOM, D::BUTTOM}, {0, 180}},
        {"left and top together", {D::LEFT, D::TOP}, {40, -120}},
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
        ASSERT_NEAR(s.ui->canvas->ScaleFactor(), kScale, 1e-5f);
        s.ui->Frame();
        EXPECT_EQ(adapt->rectTransform, rt);
        const Vec2 expected = Vec2(100, 200) + c.movedPixels / kScale;
        EXPECT_NEAR(rt->anchoredPosition.x, expected.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition.y, expected.y, 1e-3f);
        s.ui->Frame();  // the same screen: nothing more
        EXPECT_NEAR(rt->anchoredPosition.x, expected.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition.y, expected.y, 1e-3f);
    }
}

TEST(AdaptSafeArea, FollowsAChangedScreenWithoutPilingUpAndKeepsOtherMoves) {
    AdaptScene s(1080, 1920, 0);  // one pixel per unit
    Screen::SetSafeAreaInsets(0, 0, 0, 100);
    ui::RectTransform* rt =
        s.ui->Element("bar", {0, -90}, {1080, 180}, nullptr, {0.5f, 1}, {0.5f, 1});
    rt->gameObject().AddComponent<AdaptSafeArea>()->adaptDirection = {AdaptDirection::TOP};
    s.ui->Frame();
    EXPECT_NEAR(rt->anchoredPosition.y, -190, 1e-3f);
    rt->anchoredPosition.x = 30;  // moved by something else (a tween)
    Screen::SetSafeAreaInsets(0, 0, 0, 40);
    s.ui->Frame();
    EXPECT_NEAR(rt->anchoredPosition.y, -130, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.x, 30, 1e-3f);
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
    s.ui->Frame();
    s.ui->Frame();
    EXPECT_NEAR(rt->anchoredPosition.y, -90, 1e-3f);
}

// A panel shown mid-game (the level end) is drawn in the frame it is
// shown, before its components start: it must already be clear of the
// notch then, not jump there a frame later.
TEST(AdaptSafeArea, AnElementShownLaterIsInPlaceBeforeItIsFirstDrawn) {
    AdaptScene s(1080, 1920, 0);  // one pixel per unit
    Screen::SetSafeAreaInsets(0, 0, 0, 100);
    ui::RectTransform* rt = s.ui->Element("box", {0, 0}, {860, 1150});
    rt->gameObject().SetActive(false);
    rt->gameObject().AddComponent<AdaptSafeArea>()->adaptDirection = {AdaptDirection::TOP};
    s.ui->Frame();
    EXPECT_NEAR(rt->anchoredPosition.y, 0, 1e-3f) << "a hidden element waits";
    rt->gameObject().SetActive(true);
    EXPECT_NEAR(rt->anchoredPosition.y, -100, 1e-3f) << "moved as it is shown";
    s.ui->Frame();
    s.ui->Frame();
    EXPECT_NEAR(rt->anchoredPosition.y, -100, 1e-3f) << "and only once";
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
    // 160 units above and below the anchors, then lifted by 0.7 of the
    // bottom inset (90 pixels in layout units) + 30.
    const float lift = 90.0f / (2340.0f / 1920.0f) * 0.7f + 30.0f;
    EXPECT_NEAR(bg->sizeDelta.x, 0, 1e-4f);
    EXPECT_NEAR(bg->sizeDelta.y, 320, 1e-4f);
    EXPECT_NEAR(bg->anchoredPosition.x, 0, 1e-4f);
    EXPECT_NEAR(bg->anchoredPosition.y, lift, 1e-3f);
    EXPECT_NEAR(bg->offsetMax().y, 160 + lift, 1e-3f);
    EXPECT_NEAR(bg->offsetMin().y, -160 + lift, 1e-3f);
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
