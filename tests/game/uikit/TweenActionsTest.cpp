/*
 * Runs the tween actions frame by frame in a small engine and checks where they are, when they end
 * and how often they call back. Each test creates objects through the TweenTest fixture, starts an
 * action or sets its fields, and then advances time with Frames. Where an action adds up time in
 * floats, the test repeats the same sum to find the frame on which it ends, since the nominal
 * count can be one off. The last test runs the actions side by side with game time stopped.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/uikit/ActionBezier.h"
#include "game/uikit/ActionColorLoop.h"
#include "game/uikit/ActionJump.h"
#include "game/uikit/ActionMove.h"
#include "game/uikit/ActionRotation.h"
#include "game/uikit/ActionScaleLoop.h"
#include "game/uikit/ActionShake.h"
#include "tests/support/EngineSteps.h"

namespace rg::game {
namespace {

// The counts below hold only if Frames advances the clock by this much per step.
constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TweenTest : ::testing::Test, rg::test::EngineSteps {
    Engine engine;
    // Objects need a loaded scene to live in, so an empty one is registered and loaded at once
    // before each test body runs.
    void SetUp() override {
        engine.scenes().Register(0, "main", nullptr);
        engine.scenes().LoadSceneNow(0);
    }
    template <class A>
    A* Make(Vec3 localPos = Vec3(0), Transform* parent = nullptr) {
        GameObject* obj = CreateObject("tweened", parent);
        // The position is set before the component exists, so an action that looks at its
        // transform as it is added finds the right place.
        obj->transform().SetLocalPosition(localPos);
        return obj->AddComponent<A>();
    }
    // The number of frames after which float sums of the frame time reach `total`.
    static int FramesToReach(float total) {
        // Adds in the same way as an action does. Dividing total by kFrame would ignore the
        // rounding gathered over many additions and could miss the ending frame by one.
        float acc = 0;
        int n = 0;
        while (acc < total) {
            acc += kFrame;
            ++n;
        }
        return n;
    }
};

TEST_F(TweenTest, MoveEndsExactlyOnTheFirstFrameProgressReachesOneAndCallsBackOnce) {
    auto* move = Make<ActionMove>({1, 0, 0});
    Frames(1);
    int calls = 0;
    move->StartMove(0.5f, {1, 4, 0}, true, [&] { ++calls; });
    float progress = 0;
    int framesNeeded = 0;
    // Move counts progress, not seconds: each frame adds kFrame / 0.5, about 1/30. That is
    // nominally 30 frames, but rounding may ask for one more, so the loop finds out.
    while (progress < 1) {
        progress += kFrame / 0.5f;
        ++framesNeeded;
    }
    Frames(framesNeeded - 1);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(move->transform().localPosition().y, 4.0f);
    // One frame short of the end, x is still 1 because start and end share it, and y is 4 times
    // the progress so far.
    ExpectNear(move->transform().localPosition(), {1, 4 * move->moveT, 0});
    Frames(1);
    EXPECT_EQ(calls, 1);
    // Compared without tolerance: the last frame must put the object on the target itself, not on
    // an interpolated point close to it.
    EXPECT_EQ(move->transform().localPosition(), Vec3(1, 4, 0)) << "exactly the end point";
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(move->isMoving());
}

TEST_F(TweenTest, MoveInWorldOrLocalPositions) {
    GameObject* parent = CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    // The parent stands at x = 10. A local target of (0, 0, 5) therefore ends at world (10, 0, 5),
    // while a world target cancels the parent's offset.
    for (bool local : {true, false}) {
        auto* move = Make<ActionMove>({0, 0, 0}, &parent->transform());
        move->StartMove(0.2f, {0, 0, 5}, local);
        Frames(30);
        const Vec3 expectedWorld = local ? Vec3(10, 0, 5) : Vec3(0, 0, 5);
        ExpectNear(move->transform().position(), expectedWorld);
    }
}

TEST_F(TweenTest, StopMoveLeavesTheObjectAndNeverCallsBack) {
    auto* move = Make<ActionMove>();
    int calls = 0;
    move->StartMove(1.0f, {10, 0, 0}, false, [&] { ++calls; });
    Frames(30);
    move->StopMove();
    const Vec3 stoppedAt = move->transform().position();
    EXPECT_GT(stoppedAt.x, 4.0f);
    // The move had about half a second left, so 90 frames would have finished it and fired the
    // callback if it were still running.
    Frames(90);
    EXPECT_EQ(move->transform().position(), stoppedAt);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, RestartingDropsTheEarlierCallbackAndStartsFromWhereItIs) {
    auto* move = Make<ActionMove>();
    std::vector<int> calls;
    move->StartMove(1.0f, {10, 0, 0}, false, [&] { calls.push_back(1); });
    Frames(30);
    const Vec3 from = move->transform().position();
    move->StartMove(1.0f, {0, 10, 0}, false, [&] { calls.push_back(2); });
    // The new start is taken when StartMove is called, about half-way along the first move, so a
    // restart causes no jump.
    EXPECT_EQ(move->pointSart, from);
    Frames(90);
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_EQ(move->transform().position(), Vec3(0, 10, 0));
}

// The first move has to finish its own bookkeeping before it calls back. Clearing its state
// afterwards would wipe out the move that the callback has just started. Each leg takes about 6
// frames, so 30 are enough for both.
TEST_F(TweenTest, ACallbackMayStartTheNextMove) {
    auto* move = Make<ActionMove>();
    int second = 0;
    move->StartMove(0.1f, {1, 0, 0}, false, [&] {
        move->StartMove(0.1f, {2, 0, 0}, false, [&] { ++second; });
    });
    Frames(30);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(move->transform().position(), Vec3(2, 0, 0));
}

TEST(ActionBezierCurve, EndsAtTheFirstAndLastControlPoints) {
    const Vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 1}, p3{4, 0, 5};
    struct Case {
        float t;
        Vec3 quadratic, cubic;
    } cases[] = {
        {0, p0, p0},
        {1, p2, p3},
        {0.5f, 0.25f * p0 + 0.5f * p1 + 0.25f * p2,
         0.125f * p0 + 0.375f * p1 + 0.375f * p2 + 0.125f * p3},
    };
    // CalculateCubicBezier2Point takes three points and gives the quadratic curve; the 3Point form
    // takes four and gives the cubic. At t = 0.5 the weights are 1/4, 1/2, 1/4 and 1/8, 3/8, 3/8,
    // 1/8, which puts the cubic at (2, 1.5, 1).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(ActionBezier::CalculateCubicBezier2Point(c.t, p0, p1, p2), c.quadratic);
        ExpectNear(ActionBezier::CalculateCubicBezier3Point(c.t, p0, p1, p2, p3), c.cubic);
    }
}

TEST_F(TweenTest, BezierStartsAtItsFirstControlPointAndEndsOnTheLast) {
    auto* bezier = Make<ActionBezier>({7, 7, 7});
    int calls = 0;
    bezier->StartBezier3Move(0.5f, {0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}, true,
                             [&] { ++calls; });
    Frames(1);
    // After one frame t is about 1/30, and y is 9 * t * (1 - t), or 0.29. The limit is tight on
    // purpose of scale: starting from (7, 7, 7) would leave a length near 12.
    EXPECT_LT(glm::length(bezier->transform().localPosition()), 0.3f)
        << "not from where the object was";
    Frames(FramesToReach(0.5f));
    EXPECT_EQ(bezier->transform().localPosition(), Vec3(3, 0, 0));
    EXPECT_EQ(calls, 1);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, JumpPeaksAtHalfTimeAndLandsOnTheEnd) {
    auto* jump = Make<ActionJump>();
    int calls = 0;
    jump->StartJump(
        {0, 0, 0}, {4, 0, 2}, 2.0f, [&] { ++calls; }, 1.0f);
    Frames(60);  // one second
    const Vec3 p = jump->transform().position();
    // Progress is read from the action's own clock, so rounding in the frame sum does not matter.
    // The height can be a fixed 1.0 because the arc is nearly flat around its peak.
    const float along = jump->acTime / 2.0f;
    ExpectNear(p, Vec3(4 * along, 1.0f, 2 * along), 1e-3f);
    EXPECT_TRUE(jump->IsAction());
    Frames(FramesToReach(2.0f) - 60);
    EXPECT_EQ(jump->transform().position(), Vec3(4, 0, 2));
    EXPECT_FALSE(jump->IsAction());
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, StoppedJumpLandsWithoutTheCallback) {
    auto* jump = Make<ActionJump>();
    int calls = 0;
    jump->StartJump(
        {0, 0, 0}, {4, 0, 0}, 2.0f, [&] { ++calls; }, 1.0f);
    Frames(20);
    jump->StopAction();
    // Unlike StopMove, which leaves the object where it is, stopping a jump puts it on the end
    // point at once. The callback is still dropped.
    EXPECT_EQ(jump->transform().position(), Vec3(4, 0, 0));
    Frames(200);
    EXPECT_EQ(calls, 0);
}

ActionRotation* MakeRotation(ActionRotation::RotationType type, Vec3 angle, float time,
                             bool gameTime = true) {
    GameObject* obj = CreateObject("rotor");
    obj->transform().SetLocalEulerAngles({0, 0, 30});  // reset to zero on first enabling
    // The fields are filled in after the component is added, so callers must not run a frame
    // before this returns. With timeScale true the rotation follows game time, with false it
    // follows real time.
    auto* r = obj->AddComponent<ActionRotation>();
    r->rotationType = type;
    r->rotationAngle = angle;
    r->actionTime = time;
    r->timeScale = gameTime;
    return r;
}

TEST_F(TweenTest, RotationOnceIsHalfWayAtHalfTimeThenExactlyAtTheEndAndStays) {
    auto* r = MakeRotation(ActionRotation::RotationType::ONCE, {0, 0, 90}, 2.0f);
    Frames(60);
    // The first check ties the angle to the action's clock, the second ties that clock to the
    // frames run: 60 frames are half of 2 seconds, so 45 degrees.
    EXPECT_NEAR(r->transform().localEulerAngles().z, 90 * r->curTime / 2.0f, 1e-3f);
    EXPECT_NEAR(r->transform().localEulerAngles().z, 45.0f, 0.05f);
    Frames(FramesToReach(2.0f) - 60);
    EXPECT_TRUE(r->finishAction);
    EXPECT_NEAR(r->transform().localEulerAngles().z, 90.0f, 1e-3f);
    Frames(60);
    EXPECT_NEAR(r->transform().localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TweenTest, RotationLoopsAndSwings) {
    struct Case {
        ActionRotation::RotationType type;
        float seconds;
        float expectedZ;
    } cases[] = {
        {ActionRotation::RotationType::LOOP, 0.5f, 45},
        {ActionRotation::RotationType::LOOP, 2.5f, 225},  // keeps going past one turn of the angle
        {ActionRotation::RotationType::PINGPONG, 0.5f, 45},
        {ActionRotation::RotationType::PINGPONG, 1.5f, 45},  // on the way back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " at " << c.seconds);
        auto* r = MakeRotation(c.type, {0, 0, 90}, 1.0f);
        // Adding 0.5 rounds to the nearest frame. At 90 degrees a second a frame is worth 1.5
        // degrees, so the tolerance of 0.2 would show a single frame too many or too few.
        Frames(int(c.seconds * 60 + 0.5f));
        EXPECT_NEAR(r->transform().localEulerAngles().z, c.expectedZ, 0.2f);
        // The rows share one engine, so the rotor is removed before the next one is made.
        Destroy(&r->gameObject());
    }
}

TEST_F(TweenTest, PauseAndStopOfARotation) {
    auto* r = MakeRotation(ActionRotation::RotationType::LOOP, {0, 90, 0}, 1.0f);
    Frames(30);
    r->PauseAction();
    const Vec3 paused = r->transform().localEulerAngles();
    Frames(30);
    EXPECT_EQ(r->transform().localEulerAngles(), paused);
    r->ResumeAction();
    Frames(10);
    EXPECT_NE(r->transform().localEulerAngles(), paused);
    r->StopAction();
    // Read after StopAction, so the test asks only that the angle stays put from then on, not
    // which angle stopping leaves.
    const Vec3 stopped = r->transform().localEulerAngles();
    Frames(10);
    EXPECT_EQ(r->transform().localEulerAngles(), stopped);
}

TEST_F(TweenTest, ScaleLoopSwellsAndShrinksBack) {
    GameObject* obj = CreateObject("pulse");
    obj->transform().SetLocalScale({2, 5, 5});  // only x is the base
    obj->AddComponent<ActionScaleLoop>();
    // All three axes follow x: y and z leave their 5 and go to 2.3 after 60 frames, then to 2.0
    // after 120.
    Frames(60);
    ExpectNear(obj->transform().localScale(), Vec3(2.3f), 0.01f);
    Frames(60);
    ExpectNear(obj->transform().localScale(), Vec3(2.0f), 0.01f);
}

TEST_F(TweenTest, ColorLoopSweepsBackAndForthOnAnImageOrARenderer) {
    GameObject* ui = CreateObject("badge");
    auto* image = ui->AddComponent<ui::Image>();
    auto* onImage = ui->AddComponent<ActionColorLoop>();
    GameObject* solid = CreateObject("beacon");
    auto* renderer = solid->AddComponent<MeshRenderer>();
    auto* onRenderer = solid->AddComponent<ActionColorLoop>();
    for (auto* loop : {onImage, onRenderer}) {
        loop->colorFrom = Color(0, 0, 0, 1);
        loop->colorTo = Color(1, 0.5f, 0, 1);
        loop->time = 1.0f;
    }
    // Switches this loop from the Image to the MeshRenderer, before the first frame runs.
    onRenderer->isImage = false;
    struct Step {
        int frames;
        float red;
    } steps[] = {{30, 0.5f}, {30, 1.0f}, {15, 0.75f}, {45, 0.0f}};
    // Frames add up over the steps to 30, 60, 75 and 120: up to full red in one second and back in
    // the next. One frame changes red by about 0.017, so the tolerance allows a slip of one.
    for (const auto& s : steps) {
        Frames(s.frames);
        SCOPED_TRACE(engine.time().time);
        EXPECT_NEAR(image->color.r, s.red, 0.02f);
        EXPECT_NEAR(image->color.g, s.red * 0.5f, 0.01f);
        EXPECT_NEAR(renderer->EffectiveColor().r, s.red, 0.02f);
    }
}

TEST_F(TweenTest, ShakeOfOneStepDoesNotMove) {
    auto* shake = Make<ActionShake>({1, 2, 3});
    shake->shakeNumber = 1;
    shake->StartAction();
    EXPECT_EQ(shake->transform().localPosition(), Vec3(1, 2, 3));
    // Checked before a frame has run: N steps show N - 1 offsets, so with N = 1 the shake is over
    // inside StartAction.
    EXPECT_FALSE(shake->isShaking());
    Frames(10);
    EXPECT_EQ(shake->transform().localPosition(), Vec3(1, 2, 3));
}

TEST_F(TweenTest, ShakeShowsNMinusOneOffsetsThenReturnsAndIgnoresRestarts) {
    const Vec3 origin{1, 2, 3};
    auto* shake = Make<ActionShake>(origin);
    Frames(1);
    shake->StartAction();
    std::set<std::tuple<float, float, float>> offsets;
    // The set keeps distinct positions, so an offset held for several frames counts once, and
    // frames at the origin are left out.
    auto note = [&] {
        const Vec3 p = shake->transform().localPosition();
        if (p != origin) {
            EXPECT_LE(std::abs(p.x - origin.x), 0.02f);
            EXPECT_LE(std::abs(p.y - origin.y), 0.02f);
            EXPECT_EQ(p.z, origin.z);
            offsets.insert({p.x, p.y, p.z});
        }
    };
    note();
    EXPECT_EQ(offsets.size(), 1u) << "the first step is at once";
    Frames(1);
    note();
    // The object may be displaced at this moment. A restart that took the current position as its
    // origin would return to the wrong place at the end.
    shake->StartAction();  // ignored: the origin must stay the first one
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        note();
    }
    EXPECT_EQ(offsets.size(), 3u);
    EXPECT_EQ(shake->transform().localPosition(), origin);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_LT(engine.time().time, 1.0) << "the whole shake took a fraction of a second";
}

TEST_F(TweenTest, PausedGameStopsGameTimeActionsButNotARealTimeRotation) {
    auto* move = Make<ActionMove>();
    move->StartMove(1.0f, {10, 0, 0}, false);
    auto* bezier = Make<ActionBezier>();
    bezier->StartBezier2Move(1.0f, {0, 0, 0}, {0, 5, 0}, {5, 5, 0}, false);
    auto* jump = Make<ActionJump>();
    jump->StartJump({0, 0, 0}, {0, 0, 10}, 1.0f, {}, 2.0f);
    auto* shake = Make<ActionShake>();
    // Long enough for the shake to be still under way when time stops and when isShaking is
    // checked at the end.
    shake->shakeNumber = 20;
    auto* gameRot = MakeRotation(ActionRotation::RotationType::LOOP, {0, 0, 90}, 1.0f, true);
    auto* realRot = MakeRotation(ActionRotation::RotationType::LOOP, {0, 0, 90}, 1.0f, false);
    GameObject* pulse = CreateObject("pulse");
    pulse->AddComponent<ActionScaleLoop>();
    auto* image = pulse->AddComponent<ui::Image>();
    auto* colorLoop = pulse->AddComponent<ActionColorLoop>();
    colorLoop->colorFrom = Color(0, 0, 0, 1);
    Frames(12);
    shake->StartAction();
    Frames(1);

    Time::SetTimeScale(0);
    std::vector<Transform*> still = {&move->transform(),    &bezier->transform(),
                                     &jump->transform(),    &shake->transform(),
                                     &gameRot->transform(), &pulse->transform()};
    std::vector<Mat4> before;
    // The whole local matrix is compared, so one exact check covers position, rotation and scale
    // for all six objects. The image colour is not part of it and gets its own check.
    for (auto* t : still) before.push_back(t->localMatrix());
    const float realBefore = realRot->transform().localEulerAngles().z;
    Frames(30);
    for (size_t i = 0; i < still.size(); ++i) {
        EXPECT_EQ(still[i]->localMatrix(), before[i]) << still[i]->gameObject().name() << " " << i;
    }
    // 30 frames of real time are half a second, so 45 degrees at 90 a second. The angle was about
    // 19.5 before, so the sum does not wrap past 360.
    EXPECT_NEAR(realRot->transform().localEulerAngles().z, realBefore + 45.0f, 0.5f);
    EXPECT_NEAR(image->color.r, 13.0f / 60, 0.005f) << "13 frames into the sweep, and no further";
    EXPECT_TRUE(shake->isShaking());
    // The time scale is set through a static call and not on this engine, so it is put back for
    // the tests that follow. The EXPECT checks above do not leave the function, so a failure there
    // still gets here.
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace rg::game
