/*
 * Drives scene loading through three registered scenes: two that build Recorder objects and one
 * whose builder fails. LoadSceneNow takes effect within the call, while LoadScene waits for the
 * next Tick, so the tests tick the engine before looking at the result. What survives a load is
 * checked through Ref, and the order of hooks through the shared log.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

namespace rg::test {

constexpr float kFrame = 1.0f / 60.0f;

struct SceneTest : ::testing::Test {
    // Members are destroyed in reverse order of declaration, so this must stay above engine.
    CallLog log;  // outlives the engine, whose teardown still logs
    Engine engine;
    void SetUp() override {
        engine.scenes().Register(0, "main", [this](Scene&) {
            CreateObject("garage")->AddComponent<Recorder>(log, "garage");
            return true;
        });
        engine.scenes().Register(1, "battle", [this](Scene&) {
            auto* root = CreateObject("battle");
            root->AddComponent<Recorder>(log, "first");
            CreateObject("second")->AddComponent<Recorder>(log, "second");
            return true;
        });
        // Creates an object before reporting failure, so that a test can see the failed load
        // remove it.
        engine.scenes().Register(2, "broken", [](Scene&) {
            CreateObject("half-built");
            return false;
        });
    }
};

TEST_F(SceneTest, LoadKeepsPersistentObjectsAndDestroysTheRest) {
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    // Held as Ref because it is read again after the load, when a raw pointer to a destroyed
    // object would dangle.
    Ref<GameObject> keeper(CreateObject("keeper"));
    DontDestroyOnLoad(keeper.get());
    Ref<GameObject> garage(engine.FindObjectByName("garage"));
    ASSERT_TRUE(garage);
    engine.Tick(kFrame);

    engine.scenes().LoadScene("battle");
    EXPECT_TRUE(garage) << "the load happens at the start of the next frame";
    engine.Tick(kFrame);
    EXPECT_FALSE(garage);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(engine.scenes().activeSceneName(), "battle");
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(Count(log, "garage.OnDestroy"), 1);
}

TEST_F(SceneTest, EveryOnCreateOfTheSceneRunsBeforeAnyStart) {
    engine.scenes().LoadScene(1);
    engine.Tick(kFrame);
    EXPECT_LT(IndexOf(log, "first.OnCreate"), IndexOf(log, "second.OnCreate"));
    // The last OnCreate comes before the first Start, which shows that the scene is built whole
    // before its components start.
    EXPECT_LT(IndexOf(log, "second.OnCreate"), IndexOf(log, "first.Start"));
    EXPECT_EQ(Count(log, "second.Update"), 1);
}

TEST_F(SceneTest, BackgroundLoadReportsProgressThenCompletes) {
    engine.scenes().LoadSceneNow(0);
    auto op = engine.scenes().LoadSceneAsync("battle");
    EXPECT_FALSE(op->isDone);
    float last = op->progress;
    int frames = 0;
    // The limit of 10 frames ends the loop if the load never completes; progress may stand still
    // between frames but must not fall.
    while (!op->isDone && frames < 10) {
        engine.Tick(kFrame);
        EXPECT_GE(op->progress, last);
        last = op->progress;
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GT(frames, 1) << "a background load spans frames";
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "battle");
}

TEST_F(SceneTest, FailedLoadLeavesNothingHalfBuilt) {
    EXPECT_FALSE(engine.scenes().LoadSceneNow(2));
    EXPECT_EQ(engine.FindObjectByName("half-built"), nullptr);
    EXPECT_TRUE(engine.scenes().lastLoadFailed());
}

TEST_F(SceneTest, UnknownSceneIsIgnored) {
    engine.scenes().LoadSceneNow(0);
    engine.scenes().LoadScene("nowhere");
    // A frame has to pass, since a load asked for by LoadScene would only show after it.
    engine.Tick(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "main");
}

TEST_F(SceneTest, ChildOfPersistentObjectSurvivesWithIt) {
    engine.scenes().LoadSceneNow(0);
    auto* keeper = CreateObject("keeper");
    DontDestroyOnLoad(keeper);
    // The child is not marked persistent itself; it is kept because its parent is.
    Ref<GameObject> child(CreateObject("child", &keeper->transform()));
    engine.scenes().LoadScene(1);
    engine.Tick(kFrame);
    EXPECT_TRUE(child);
}

}  // namespace rg::test
