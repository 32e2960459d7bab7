/*
 * Checks calls that a component schedules on its own methods, named by member pointer. Each test
 * books calls on the fixture's Caller, steps the engine in frames of 1/60 s and reads two
 * counters, one per method, to see which call ran and how often. Pending state, cancelling,
 * pausing and the owner's destruction are checked the same way.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/EngineSteps.h"

namespace rg::test {

constexpr float kFrame = 1.0f / 60.0f;

class Caller : public Component {
  public:
    int fired = 0;
    int repeated = 0;
    void Fire() { ++fired; }
    void Repeat() { ++repeated; }
};

struct DelayedCallTest : ::testing::Test, rg::test::EngineSteps {
    Engine engine;
    Caller* c = CreateObject("c")->AddComponent<Caller>();
};

TEST_F(DelayedCallTest, FiresOnceAfterTheDelayAndIsPendingUntilThen) {
    c->CallLater(&Caller::Fire, 0.5f);
    EXPECT_TRUE(c->IsCallPending(&Caller::Fire));
    EXPECT_FALSE(c->IsCallPending(&Caller::Repeat));
    // 29 frames are 0.483 s, just short of the delay; the 30th reaches 0.5 s.
    Frames(29);
    EXPECT_EQ(c->fired, 0);
    Frames(1);
    EXPECT_EQ(c->fired, 1);
    EXPECT_FALSE(c->IsCallPending(&Caller::Fire));
    Frames(60);
    EXPECT_EQ(c->fired, 1);
}

TEST_F(DelayedCallTest, ZeroDelayRunsNextFrame) {
    Frames(1);
    c->CallLater(&Caller::Fire, 0);
    EXPECT_EQ(c->fired, 0);
    Frames(1);
    EXPECT_EQ(c->fired, 1);
}

TEST_F(DelayedCallTest, RepeatingKeepsItsRateUntilCancelled) {
    c->CallRepeating(&Caller::Repeat, 0.1f, 0.25f);
    Frames(60);  // fires at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(c->repeated, 4);
    // The fifth call would be due at 1.1 s, so one is still pending here for the cancel to remove.
    c->CancelCall(&Caller::Repeat);
    EXPECT_FALSE(c->IsCallPending(&Caller::Repeat));
    Frames(60);
    EXPECT_EQ(c->repeated, 4);
}

TEST_F(DelayedCallTest, CancelNamesOneMethodOrAll) {
    c->CallLater(&Caller::Fire, 0.1f);
    c->CallLater(&Caller::Repeat, 0.1f);
    c->CancelCall(&Caller::Fire);
    Frames(10);
    EXPECT_EQ(c->fired, 0);
    EXPECT_EQ(c->repeated, 1);
    c->CallLater(&Caller::Fire, 0.1f);
    c->CallLater(&Caller::Repeat, 0.1f);
    EXPECT_TRUE(c->IsAnyCallPending());
    c->CancelAllCalls();
    EXPECT_FALSE(c->IsAnyCallPending());
    Frames(10);
    EXPECT_EQ(c->fired, 0);
    EXPECT_EQ(c->repeated, 1);
}

TEST_F(DelayedCallTest, GameTimeCallsWaitWhilePaused) {
    c->CallLater(&Caller::Fire, 0.1f);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(c->fired, 0);
    EXPECT_TRUE(c->IsCallPending(&Caller::Fire));
    Time::SetTimeScale(1);
    // Six frames come to about 0.1 s, where rounding could fall either way; the seventh puts the
    // time clearly past the delay.
    Frames(7);
    EXPECT_EQ(c->fired, 1);
}

TEST_F(DelayedCallTest, DestroyedOwnerNeverFires) {
    int before = c->fired;
    c->CallLater(&Caller::Fire, 0.1f);
    Destroy(&c->gameObject());
    // The owner goes at the end of this frame, well before the call is due around frame 6. From
    // here on `c` dangles and must not be read.
    Frames(1);
    EXPECT_EQ(before, 0);
    // The owner is gone; reaching here without touching it is the check
    // (the sanitizer build catches a call into freed memory).
    Frames(20);
    EXPECT_EQ(engine.liveComponentCount(), 0u);
}

}  // namespace rg::test
