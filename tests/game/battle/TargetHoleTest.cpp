// Spotlight holes: the hole of a dimming overlay moves onto its target while
// the dark image under it keeps covering the whole screen, and the finger
// pointer goes to the hole (or, for the second kind, to its own target).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/battle/effects/TargetHole.h"
#include "tests/engine/ui/UITestScene.h"

namespace rg::game::test {
namespace {

using ui::RectTransform;

struct HoleScene : ui::test::UITestScene {
    HoleScene() : UITestScene(540, 960) {
        target =
            Element("Target", Vec2(-150, -200), Vec2(200, 200), nullptr, Vec2(1, 1), Vec2(1, 1));
        pointAt = Element("PointAt", Vec2(100, 300), Vec2(50, 50), nullptr, Vec2(0, 0), Vec2(0, 0));
        hole = Element("Hole", Vec2(0, 0), Vec2(200, 200));
        black = Element("Black", Vec2(0, 0), Vec2(10, 10), &hole->gameObject());
        finger = Element("Finger", Vec2(0, -500), Vec2(80, 80));
        GameObject* camObj = engine.CreateObject("UICamera");
        camera = camObj->AddComponent<Camera>();
    }
    template <class T>
    T* AddHole(bool withCamera) {
        T* h = hole->gameObject().AddComponent<T>();
        h->targetRect = target;
        h->blackImage = black;
        h->fingleRect = finger;
        if (withCamera) h->uiCamera = camera;
        return h;
    }
    RectTransform *target, *pointAt, *hole, *black, *finger;
    Camera* camera = nullptr;
};

Vec3 At(const RectTransform* rt) {
    rt->ApplyLayout();
    return rt->transform().position();
}

void ExpectNear2(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.5f) << what;
    EXPECT_NEAR(a.y, b.y, 0.5f) << what;
}

TEST(TargetHole, HoleSitsOnTargetAndTheDarkImageStillCoversTheScreen) {
    HoleScene s;
    s.AddHole<TargetHole>(true);
    s.Frame();
    EXPECT_EQ(s.hole->anchorMin, s.target->anchorMin);
    EXPECT_EQ(s.hole->anchorMax, s.target->anchorMax);
    ExpectNear2(At(s.hole), At(s.target), "hole on target");
    // The reference canvas is 1080 x 1920 layout units; the screen's centre
    // is (270, 480) pixels in screen-space world coordinates.
    EXPECT_EQ(s.black->sizeDelta, Vec2(1080, 1920));
    ExpectNear2(At(s.black), Vec3(270, 480, 0), "dark image centred");
    ExpectNear2(At(s.finger), At(s.hole), "finger on hole");
}

TEST(TargetHole, SecondKindPointsItsFingerAtItsOwnTarget) {
    HoleScene s;
    auto* h = s.AddHole<TargetHole2>(true);
    h->fingleTargetRect = s.pointAt;
    s.Frame();
    ExpectNear2(At(s.hole), At(s.target), "hole on target");
    ExpectNear2(At(s.finger), At(s.pointAt), "finger on its own target");
}

// A turned phone or a browser's folding address bar changes the screen while
// a spotlight shows: the hole follows its target and the dark image still
// covers the new screen.
TEST(TargetHole, FollowsTheScreenWhenItChangesShape) {
    HoleScene s;
    auto* h = s.AddHole<TargetHole2>(true);
    h->fingleTargetRect = s.pointAt;
    s.Frame();
    const Vec3 before = At(s.target);
    Screen::SetSize(540, 1200);
    s.Frame();
    ASSERT_GT(At(s.target).y - before.y, 100.0f) << "the target, anchored at the top, moved up";
    ExpectNear2(At(s.hole), At(s.target), "hole on target");
    ExpectNear2(At(s.finger), At(s.pointAt), "finger on its own target");
    ExpectNear2(At(s.black), Vec3(270, 600, 0), "dark image centred on the new screen");
}

TEST(TargetHole, WithoutCameraTheDarkImageStaysAndALineIsLogged) {
    HoleScene s;
    s.black->anchoredPosition = Vec2(12, 34);
    s.AddHole<TargetHole>(false);
    log::Capture capture;
    s.Frame();
    ExpectNear2(At(s.hole), At(s.target), "hole on target");
    EXPECT_EQ(s.black->anchoredPosition, Vec2(12, 34));
    EXPECT_TRUE(capture.Contains("uiCamera")) << "a debug line says why";
}

}  // namespace
}  // namespace rg::game::test
