/*
 * Checks when Destroy takes effect and what it takes along. Tests hold their targets through Ref,
 * which turns false once the target is gone, where a raw pointer would dangle. A Recorder writes
 * its callbacks into a CallLog, so the order and number of calls can be checked after the tick
 * that carries out the destroy.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

namespace rg::test {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Destroy, IsDeferredToTheEndOfTheFrame) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto* a = CreateObject("a");
    a->AddComponent<Recorder>(log, "a");
    auto* killer = CreateObject("killer")->AddComponent<Recorder>(log, "k");
    Ref<GameObject> ref(a);
    engine.Tick(kFrame);
    // Set after the first tick, so `a` first lives through a normal frame. Only one more tick may
    // follow: the callback runs on each update and would then pass a dangling `a` to Destroy.
    killer->onUpdate = [&] {
        Destroy(a);
        EXPECT_TRUE(ref);  // still there for the rest of the frame
        EXPECT_TRUE(a->isDestroyPending());
    };
    log.clear();
    engine.Tick(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsDestroyed());
    // `a` still gets its LateUpdate in the frame that destroys it, which shows that the teardown
    // comes after the updates.
    EXPECT_LT(IndexOf(log, "a.LateUpdate"), IndexOf(log, "a.OnDisable"));
    EXPECT_LT(IndexOf(log, "a.OnDisable"), IndexOf(log, "a.OnDestroy"));
}

TEST(Destroy, TakesChildrenAndTheirRefs) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto* parent = CreateObject("parent");
    auto* child = CreateObject("child", &parent->transform());
    Ref<Recorder> childComp(child->AddComponent<Recorder>(log, "child"));
    Ref<Transform> childTransform(&child->transform());
    Destroy(parent);
    engine.Tick(kFrame);
    EXPECT_FALSE(childComp);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(Count(log, "child.OnDestroy"), 1);
    EXPECT_EQ(engine.activeScene().objectCount(), 0u);
}

TEST(Destroy, DelayCountsGameTime) {
    Engine engine;
    Ref<GameObject> ref(CreateObject("a"));
    Destroy(ref.get(), 0.5f);
    for (int i = 0; i < 29; ++i) engine.Tick(kFrame);  // 0.483 s
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    for (int i = 0; i < 120; ++i) engine.Tick(kFrame);
    EXPECT_TRUE(ref) << "paused game time must not run the delay out";
    Time::SetTimeScale(1);
    // The 29 frames before the pause and this one make 30, or 0.5 s of game time; the 120 paused
    // frames count for nothing.
    engine.Tick(kFrame);
    EXPECT_FALSE(ref);
}

TEST(Destroy, ComponentAloneLeavesTheObject) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto* g = CreateObject("a");
    Ref<Recorder> r(g->AddComponent<Recorder>(log, "a"));
    Destroy(r.get());
    engine.Tick(kFrame);
    EXPECT_FALSE(r);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Count(log, "a.OnDestroy"), 1);
    // The object itself is still alive here, so its transform is not part of this count.
    EXPECT_EQ(engine.liveComponentCount(), 0u);
}

// Destroying something from OnDestroy still takes it down in the same frame.
class DestroysOtherOnDestroy : public Component {
  public:
    GameObject* other = nullptr;
    void OnDestroy() override { Destroy(other); }
};

TEST(Destroy, OnDestroyCanDestroyMore) {
    Engine engine;
    auto* a = CreateObject("a");
    Ref<GameObject> b(CreateObject("b"));
    a->AddComponent<DestroysOtherOnDestroy>()->other = b.get();
    Destroy(a);
    // A single tick is the point: `b` is handed to Destroy while `a` is being torn down, so the
    // pass must also take what is added while it runs. Left to the next frame, `b` would still be
    // alive below.
    engine.Tick(kFrame);
    EXPECT_FALSE(b);
}

}  // namespace rg::test
