/*
 * Checks how rectangles are laid out from anchors, pivot, position and size, and how screen pixels
 * convert to and from their coordinates. The anchor tests work on bare rectangles under a parent,
 * while the canvas tests build a whole scene whose scale factor turns layout units into pixels.
 * Expected values come from arithmetic on the parent's or the screen's size. Where a parent or the
 * screen is resized, corners are read at once with no frame run between, so the tests rely on
 * layout being worked out when it is read.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/CaseNames.h"

namespace rg::ui {
namespace {

using test::UITestScene;

void ExpectVec(Vec2 actual, Vec2 expected, float tol = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

struct AnchorCase {
    const char* what;
    // Size is the parent's size times the anchor span, plus sizeDelta: with margins, 1000 * 1 - 20
    // = 980. The rectangle then starts at minus pivot times size, here -490.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;     // local, origin at the pivot
    // The parent's lower corner, plus the point the pivot fraction picks between the anchors, plus
    // anchoredPosition. For the top strip y is -400 + 800 - 5 = 395; for the right half x is -500
    // + 500 = 0, because pivot 0 takes the lower anchor.
    Vec2 expectedPivotAt;  // the pivot's place in the parent (parent origin at its pivot)
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const AnchorCase& row, std::ostream* os) { *os << row.what; }

// Parent: 1000 x 800 with its pivot in the middle, so its rectangle spans
// (-500, -400) .. (500, 400).
const AnchorCase kAnchorCases[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
    {"bottom-left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {0, 0, 100, 50},
     {-490, -380}},
    {"stretched to fill",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {0, 0},
     {-500, -400, 1000, 800},
     {0, 0}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-20, -40},
     {-490, -380, 980, 760},
     {0, 0}},
    {"top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {200, 100},
     {-200, -100, 200, 100},
     {490, 390}},
    {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, -5}, {0, 120}, {-500, -120, 1000, 120}, {0, 395}},
    {"off-centre pivot",
     {.5f, .5f},
     {.5f, .5f},
     {.25f, .75f},
     {30, -40},
     {200, 100},
     {-50, -75, 200, 100},
     {30, -40}},
    {"right half", {.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 500, 800}, {0, -400}},
};

class AnchorLayout : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorLayout, AnchorsPivotPositionAndSizeGiveTheRectangle) {
    const AnchorCase& c = GetParam();
    Engine engine;
    GameObject* parentObj = engine.CreateObject("parent");
    auto* parent = parentObj->AddComponent<RectTransform>();
    parent->sizeDelta = {1000, 800};
    GameObject* go = engine.CreateObject(c.what, &parentObj->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    const Rect r = rt->rect();
    EXPECT_NEAR(r.x, c.expectedRect.x, 0.01f);
    EXPECT_NEAR(r.y, c.expectedRect.y, 0.01f);
    EXPECT_NEAR(r.width, c.expectedRect.width, 0.01f);
    EXPECT_NEAR(r.height, c.expectedRect.height, 0.01f);
    // Run the layout before reading the transform, so that localPosition() holds the place worked
    // out from the fields above.
    rt->ApplyLayout();
    const Vec3 p = go->transform().localPosition();
    ExpectVec({p.x, p.y}, c.expectedPivotAt);
}

INSTANTIATE_TEST_SUITE_P(Placements, AnchorLayout, ::testing::ValuesIn(kAnchorCases),
                         rg::test::NameByWhat());

TEST(RectTransformLayout, OffsetsMoveTheCornersFromTheirAnchors) {
    Engine engine;
    GameObject* parentObj = engine.CreateObject("parent");
    auto* parent = parentObj->AddComponent<RectTransform>();
    parent->sizeDelta = {1000, 800};
    auto* rt = engine.CreateObject("child", &parentObj->transform())->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // With anchors on the parent's corners, offsets are measured from (-500, -400) and (500, 400):
    // the lower corner lands at -500 + 10 and -400 + 20, the upper at 500 - 30 and 400 - 40.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectVec(rt->offsetMin(), {10, 20});
    ExpectVec(rt->offsetMax(), {-30, -40});
    // Corner 0 is the bottom-left and corner 2 the top-right; the other tests here index them the
    // same way.
    const auto corners = rt->GetWorldCorners();  // parent sits at the origin
    ExpectVec({corners[0].x, corners[0].y}, {-490, -380});
    ExpectVec({corners[2].x, corners[2].y}, {470, 360});
}

TEST(RectTransformLayout, ChildrenFollowWhenTheParentChanges) {
    Engine engine;
    GameObject* parentObj = engine.CreateObject("parent");
    auto* parent = parentObj->AddComponent<RectTransform>();
    parent->sizeDelta = {400, 400};
    auto* rt = engine.CreateObject("child", &parentObj->transform())->AddComponent<RectTransform>();
    // Anchor and pivot both sit at the top-right, so the child's right edge coincides with the
    // parent's whatever its own size.
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {50, 50};
    EXPECT_NEAR(rt->GetWorldCorners()[2].x, 200, 0.01f);
    parent->sizeDelta = {600, 400};
    // The shared right edge moves from 200 to half the new width plus the shift, 300 + 100 = 400.
    parent->anchoredPosition = {100, 0};
    // Read again: nothing was marked, the layout is recomputed from the root.
    EXPECT_NEAR(rt->GetWorldCorners()[2].x, 400, 0.01f);
}

TEST(RectTransformLayout, WorldCornersIncludeRotationAndScale) {
    UITestScene s;
    RectTransform* rt = s.Element("box", {0, 0}, {200, 100});
    rt->SetLocalScale({2, 2, 1});
    rt->SetLocalRotation(AngleAxis(90, {0, 0, 1}));
    const auto c = rt->GetWorldCorners();
    // Centre of the 1080 x 1920 screen; the box is 400 x 200 pixels turned
    // a quarter, so its bottom-left corner (-200, -100) lands at (+100, -200).
    ExpectVec({c[0].x, c[0].y}, {540 + 100, 960 - 200}, 0.05f);
    Vec2 local;
    // The pixel (640, 760) is the corner checked above. Converting it back undoes both turn and
    // scale, which gives the box's own unscaled corner (-100, -50).
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {640, 760}, nullptr, local));
    ExpectVec(local, {-100, -50}, 0.05f);
}

// A screen of width x height matched to the 1080 x 1920 reference by
// `match` (0 width, 1 height).
struct ScaleCase {
    int width, height;
    float match;
    // The screen's size over the reference's on the matched side: 2340 / 1920 = 1.21875 when
    // matching height, 1080 / 1080 = 1 when matching width.
    float scale;
    // The screen in layout units, pixels divided by scale: 1080 / 1.21875 = 886.15 wide.
    Vec2 canvasSize;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " match " << c.match;
}

class ReferenceMatch : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ReferenceMatch, MatchesWidthOrHeightOfTheReference) {
    const ScaleCase& c = GetParam();
    UITestScene s(c.width, c.height, c.match);
    EXPECT_NEAR(s.canvas->ScaleFactor(), c.scale, 1e-4f);
    ExpectVec(s.canvas->rectTransform()->size(), c.canvasSize, 0.05f);
    // An element stretched over the canvas covers the screen's pixels.
    RectTransform* full = s.Element("full", {0, 0}, {0, 0}, nullptr, {0, 0}, {1, 1});
    const auto corners = full->GetWorldCorners();
    ExpectVec({corners[0].x, corners[0].y}, {0, 0}, 0.05f);
    ExpectVec({corners[2].x, corners[2].y}, {float(c.width), float(c.height)}, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferenceMatch,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1, {1080, 1920}},
                                           ScaleCase{1080, 1920, 1, 1, {1080, 1920}},
                                           ScaleCase{1080, 2340, 0, 1, {1080, 2340}},
                                           ScaleCase{1080, 2340, 1, 1.21875f, {886.15f, 1920}},
                                           ScaleCase{1536, 2048, 0, 1.42222f, {1080, 1440}},
                                           ScaleCase{1536, 2048, 1, 1.06667f, {1440, 1920}},
                                           ScaleCase{540, 960, 0.5f, 0.5f, {1080, 1920}}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             const ScaleCase& c = info.param;
                             // Test names may not hold a decimal point, so the match goes in as a
                             // whole percentage: 0.5 gives "540x960Match50Percent". Leaving it out
                             // would give the two 1080x1920 rows the same name.
                             return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    "Match" + std::to_string(int(c.match * 100)) + "Percent";
                         });

TEST(CanvasScaling, FollowsAScreenResize) {
    UITestScene s(1080, 1920, 1);
    // Centred 50 units in from the top-right corner and 100 units across, so its own top-right
    // corner touches the screen's.
    RectTransform* corner = s.Element("corner", {-50, -50}, {100, 100}, nullptr, {1, 1}, {1, 1});
    Screen::SetSize(1080, 2340);
    const auto c = corner->GetWorldCorners();
    EXPECT_NEAR(c[2].x, 1080, 0.05f);
    EXPECT_NEAR(c[2].y, 2340, 0.05f);
    EXPECT_NEAR(c[2].y - c[0].y, 100 * 1.21875f, 0.05f);
}

TEST(ScreenPointConversion, GivesThePointInTheRectanglesOwnCoordinates) {
    UITestScene s(540, 960);  // half the reference: one layout unit is half a pixel
    // Pivot and anchors at the bottom-left put local (0, 0) at pixel (50, 100); 400 x 300 units
    // cover 200 x 150 pixels, up to (250, 250).
    RectTransform* panel =
        s.Element("panel", {100, 200}, {400, 300}, nullptr, {0, 0}, {0, 0}, {0, 0});
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {50, 100}, nullptr,
                                                                         local));
    ExpectVec(local, {0, 0});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {150, 250},
                                                                         nullptr, local));
    // Pixels from the corner divided by the scale: (150 - 50) / 0.5 = 200 and (250 - 100) / 0.5 =
    // 300.
    ExpectVec(local, {200, 300});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {149, 174}, nullptr));
    // One pixel left of the edge at 50; the next point is one pixel above the edge at 250.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {49, 174}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {100, 251}, nullptr));
}

}  // namespace
}  // namespace rg::ui

namespace rg::ui {
namespace {

TEST(ScreenPointConversion, AWorldSpaceCanvasIsSeenThroughItsCamera) {
    test::UITestScene s(1080, 1920);
    GameObject* camObj = s.engine.CreateObject("camera");
    auto* cam = camObj->AddComponent<Camera>();
    camObj->transform().SetPosition({0, 0, -10});  // looking along +z at the origin
    GameObject* boardObj = s.engine.CreateObject("board");
    auto* boardRect = boardObj->AddComponent<RectTransform>();
    auto* board = boardObj->AddComponent<Canvas>();
    board->renderMode = RenderMode::WorldSpace;
    boardRect->sizeDelta = {4, 2};  // world units
    // The screen's centre looks at the board's centre; a UI camera of a
    // screen-space canvas would not move the point at all.
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*boardRect, {540, 960},
                                                                         cam, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // Going from world to screen and back avoids writing down a pixel that would depend on the
    // camera's field of view.
    const Vec2 right = RectTransformUtility::WorldToScreenPoint(cam, {1, 0, 0});
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*boardRect, right, cam, local));
    EXPECT_NEAR(local.x, 1, 1e-3f);
    EXPECT_GT(right.x, 540);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*boardRect, right, cam));
    const Vec2 outside = RectTransformUtility::WorldToScreenPoint(cam, {3, 0, 0});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*boardRect, outside, cam));

    s.canvas->renderMode = RenderMode::ScreenSpaceCamera;
    s.canvas->worldCamera = cam;
    // For a camera that serves a screen-space canvas, world coordinates are taken as pixels
    // already, so the point comes back unchanged with its z dropped.
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(cam, {100, 200, 0}), Vec2(100, 200));
}

}  // namespace
}  // namespace rg::ui
