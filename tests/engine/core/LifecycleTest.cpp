#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

namespace rg::test {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Lifecycle, FirstFrameRunsCreateEnableStartFixedUpdateLateInOrder) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    CreateObject("a")->AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (CallLog{"a.OnCreate", "a.OnEnable"}));  // at AddComponent
    engine.Tick(0.02f);                                     // exactly one fixed step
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

// A component that overrides no frame hook: the passes drop it.
class Quiet : public Component {};

// The frame hooks called in a frame, in order.
CallLog FrameHooks(const CallLog& log) {
    CallLog out;
    for (const std::string& e : log) {
        if (e.ends_with(".FixedUpdate") || e.ends_with(".Update") || e.ends_with(".LateUpdate"))
            out.push_back(e);
    }
    return out;
}

TEST(Lifecycle, FramePassesKeepCreationOrderAsComponentsComeAndGo) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto* a = CreateObject("a")->AddComponent<Recorder>(log, "a");
    CreateObject("quiet")->AddComponent<Quiet>();
    GameObject* b = CreateObject("b");
    b->AddComponent<Recorder>(log, "b");
    auto* c = CreateObject("c")->AddComponent<Recorder>(log, "c");
    c->SetEnabled(false);
    CreateObject("quiet")->AddComponent<Quiet>();
    CreateObject("e")->AddComponent<Recorder>(log, "e");
    engine.Tick(0.02f);  // one fixed step a frame from here on
    EXPECT_EQ(FrameHooks(log),
              (CallLog{"a.FixedUpdate", "b.FixedUpdate", "e.FixedUpdate", "a.Update", "b.Update",
                       "e.Update", "a.LateUpdate", "b.LateUpdate", "e.LateUpdate"}));

    // a frees b at once, in the middle of the Update pass (b's fixed step
    // came before); c comes back.
    a->onUpdate = [&] {
        if (b) engine.DestroyImmediate(std::exchange(b, nullptr));
    };
    c->SetEnabled(true);
    log.clear();
    engine.Tick(0.02f);
    EXPECT_EQ(FrameHooks(log), (CallLog{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate",
                                        "e.FixedUpdate", "a.Update", "c.Update", "e.Update",
                                        "a.LateUpdate", "c.LateUpdate", "e.LateUpdate"}));

    // One made after the gaps have closed comes last.
    CreateObject("d")->AddComponent<Recorder>(log, "d");
    engine.Tick(0.02f);
    log.clear();
    engine.Tick(0.02f);
    EXPECT_EQ(FrameHooks(log),
              (CallLog{"a.FixedUpdate", "c.FixedUpdate", "e.FixedUpdate", "d.FixedUpdate",
                       "a.Update", "c.Update", "e.Update", "d.Update", "a.LateUpdate",
                       "c.LateUpdate", "e.LateUpdate", "d.LateUpdate"}));
}

TEST(Lifecycle, ObjectsStartedLateTakeTheirPlaceInCreationOrder) {
    // Pooled objects made hidden and shown later, in another order than
    // they were made, update among the others as if they had always run.
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject* x = CreateObject("x");
    x->SetActive(false);
    x->AddComponent<Recorder>(log, "x");
    CreateObject("a")->AddComponent<Recorder>(log, "a");
    GameObject* y = CreateObject("y");
    y->SetActive(false);
    y->AddComponent<Recorder>(log, "y");
    GameObject* z = CreateObject("z");
    z->SetActive(false);
    z->AddComponent<Recorder>(log, "z");
    CreateObject("b")->AddComponent<Recorder>(log, "b");
    engine.Tick(0.02f);
    z->SetActive(true);
    x->SetActive(true);
    log.clear();
    engine.Tick(0.02f);
    EXPECT_EQ(FrameHooks(log),
              (CallLog{"x.FixedUpdate", "a.FixedUpdate", "z.FixedUpdate", "b.FixedUpdate",
                       "x.Update", "a.Update", "z.Update", "b.Update", "x.LateUpdate",
                       "a.LateUpdate", "z.LateUpdate", "b.LateUpdate"}));
    y->SetActive(true);
    log.clear();
    engine.Tick(0.02f);
    EXPECT_EQ(
        FrameHooks(log),
        (CallLog{"x.FixedUpdate", "a.FixedUpdate", "y.FixedUpdate", "z.FixedUpdate",
                 "b.FixedUpdate", "x.Update", "a.Update", "y.Update", "z.Update", "b.Update",
                 "x.LateUpdate", "a.LateUpdate", "y.LateUpdate", "z.LateUpdate", "b.LateUpdate"}));
}

// Marks its Update idle each time it runs, until woken.
class Dozer : public Recorder {
  public:
    using Recorder::Recorder;
    void Update() override {
        Recorder::Update();
        SetUpdateIdle(true);
    }
    void Wake() { SetUpdateIdle(false); }
};

TEST(Lifecycle, AnIdleUpdateIsPassedOverInItsPlaceUntilWoken) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto* a = CreateObject("a")->AddComponent<Recorder>(log, "a");
    auto* d = CreateObject("d")->AddComponent<Dozer>(log, "d");
    auto* b = CreateObject("b")->AddComponent<Recorder>(log, "b");
    engine.Tick(0.02f);  // d updates once, then dozes
    log.clear();
    engine.Tick(0.02f);
    const CallLog dozing{"a.FixedUpdate", "d.FixedUpdate", "b.FixedUpdate", "a.Update",
                         "b.Update",      "a.LateUpdate",  "d.LateUpdate",  "b.LateUpdate"};
    EXPECT_EQ(FrameHooks(log), dozing);

    // Woken by a hook before its turn: it runs in that pass, in its place.
    bool wake = true;
    a->onUpdate = [&] {
        if (std::exchange(wake, false)) d->Wake();
    };
    log.clear();
    engine.Tick(0.02f);
    EXPECT_EQ(FrameHooks(log),
              (CallLog{"a.FixedUpdate", "d.FixedUpdate", "b.FixedUpdate", "a.Update", "d.Update",
                       "b.Update", "a.LateUpdate", "d.LateUpdate", "b.LateUpdate"}));

    // Woken after its turn: it waits for the next pass.
    a->onUpdate = nullptr;
    wake = true;
    b->onUpdate = [&] {
        if (std::exchange(wake, false)) d->Wake();
    };
    log.clear();
    engine.Tick(0.02f);
    EXPECT_EQ(FrameHooks(log), dozing);
    log.clear();
    engine.Tick(0.02f);
    EXPECT_EQ(Count(log, "d.Update"), 1);
    log.clear();
    engine.Tick(0.02f);
    EXPECT_EQ(FrameHooks(log), dozing);
}

// Frees another object from its Start.
class FreesInStart : public Component {
  public:
    explicit FreesInStart(GameObject* victim) : victim_(victim) {}
    void Start() override { Engine::Current().DestroyImmediate(victim_.get()); }
    Ref<GameObject> victim_;
};

TEST(Lifecycle, AComponentFreedInThePassThatStartedItRunsNoFrameHook) {
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject* victim = CreateObject("victim");
    victim->AddComponent<Recorder>(log, "victim");
    CreateObject("killer")->AddComponent<FreesInStart>(victim);
    CreateObject("b")->AddComponent<Recorder>(log, "b");
    engine.Tick(0.02f);
    EXPECT_EQ(Count(log, "victim.Start"), 1);
    EXPECT_EQ(Count(log, "victim.OnDestroy"), 1);
    EXPECT_EQ(FrameHooks(log), (CallLog{"b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

TEST(Lifecycle, CreationOrderHoldsWhileACrowdComesAndGoes) {
    // Objects freed a few at a time (in a pass and between frames, some
    // destroyed twice) and pooled ones shown late, over many frames: the
    // frame passes, the object list and the lookups keep creation order.
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    struct Entry {
        std::string name;
        GameObject* obj;
    };
    std::vector<Entry> live;  // creation order
    std::vector<GameObject*> pooled;
    for (int i = 0; i < 48; ++i) {
        std::string name = "o";
        name += std::to_string(i);
        GameObject* g = CreateObject(name);
        if (i % 3 == 2) {
            g->SetActive(false);
            pooled.push_back(g);
        }
        g->AddComponent<Recorder>(log, name);
        live.push_back({name, g});
    }
    GameObject* freeInPass = nullptr;
    live.front().obj->GetComponent<Recorder>()->onUpdate = [&] {
        if (freeInPass) engine.DestroyImmediate(std::exchange(freeInPass, nullptr));
    };
    const auto expectCreationOrder = [&](int frame) {
        CallLog updates;
        std::vector<GameObject*> objects;
        for (const Entry& e : live) {
            if (!e.obj->activeSelf()) continue;
            updates.push_back(e.name);
            updates.back() += ".Update";
            objects.push_back(e.obj);
        }
        CallLog seen;
        for (const std::string& hook : FrameHooks(log)) {
            if (hook.ends_with(".Update")) seen.push_back(hook);
        }
        EXPECT_EQ(seen, updates) << "frame " << frame;
        EXPECT_EQ(engine.AllObjects(), objects) << "frame " << frame;
        EXPECT_EQ(engine.activeScene().objectCount(), live.size()) << "frame " << frame;
        EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), live.size());
    };
    engine.Tick(kFrame);
    for (int frame = 0; live.size() > 4; ++frame) {
        // Free one object at the end of the frame (asked twice), one in the
        // middle of the Update pass, and show the newest pooled one.
        const size_t deferred = 1 + size_t(frame * 7) % (live.size() - 1);
        GameObject* doomed = live[deferred].obj;
        Destroy(doomed);
        Destroy(doomed);
        live.erase(live.begin() + ptrdiff_t(deferred));
        const size_t inPass = 1 + size_t(frame * 5) % (live.size() - 1);
        freeInPass = live[inPass].obj;
        live.erase(live.begin() + ptrdiff_t(inPass));
        std::erase(pooled, doomed);
        std::erase(pooled, freeInPass);
        if (!pooled.empty()) {
            pooled.back()->SetActive(true);
            pooled.pop_back();
        }
        engine.Tick(kFrame);
        log.clear();
        engine.Tick(kFrame);
        expectCreationOrder(frame);
    }
    // One made now comes after every survivor.
    GameObject* late = CreateObject("late");
    late->AddComponent<Recorder>(log, "late");
    live.push_back({"late", late});
    engine.Tick(kFrame);
    log.clear();
    engine.Tick(kFrame);
    expectCreationOrder(-1);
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
