/*
 * Checks a trace that writes posted events to a file as one JSON object per line. The fixture
 * resets the game state, loads a bare scene and picks a file path. Tests open the trace, post
 * through the bus, then read the lines back and compare messages, payloads, times and listener
 * counts. Lines have to be on disk before they are read, so the tests close the trace first,
 * except the flush test, which relies on a frame tick to write them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/trace/MessageTrace.h"
#include "game/services/GameState.h"

namespace rg::game {
namespace {

using json = nlohmann::ordered_json;

// A line that is cut off makes json::parse throw and fails the test, while a file that cannot be
// opened gives an empty vector, so callers check the size before they index.
std::vector<json> ReadLines(const std::string& path) {
    std::vector<json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) out.push_back(json::parse(line));
    return out;
}

struct MessageTraceTest : ::testing::Test {
    Engine engine;
    // The comma expression resets the game state before the reference is taken. The engine is
    // declared above and so already exists when the reset runs.
    OrbEvents& bus = (ResetGameState(), OrbEvents::Instance());
    // Process id and test name keep parallel runs from writing to the same file.
    std::string path =
        (std::filesystem::temp_directory_path() /
         ("trace_" + std::to_string(::getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl"))
            .string();
    void SetUp() override {
        engine.scenes().Register(0, "main", nullptr);
        engine.scenes().LoadSceneNow(0);
    }
    void TearDown() override {
        std::filesystem::remove(path);
        ResetGameState();
    }
};

// Stays unknown to the JSON writer until the payload test registers it, which lets that test see
// both outcomes for one pointer.
class SomeBattleThing : public Component {};

TEST_F(MessageTraceTest, PayloadsAreWrittenAsJson) {
    GameObject* muzzle = CreateObject("Muzzle");
    GameObject* wall = CreateObject("Wall");
    auto* thing = CreateObject("LastBullet")->AddComponent<SomeBattleThing>();
    DecalInfo decal;
    decal.normalDir = {0, 1, 0};
    decal.position = {1, 2, 3};
    decal.parentTran = &wall->transform();

    // The json alias is the ordered variant, so comparing objects also compares the order of their
    // keys. An empty payload is expected as JSON null.
    struct Case {
        const char* msg;
        std::any payload;
        json expected;
    } cases[] = {
        {GameConfig::M_GUN_SHOT, {}, nullptr},
        {GameConfig::M_UPDATE_BULLET_DAMAGE, 25, 25},
        {GameConfig::M_UPDATE_HUANDAN_TIME, 1.5f, 1.5},
        {GameConfig::M_UI_GAME_OVER, true, true},
        {GameConfig::M_OPERATION_ROTATION, Vec2(3, -4), json::array({3.0, -4.0})},
        {GameConfig::M_BULLET_CAR, BulletCarDamage{42, 7}, json{{"carIdKey", 42}, {"damage", 7}}},
        {GameConfig::M_ENEMY_COINS, CoinsTip({1, 2, 3}, 15),
         json{{"pos", json::array({1.0, 2.0, 3.0})}, {"number", 15}}},
        {GameConfig::M_ADD_MISSLE, MissleInfo{2, {0, 5, 0}},
         json{{"id", 2}, {"pos", json::array({0.0, 5.0, 0.0})}}},
        {GameConfig::M_UPDATE_BULLET_INIT_TRAN, &muzzle->transform(),
         json{{"name", "Muzzle"}, {"id", muzzle->GetInstanceID()}}},
        {ForeignMessages::M_ADD_DECAL, decal,
         json{{"listRenderers", json::array()},
              {"normalDir", json::array({0.0, 1.0, 0.0})},
              {"position", json::array({1.0, 2.0, 3.0})},
              {"parentTran", json{{"name", "Wall"}, {"id", wall->GetInstanceID()}}}}},
        {GameConfig::M_CAMERA_FOLLOW_BULLET, thing,
         json{{"type", "rg::game::(anonymous namespace)::SomeBattleThing*"}}},
    };

    MessageTrace trace;
    ASSERT_TRUE(trace.Open(path));
    for (const auto& c : cases) bus.PostEvent(c.msg, c.payload);
    // Until this call a pointer to the type is written as its type name alone, as the last table
    // row expects. Registering after the loop lets the same pointer be posted again and come out
    // as name and id.
    PayloadJson::RegisterObjectRef<SomeBattleThing>();
    bus.PostEvent(GameConfig::M_CAMERA_FOLLOW_BULLET, thing);
    trace.Close();

    const auto lines = ReadLines(path);
    // One line per table row plus the repeat after registration. An assert, because the loop below
    // indexes into lines.
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(lines[i]["msg"], cases[i].msg);
        EXPECT_EQ(lines[i]["payload"], cases[i].expected) << cases[i].msg;
    }
    EXPECT_EQ(lines.back()["payload"],
              (json{{"name", "LastBullet"}, {"id", thing->GetInstanceID()}}));
}

TEST_F(MessageTraceTest, LinesCarryFrameTimesAndLiveListenersInPostingOrder) {
    std::vector<Ref<GameObject>> owners;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = CreateObject("listener");
        owners.emplace_back(o);
        bus.AddAction(GameConfig::M_UI_GAME_OVER, PelAction::Bind(o, [] {}));
    }
    bus.AddAction(GameConfig::M_UI_GAME_OVER,
                  PelAction::Free([&] { bus.PostEvent(GameConfig::M_UI_SHOW_GAME_OVER); }));
    // Carried out during the ticks below. Two of the three owners remain, and with the free
    // handler that makes the 3 listeners expected later.
    Destroy(owners[1].get());
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);
    // 30 frames at full speed give 0.5 s and 30 at half speed give 0.25 s, so time is 0.75, while
    // realtime is 60 / 60 = 1.0.
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);

    MessageTrace trace;
    ASSERT_TRUE(trace.Open(path));
    // The free handler posts another event from inside this one, so this call accounts for two of
    // the three lines.
    bus.PostEvent(GameConfig::M_UI_GAME_OVER, false);
    bus.PostEvent("M_NOT_REGISTERED");
    trace.Close();
    bus.PostEvent(GameConfig::M_UI_GAME_OVER, false);  // after close: not traced

    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 3u);
    const json& first = lines[0];
    std::vector<std::string> keys;
    for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "realtime", "msg", "payload",
                                              "listeners"}));
    EXPECT_EQ(first["frame"], 60);
    EXPECT_NEAR(first["time"].get<double>(), 0.75, 1e-3);
    EXPECT_NEAR(first["realtime"].get<double>(), 1.0, 1e-3);
    EXPECT_EQ(first["msg"], "M_UI_GAME_OVER");
    EXPECT_EQ(first["payload"], false);
    EXPECT_EQ(first["listeners"], 3) << "two live owners and the free handler";
    EXPECT_EQ(lines[1]["msg"], "M_UI_SHOW_GAME_OVER") << "posted by a handler: after its cause";
    EXPECT_EQ(lines[1]["listeners"], 0);
    EXPECT_EQ(lines[2]["msg"], "M_NOT_REGISTERED");
    EXPECT_EQ(lines[2]["listeners"], 0);
    // The time scale is shared by the whole process, so it is put back for later tests.
    Time::SetTimeScale(1);
}

TEST_F(MessageTraceTest, FlushedWithinASecondWhileTheRunGoesOn) {
    MessageTrace trace;
    ASSERT_TRUE(trace.Open(path));
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    engine.Tick(1.0f / 60);  // a quiet frame: the trace flushes on its own
    // Read while the trace is still open, so the line cannot have been written by Close.
    EXPECT_EQ(ReadLines(path).size(), 1u);
    trace.Close();
}

TEST_F(MessageTraceTest, UnwritableFileIsReportedAndNothingObserves) {
    MessageTrace trace;
    EXPECT_FALSE(trace.Open("/nonexistent-dir/trace.jsonl"));
    // A failed Open must leave the bus without an observer, or posts would go to a trace that has
    // no file.
    EXPECT_EQ(bus.postObserver(), nullptr);
}

}  // namespace
}  // namespace rg::game
