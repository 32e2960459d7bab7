/*
 * Checks in which frame a coroutine resumes after each kind of wait, and what ends it early. Most
 * tests start a coroutine on the fixture's Script, step the engine and compare the frame numbers
 * the coroutine wrote down with the expected ones. Order within one frame is checked through a
 * shared list of strings instead, and destruction through a counter held outside the component,
 * since the component's own record goes with it.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineSteps.h"

namespace rg::test {

constexpr float kFrame = 1.0f / 60.0f;

// Runs a scripted coroutine and records the frame at which each step resumed.
class Script : public Component {
  public:
    std::vector<int> frames;
    bool flag = false;

    Coroutine GameTime(double s) {
        // Noted before the first wait, so this entry shows whether the body starts inside
        // StartCoroutine or only at the next tick.
        frames.push_back(Time::frameCount());
        co_await Wait::Seconds(s);
        frames.push_back(Time::frameCount());
    }
    Coroutine RealTime(double s) {
        co_await Wait::RealSeconds(s);
        frames.push_back(Time::frameCount());
    }
    Coroutine NextFrames() {
        co_await Wait::NextFrame();
        frames.push_back(Time::frameCount());
        co_await Wait::NextFrame();
        frames.push_back(Time::frameCount());
    }
    Coroutine UntilFlag() {
        co_await Wait::Until([this] { return flag; });
        frames.push_back(Time::frameCount());
    }
    // The coroutine keeps this reference while it is suspended, so the vector must outlive the
    // wait.
    Coroutine EndOfFrameThenMark(std::vector<std::string>& order) {
        co_await Wait::EndOfFrame();
        order.push_back("coroutine");
    }
    Coroutine Forever() {
        for (;;) {
            co_await Wait::NextFrame();
            frames.push_back(Time::frameCount());
        }
    }
};

class LateMarker : public Component {
  public:
    std::vector<std::string>* order = nullptr;
    // There is no null check: the test must set `order` before the next tick.
    void LateUpdate() override { order->push_back("late"); }
};

struct CoroutineTest : ::testing::Test, rg::test::EngineSteps {
    // Declared before `s`, because members initialise in this order and CreateObject needs a
    // running engine.
    Engine engine;
    Script* s = CreateObject("s")->AddComponent<Script>();
};

TEST_F(CoroutineTest, RunsSynchronouslyToItsFirstWait) {
    s->StartCoroutine(s->GameTime(1.0));
    ASSERT_EQ(s->frames.size(), 1u);
    EXPECT_EQ(s->frames[0], 0);
}

TEST_F(CoroutineTest, SecondsWaitsGameTimeAndPausesWithTimeScale) {
    s->StartCoroutine(s->GameTime(0.5));
    Frames(29);
    EXPECT_EQ(s->frames.size(), 1u);
    Time::SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(s->frames.size(), 1u);
    Time::SetTimeScale(1);
    Frames(1);
    ASSERT_EQ(s->frames.size(), 2u);
    // 29 running frames, 100 paused and 1 more make 130. Only 30 of them moved game time, and 30 /
    // 60 is the half second asked for; the frame count goes on while paused.
    EXPECT_EQ(s->frames[1], 130);
}

TEST_F(CoroutineTest, RealSecondsIgnoresTimeScale) {
    Time::SetTimeScale(0);
    s->StartCoroutine(s->RealTime(0.5));
    Frames(29);
    EXPECT_TRUE(s->frames.empty());
    Frames(1);
    EXPECT_EQ(s->frames, (std::vector<int>{30}));
}

TEST_F(CoroutineTest, NextFrameResumesOncePerFrame) {
    Frames(1);
    s->StartCoroutine(s->NextFrames());
    Frames(2);
    // Started after frame 1, it resumes in frames 2 and 3: one wait is used up per tick, and never
    // two in the same one.
    EXPECT_EQ(s->frames, (std::vector<int>{2, 3}));
}

TEST_F(CoroutineTest, UntilResumesInTheFrameTheConditionHolds) {
    s->StartCoroutine(s->UntilFlag());
    Frames(5);
    EXPECT_TRUE(s->frames.empty());
    s->flag = true;
    Frames(1);
    EXPECT_EQ(s->frames, (std::vector<int>{6}));
}

TEST_F(CoroutineTest, EndOfFrameResumesAfterLateUpdate) {
    std::vector<std::string> order;
    s->gameObject().AddComponent<LateMarker>()->order = &order;
    Frames(1);
    // Drops the "late" of the frame just run, so the list holds only the frame under test.
    order.clear();
    s->StartCoroutine(s->EndOfFrameThenMark(order));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "coroutine"}));
}

TEST_F(CoroutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    s->StartCoroutine(s->Forever());
    Frames(2);
    EXPECT_EQ(s->frames.size(), 2u);
    s->gameObject().SetActive(false);
    Frames(2);
    s->gameObject().SetActive(true);
    Frames(2);
    // Had the coroutine only been paused, the two frames after reactivation would have made this
    // 4.
    EXPECT_EQ(s->frames.size(), 2u) << "deactivation stops coroutines for good";
}

// Counts its coroutine's resumptions into a counter that outlives it.
class Ticker : public Component {
  public:
    int* ticks = nullptr;
    Coroutine Run() {
        for (;;) {
            co_await Wait::NextFrame();
            ++*ticks;
        }
    }
};

TEST_F(CoroutineTest, StopsWhenItsObjectIsDestroyed) {
    int ticks = 0;
    auto* t = CreateObject("t")->AddComponent<Ticker>();
    t->ticks = &ticks;
    t->StartCoroutine(t->Run());
    Frames(2);
    EXPECT_EQ(ticks, 2);
    Destroy(&t->gameObject());
    Frames(3);
    // Destroy takes effect at the end of the frame, so the third tick still resumes the coroutine;
    // the two ticks after it add nothing.
    EXPECT_EQ(ticks, 3) << "resumed once in the frame of the destroy, then never";
}

TEST_F(CoroutineTest, StopCoroutineStopsOnlyThatOne) {
    const CoroutineId a = s->StartCoroutine(s->Forever());
    auto* other = CreateObject("o")->AddComponent<Script>();
    other->StartCoroutine(other->Forever());
    s->StopCoroutine(a);
    Frames(2);
    // Forever records only after a wait, so a coroutine stopped before the first tick leaves no
    // entry.
    EXPECT_TRUE(s->frames.empty());
    EXPECT_EQ(other->frames.size(), 2u);
}

}  // namespace rg::test
