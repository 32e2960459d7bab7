#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "tests/support/CaseNames.h"

namespace rg {
namespace {

// A 90-degree vertical field of view makes tan(fov/2) = 1, so the numbers
// below can be checked by hand: at distance d the view spans 2d vertically
// and 2d * aspect horizontally.
class CameraConversions : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* go = engine.CreateObject("Camera");
        cam = go->AddComponent<Camera>();
        cam->fieldOfView = 90;
        cam->nearClipPlane = 0.5f;
        cam->SetTargetSize(200, 100);  // aspect 2
    }
    Engine engine;
    Camera* cam = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Camera at the origin looking down +z, target 200 x 100.
struct ScreenPoint {
    const char* what;
    Vec3 world, screen;
};
void PrintTo(const ScreenPoint& row, std::ostream* os) { *os << row.what; }

class WorldToScreen : public CameraConversions,
                      public ::testing::WithParamInterface<ScreenPoint> {};

TEST_P(WorldToScreen, MatchesHandComputedPixels) {
    ExpectNear(cam->WorldToScreenPoint(GetParam().world), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Points, WorldToScreen,
    ::testing::Values(ScreenPoint{"straight ahead: centre", {0, 0, 10}, {100, 50, 10}},
                      ScreenPoint{"x = d * aspect: right edge", {20, 0, 10}, {200, 50, 10}},
                      ScreenPoint{"y = d: top edge, y grows upward", {0, 10, 10}, {100, 100, 10}},
                      ScreenPoint{"halfway to the bottom left", {-10, -5, 10}, {50, 25, 10}},
                      // x spans +-10 at d = 5: a quarter in from the right
                      ScreenPoint{"nearer: a quarter in from the right", {5, 5, 5}, {150, 100, 5}}),
    test::NameByWhat());

TEST_F(CameraConversions, WorldToViewportIsTheScreenPointOverTheTargetSize) {
    ExpectNear(cam->WorldToViewportPoint({0, 10, 10}), {0.5f, 1, 10});
}

TEST_F(CameraConversions, FollowTheCameraPoseAndLeftHandedAxes) {
    // Turned 90 degrees about y, a left-handed camera looks down +x and has
    // -z on its right.
    cam->transform().SetPosition({1, 2, 3});
    cam->transform().SetEulerAngles({0, 90, 0});
    ExpectNear(cam->WorldToScreenPoint({11, 2, 3}), {100, 50, 10});
    ExpectNear(cam->WorldToScreenPoint({11, 2, -7}), {150, 50, 10});
    // Behind the camera: negative depth.
    EXPECT_LT(cam->WorldToScreenPoint({-9, 2, 3}).z, 0);
}

TEST_F(CameraConversions, ViewportAndScreenToWorldInvertWorldToScreen) {
    cam->transform().SetPosition({0, 5, -10});
    cam->transform().SetEulerAngles({20, 10, 0});
    const Vec3 worlds[] = {{0, 0, 0}, {3, 1, 7}, {-4, 8, 2}};
    for (const Vec3& w : worlds) {
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w)), w);
    }
    cam->transform().SetPosition({0, 0, 0});
    cam->transform().SetEulerAngles({0, 0, 0});
    ExpectNear(cam->ViewportToWorldPoint({1, 0, 4}), {8, -4, 4});
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 0}), {0, 0, 0});
}

TEST_F(CameraConversions, ScreenPointToRayStartsOnTheNearPlaneThroughThePixel) {
    const Ray centre = cam->ScreenPointToRay(Vec2(100, 50));
    ExpectNear(centre.origin, {0, 0, 0.5f});
    ExpectNear(centre.direction, {0, 0, 1});
    // The top-right corner: direction (2, 1, 1) normalised.
    const Ray corner = cam->ScreenPointToRay(Vec2(200, 100));
    ExpectNear(corner.origin, {1, 0.5f, 0.5f});
    ExpectNear(corner.direction, glm::normalize(Vec3(2, 1, 1)));
    // Following the ray lands on the world point that projects to the pixel.
    cam->transform().SetPosition({2, 3, 4});
    cam->transform().SetEulerAngles({30, 200, 0});
    const Vec3 target{5, -1, -6};
    const Vec3 s = cam->WorldToScreenPoint(target);
    const Ray r = cam->ScreenPointToRay(Vec2(s));
    const float along = glm::dot(target - r.origin, r.direction);
    ExpectNear(r.GetPoint(along), target);
}

TEST_F(CameraConversions, ViewportRectOffsetsScreenPixels) {
    cam->rect = {0.5f, 0, 0.5f, 1};  // right half of the 200 x 100 target
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {150, 50, 10});
    ExpectNear(cam->WorldToScreenPoint({10, 0, 10}), {200, 50, 10});
}

TEST_F(CameraConversions, FollowsTheScreenSizeWithoutATarget) {
    cam->ClearTargetSize();
    Screen::SetSize(540, 960);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 3}), {270, 480, 3});
    EXPECT_EQ(cam->pixelWidth(), 540);
}

TEST(CameraMain, PrefersTheMainCameraTagThenTheFirstEnabled) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = engine.CreateObject("A")->AddComponent<Camera>();
    Camera* tagged = engine.CreateObject("B")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
}

}  // namespace
}  // namespace rg
