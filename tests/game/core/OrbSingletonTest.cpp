/*
 * Checks two ways of keeping a single service instance. Plain services are created on first use
 * under a lock and dropped together, newest first. Component services are found in the scene or
 * created on an object that survives scene loads, and Instance gives null once the service has
 * been destroyed. Instances are static state, so tests reset or drop them before they start, and
 * the component tests also need an engine with a loaded scene.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/events/OrbSingleton.h"
#include "game/core/events/OrbSingletonMono.h"
#include "game/core/events/Singletons.h"

namespace rg::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Atomic, because without a working lock several constructors would raise it at the same time.
std::atomic<int> plainConstructions{0};

class PlainService : public OrbSingleton<PlainService> {
  public:
    PlainService() {
        ++plainConstructions;
        // Widen the window in which racing threads could both construct.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

TEST(OrbSingleton, ConcurrentFirstReadsCreateOneInstance) {
    PlainService::ResetForTests();
    plainConstructions = 0;
    std::vector<std::thread> threads;
    // Sized up front, so a thread writes just its own slot and the vector needs no lock. The index
    // is captured by value because the loop goes on changing it.
    std::vector<PlainService*> seen(8, nullptr);
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &PlainService::Instance(); });
    }
    // Joining comes before the checks, since it makes the threads' writes visible to this one.
    for (auto& t : threads) t.join();
    EXPECT_EQ(plainConstructions.load(), 1);
    for (auto* p : seen) EXPECT_EQ(p, seen[0]);
    PlainService::ResetForTests();
}

int throwsLeft = 0;
class FragileService : public OrbSingleton<FragileService> {
  public:
    FragileService() {
        if (throwsLeft > 0) {
            --throwsLeft;
            throw std::runtime_error("not yet");
        }
    }
};

TEST(OrbSingleton, ThrowingConstructorLeavesNoInstanceAndReleasesTheLock) {
    FragileService::ResetForTests();
    // One failure: the first Instance call throws after lowering this to 0, so the next call
    // constructs normally.
    throwsLeft = 1;
    EXPECT_THROW(FragileService::Instance(), std::runtime_error);
    FragileService* second = &FragileService::Instance();  // would deadlock if the lock were held
    EXPECT_EQ(second, &FragileService::Instance());
    FragileService::ResetForTests();
}

// Kept at file scope because the destructors that write to it take no arguments.
std::vector<std::string> dropped;
class Lower : public OrbSingleton<Lower> {
  public:
    ~Lower() override { dropped.push_back("Lower"); }
};
// Reads the lower service on its way out, as a service that reports its
// last figures to another would.
class Upper : public OrbSingleton<Upper> {
  public:
    ~Upper() override {
        dropped.push_back("Upper");
        // Creates a new Lower if the earlier one has already been dropped, so a drop can itself
        // add a service that needs dropping.
        Lower::Instance();
    }
};

struct DropCase {
    const char* name;
    bool lowerFirst;  // made before the upper one
    std::vector<std::string> dropped;
};

class SingletonsDropAll : public ::testing::TestWithParam<DropCase> {};

TEST_P(SingletonsDropAll, DropsNewestFirstAndWhatADropMakesAgain) {
    // Removes services that other tests left behind. The log is emptied afterwards, since this
    // drop may itself write to it.
    Singletons::DropAll();
    dropped.clear();
    if (GetParam().lowerFirst) Lower::Instance();
    Upper::Instance();
    if (!GetParam().lowerFirst) Lower::Instance();
    Singletons::DropAll();
    EXPECT_EQ(dropped, GetParam().dropped);
    dropped.clear();
    Singletons::DropAll();
    EXPECT_TRUE(dropped.empty()) << "nothing is left to drop";
}

// In the first row Upper is the newer one, so it goes first and reads a Lower that is still alive;
// nothing is made again and two entries result.
INSTANTIATE_TEST_SUITE_P(
    Orders, SingletonsDropAll,
    ::testing::Values(DropCase{"LowerMadeFirst", true, {"Upper", "Lower"}},
                      // The upper one's drop makes the lower one again, which
                      // is dropped in turn.
                      DropCase{"UpperMadeFirst", false, {"Lower", "Upper", "Lower"}}),
    [](const auto& info) { return std::string(info.param.name); });

class MonoService : public OrbSingletonMono<MonoService> {
  public:
    // Counts the calls, so a test can show that Instance leaves Initial to its callers.
    int initialCalls = 0;
    void Initial() override { ++initialCalls; }
};

struct OrbSingletonMonoTest : ::testing::Test {
    // Also clears the memory of an earlier service having been destroyed, which would otherwise
    // make Instance return null in the next test.
    void SetUp() override { MonoService::ResetForTests(); }
    void TearDown() override { MonoService::ResetForTests(); }
    Engine engine;
    // Asks the engine and not Instance, which could create a service and so change the count.
    int CountServices() { return int(engine.FindObjectsOfType<MonoService>(true).size()); }
};

TEST_F(OrbSingletonMonoTest, AdoptsTheComponentAlreadyInTheScene) {
    // The builder runs during the load, so the component is in place before Instance is first
    // asked.
    engine.scenes().Register(0, "main", [](Scene&) {
        CreateObject("authored audio")->AddComponent<MonoService>();
        return true;
    });
    engine.scenes().Register(1, "battle", nullptr);
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    MonoService* found = MonoService::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().name(), "authored audio");
    EXPECT_EQ(CountServices(), 1);
    EXPECT_EQ(found->initialCalls, 0) << "Instance never calls Initial";
    EXPECT_EQ(MonoService::Instance(), found);

    // Adopted unchanged: not made persistent, so it goes with its scene and
    // the service is over.
    engine.scenes().LoadScene(1);
    // The requested load happens in this tick and destroys the old scene's objects, the adopted
    // service among them.
    engine.Tick(kFrame);
    EXPECT_EQ(MonoService::Instance(), nullptr);
    EXPECT_EQ(CountServices(), 0);
}

TEST_F(OrbSingletonMonoTest, CreatesOnePersistentObjectNamedAfterTheType) {
    engine.scenes().Register(0, "main", nullptr);
    engine.scenes().Register(1, "battle", nullptr);
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    MonoService* created = MonoService::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(MonoService::Instance(), created);
    EXPECT_EQ(CountServices(), 1);
    EXPECT_EQ(created->gameObject().name(), "MonoService");

    engine.scenes().LoadScene(1);
    // The same scene change as in the adoption test, but here the object was made by Instance and
    // is persistent, so the pointer stays valid.
    engine.Tick(kFrame);
    EXPECT_EQ(MonoService::Instance(), created) << "survives the scene load";
    EXPECT_EQ(CountServices(), 1);
}

TEST_F(OrbSingletonMonoTest, NothingAfterTheServiceIsDestroyed) {
    engine.scenes().Register(0, "main", nullptr);
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    MonoService* created = MonoService::Instance();
    ASSERT_NE(created, nullptr);
    Destroy(&created->gameObject());
    // Destroy is deferred, so the service is gone after this tick. From then on Instance gives
    // null instead of making a replacement.
    engine.Tick(kFrame);
    EXPECT_EQ(MonoService::Instance(), nullptr);
    EXPECT_EQ(MonoService::Instance(), nullptr) << "no new one is created";
    EXPECT_EQ(CountServices(), 0);
}

TEST_F(OrbSingletonMonoTest, ADuplicateDyingWithItsSceneLeavesTheServiceRunning) {
    engine.scenes().Register(0, "main", nullptr);
    engine.scenes().Register(1, "battle", [](Scene&) {
        // Puts a second component of the type into the scene while the first service is still
        // running.
        CreateObject("stray copy")->AddComponent<MonoService>();
        return true;
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    // Created in scene 0 and persistent, so it is alive beside the stray copy once scene 1 loads.
    MonoService* service = MonoService::Instance();
    engine.scenes().LoadScene(1);
    engine.Tick(kFrame);
    engine.scenes().LoadScene(0);
    // Takes the stray copy away with scene 1. Its destruction must not mark the service as over,
    // as the destruction of the real one does in the test before.
    engine.Tick(kFrame);
    EXPECT_EQ(MonoService::Instance(), service);
}

}  // namespace
}  // namespace rg::game
