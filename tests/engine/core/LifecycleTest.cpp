#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

namespace rg::test {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Lifecycle, FirstFrameRunsCreateEnableStartFixedUpdateLateInOrder) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    CreateObject("a")->AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (CallLog{"a.OnCreate", "a.OnEnable"}));  // at AddComponent
    engine.Tick(0.02f);  // exactly one fixed step
    EXPECT_EQ(log, (CallLog{"a.OnCreate", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                            "a.LateUpdate"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto* a = CreateObject("a")->AddComponent<Recorder>(log, "a");
    engine.Tick(kFrame);
    bool spawned = false;
    a->onUpdate = [&] {
        if (!spawned) CreateObject("b")->AddComponent<Recorder>(log, "b");
        spawned = true;
    };
    log.clear();
    engine.Tick(kFrame);
    EXPECT_EQ(Count(log, "b.OnCreate"), 1);
    EXPECT_EQ(Count(log, "b.Start"), 0);
    EXPECT_EQ(Count(log, "b.Update"), 0);
    EXPECT_EQ(Count(log, "b.LateUpdate"), 0);
    log.clear();
    engine.Tick(kFrame);
    EXPECT_LT(IndexOf(log, "b.Start"), IndexOf(log, "b.Update"));
}

// A template instantiated in someone's Start starts within the same pass.
class SpawnsInStart : public Component {
public:
    explicit SpawnsInStart(CallLog& log) : log_(log) {}
    void Start() override { CreateObject("child")->AddComponent<Recorder>(log_, "child"); }
    CallLog& log_;
};

TEST(Lifecycle, ComponentCreatedDuringStartPassStartsInSamePass) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    CreateObject("spawner")->AddComponent<SpawnsInStart>(log);
    engine.Tick(kFrame);
    EXPECT_EQ(Count(log, "child.Start"), 1);
    EXPECT_EQ(Count(log, "child.Update"), 1);
}

TEST(Lifecycle, CreationBatchRunsEveryOnCreateBeforeAnyStartInOrder) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    engine.BeginCreationBatch();
    auto* root = CreateObject("root");
    root->AddComponent<Recorder>(log, "root");
    CreateObject("kid", &root->transform())->AddComponent<Recorder>(log, "kid");
    EXPECT_TRUE(log.empty());
    engine.EndCreationBatch();
    EXPECT_EQ(log, (CallLog{"root.OnCreate", "root.OnEnable", "kid.OnCreate", "kid.OnEnable"}));
}

TEST(Lifecycle, InactiveObjectWaitsForActivationAndStopsUpdating) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto* parent = CreateObject("parent");
    parent->SetActive(false);
    auto* child = CreateObject("child", &parent->transform());
    child->AddComponent<Recorder>(log, "c");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    engine.Tick(kFrame);
    EXPECT_TRUE(log.empty());

    parent->SetActive(true);
    EXPECT_EQ(log, (CallLog{"c.OnCreate", "c.OnEnable"}));
    engine.Tick(kFrame);
    EXPECT_EQ(Count(log, "c.Start"), 1);
    EXPECT_EQ(Count(log, "c.Update"), 1);

    parent->SetActive(false);
    EXPECT_EQ(log.back(), "c.OnDisable");
    log.clear();
    engine.Tick(kFrame);
    EXPECT_EQ(Count(log, "c.Update"), 0);
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesAndStartsWhenEnabled) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto* r = CreateObject("a")->AddComponent<Recorder>(log, "a");
    r->SetEnabled(false);
    engine.Tick(kFrame);
    EXPECT_EQ(Count(log, "a.Start"), 0);
    EXPECT_EQ(Count(log, "a.OnDisable"), 1);
    r->SetEnabled(true);
    engine.Tick(kFrame);
    EXPECT_EQ(Count(log, "a.OnEnable"), 2);
    EXPECT_EQ(Count(log, "a.Start"), 1);
    EXPECT_EQ(Count(log, "a.Update"), 1);
}

TEST(Lifecycle, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto* g = CreateObject("a");
    auto* r = g->AddComponent<Recorder>(log, "a");
    g->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), r);
    auto* root = CreateObject("root");
    auto* kid = CreateObject("kid", &root->transform());
    kid->SetActive(false);
    auto* kr = kid->AddComponent<Recorder>(log, "kid");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), kr);
}

TEST(Lifecycle, InstanceIdsAreUniqueAmongObjectsAndComponents) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto* a = CreateObject("a");
    auto* b = CreateObject("b");
    auto* c = a->AddComponent<Recorder>(log, "c");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_NE(a->GetInstanceID(), c->GetInstanceID());
    EXPECT_NE(b->GetInstanceID(), c->GetInstanceID());
}

}  // namespace rg::test
