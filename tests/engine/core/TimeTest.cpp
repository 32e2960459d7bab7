/*
 * Ticks the engine with chosen frame lengths and compares the clocks in Time with the number of
 * hooks a Recorder logged. Game time follows the time scale and drives the fixed steps, while
 * unscaled time follows the real frame length.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

namespace rg::test {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Time, FixedStepsFollowGameTime) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    CreateObject("a")->AddComponent<Recorder>(log, "a");
    for (int i = 0; i < 60; ++i) engine.Tick(kFrame);  // one second
    // One second of game time holds 1 / 0.02 = 50 fixed steps, against 60 frames.
    EXPECT_EQ(Count(log, "a.FixedUpdate"), 50);
    EXPECT_EQ(Count(log, "a.Update"), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    EXPECT_EQ(Time::frameCount(), 60);
}

TEST(Time, ScaleZeroStopsFixedStepsAndGameTimeButNotRealTime) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    CreateObject("a")->AddComponent<Recorder>(log, "a");
    engine.Tick(kFrame);
    Time::SetTimeScale(0);
    log.clear();
    const float before = Time::time();
    for (int i = 0; i < 30; ++i) engine.Tick(kFrame);
    EXPECT_EQ(Count(log, "a.FixedUpdate"), 0);
    EXPECT_EQ(Count(log, "a.Update"), 30);
    EXPECT_FLOAT_EQ(Time::time(), before);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_NEAR(Time::unscaledDeltaTime(), kFrame, 1e-6f);
    // One frame at normal scale and 30 at scale zero all count here.
    EXPECT_NEAR(Time::unscaledTime(), 31 * kFrame, 1e-4f);
}

TEST(Time, SlowMotionScalesGameTimeAndFixedSteps) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    CreateObject("a")->AddComponent<Recorder>(log, "a");
    Time::SetTimeScale(0.2f);
    for (int i = 0; i < 60; ++i) engine.Tick(kFrame);
    EXPECT_NEAR(Time::time(), 0.2f, 1e-4f);
    // 60 frames at scale 0.2 make 0.2 s of game time, and 0.2 / 0.02 = 10 steps.
    EXPECT_EQ(Count(log, "a.FixedUpdate"), 10);
}

// Reads deltaTime inside a fixed step.
class FixedReader : public Component {
  public:
    float seen = -1;
    void FixedUpdate() override { seen = Time::deltaTime(); }
};

TEST(Time, DeltaTimeReadsTheFixedStepInsideFixedUpdate) {
    Engine engine;
    auto* r = CreateObject("a")->AddComponent<FixedReader>();
    // A frame of about 0.0167 s is shorter than the 0.02 s step, so it takes several to be sure of
    // one; seen stays -1 if none runs.
    for (int i = 0; i < 3; ++i) engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(r->seen, 0.02f);
    EXPECT_NEAR(Time::deltaTime(), kFrame, 1e-6f);
}

TEST(Time, LongFramesAreCutToTheMaximum) {
    Engine engine;
    engine.Tick(5.0f);
    // Only game time is cut, to a third of a second; unscaled time keeps the full 5 s.
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 5.0f, 1e-6f);
}

}  // namespace rg::test
