/*
 * Checks the event bus that links posters and handlers by message name. Handlers are PelAction
 * values, either bound to an owner object, whose destruction silences them, or free; a post runs
 * them in the order they were added and hands them the payload. The tests follow handlers from
 * registration to removal, including changes and destruction in the middle of a post, scene
 * reloads, and an observer that brackets posts. The bus is shared process state, so the fixture
 * resets it before and after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/services/GameState.h"

namespace rg::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A scene component that records what it hears; with registerOnStart it
// registers itself when it starts, as the game's components do.
class Listener : public Component {
  public:
    // The log is kept by reference, so the vector has to outlive the posts that reach this
    // component.
    Listener(std::vector<std::string>& log, std::string tag, bool registerOnStart = false)
        : log_(log), tag_(std::move(tag)), registerOnStart_(registerOnStart) {}
    // Runs on a frame tick after creation, so a self-registering listener hears nothing posted
    // before that tick.
    void Start() override {
        if (registerOnStart_)
            OrbEvents::Instance().AddAction(GameConfig::M_GUN_SHOT, this, &Listener::OnShot);
    }
    void OnShot() { log_.push_back(tag_); }

  private:
    std::vector<std::string>& log_;
    std::string tag_;
    bool registerOnStart_;
};

// The reset in TearDown keeps handlers that capture this fixture from staying on the bus after the
// fixture is gone.
struct OrbEventsTest : ::testing::Test {
    void TearDown() override { ResetGameState(); }
    // Every test starts with a fresh bus.
    OrbEvents& bus = (ResetGameState(), OrbEvents::Instance());
    std::vector<std::string> log;
    // A call wraps a new lambda, so two results with the same tag count as different handlers. To
    // add or delete the same one again, keep the PelAction and pass that.
    PelAction Logs(std::string tag) {
        return PelAction::Free([this, tag] { log.push_back(tag); });
    }
};

TEST_F(OrbEventsTest, PostingUnknownNameDoesNothing) {
    bus.PostEvent("M_NOBODY", 3);
    // Neither posting nor deleting may create an entry as a side effect, which the Find below
    // checks.
    bus.DeleteAction("M_NOBODY", Logs("x"));
    bus.DeleteEvent("M_NOBODY");
    EXPECT_EQ(bus.Find("M_NOBODY"), nullptr) << "only AddAction creates entries";
}

TEST_F(OrbEventsTest, HandlersRunInRegistrationOrderAndDuplicatesTwice) {
    const PelAction a = Logs("a");
    bus.AddAction(GameConfig::M_GUN_SHOT, a);
    bus.AddAction(GameConfig::M_GUN_SHOT, Logs("b"));
    bus.AddAction(GameConfig::M_GUN_SHOT, a);
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(OrbEventsTest, PayloadReachesEveryHandlerUnchanged) {
    std::vector<int> got;
    bus.AddAction(GameConfig::M_UPDATE_BULLET_DAMAGE, PelAction::Free([&](const std::any& d) {
                      // The payload 7 is stored as an int, and any_cast<int> would throw on
                      // another type. The second handler also receives 7 and turns it into 7 * 10
                      // = 70.
                      got.push_back(std::any_cast<int>(d));
                  }));
    bus.AddAction(GameConfig::M_UPDATE_BULLET_DAMAGE, PelAction::Free([&](const std::any& d) {
                      got.push_back(std::any_cast<int>(d) * 10);
                  }));
    bus.PostEvent(GameConfig::M_UPDATE_BULLET_DAMAGE, 7);
    EXPECT_EQ(got, (std::vector<int>{7, 70}));
}

TEST_F(OrbEventsTest, DeleteActionRemovesOneRegistrationOfThatHandler) {
    const PelAction a = Logs("a");
    bus.AddAction(GameConfig::M_GUN_SHOT, a);
    bus.AddAction(GameConfig::M_GUN_SHOT, Logs("b"));
    bus.AddAction(GameConfig::M_GUN_SHOT, a);
    // Of a, b, a the later a is removed: the log reads a, b and not b, a.
    bus.DeleteAction(GameConfig::M_GUN_SHOT, a);
    bus.DeleteAction(GameConfig::M_GUN_SHOT, Logs("a"));  // same text, another handler
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(OrbEventsTest, MethodHandlersCompareByObjectAndMethod) {
    Engine engine;
    std::vector<std::string> heard;
    auto* first = CreateObject("one")->AddComponent<Listener>(heard, "one");
    auto* second = CreateObject("two")->AddComponent<Listener>(heard, "two");
    // Both handlers use one method and differ in the object, so a match on the method alone could
    // remove the wrong one or both.
    bus.AddAction(GameConfig::M_GUN_SHOT, first, &Listener::OnShot);
    bus.AddAction(GameConfig::M_GUN_SHOT, second, &Listener::OnShot);
    bus.DeleteAction(GameConfig::M_GUN_SHOT, first, &Listener::OnShot);  // a fresh PelAction
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    EXPECT_EQ(heard, (std::vector<std::string>{"two"}));
}

// DeleteEvent drops the entry together with its handlers, so Find gives null, yet the same name
// can be registered again afterwards.
TEST_F(OrbEventsTest, DeleteEventAndClearAllLeaveNoHandlers) {
    bus.AddAction(GameConfig::M_GUN_SHOT, Logs("shot"));
    bus.AddAction(GameConfig::M_SHOW_PAUSE, Logs("pause"));
    bus.DeleteEvent(GameConfig::M_GUN_SHOT);
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bus.Find(GameConfig::M_GUN_SHOT), nullptr);

    bus.AddAction(GameConfig::M_GUN_SHOT, Logs("fresh"));
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    EXPECT_EQ(log, (std::vector<std::string>{"fresh"}));

    bus.ClearAllEvent();
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    bus.PostEvent(GameConfig::M_SHOW_PAUSE);
    // The size is still 1 from the post before the clear, so neither of the last two posts reached
    // a handler.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(bus.Find(GameConfig::M_SHOW_PAUSE), nullptr);
}

TEST_F(OrbEventsTest, HandlersOfDestroyedOwnersAreSkippedThenDropped) {
    Engine engine;
    std::vector<std::string> heard;
    auto* doomed = CreateObject("doomed")->AddComponent<Listener>(heard, "doomed");
    auto* alive = CreateObject("alive")->AddComponent<Listener>(heard, "alive");
    GameObject* lambdaOwner = CreateObject("lambda owner");
    // Live and doomed handlers are interleaved, so that dropping the dead ones would show up any
    // change of order among the rest.
    bus.AddAction(GameConfig::M_GUN_SHOT, alive, &Listener::OnShot);
    bus.AddAction(GameConfig::M_GUN_SHOT, doomed, &Listener::OnShot);
    bus.AddAction(GameConfig::M_GUN_SHOT,
                  PelAction::Bind(lambdaOwner, [&] { heard.push_back("lambda"); }));
    bus.AddAction(GameConfig::M_GUN_SHOT, PelAction::Free([&] { heard.push_back("free"); }));
    bus.AddAction(GameConfig::M_GUN_SHOT, alive, &Listener::OnShot);  // a repeat, heard twice

    Destroy(&doomed->gameObject());
    Destroy(lambdaOwner);
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    EXPECT_EQ(heard, (std::vector<std::string>{"alive", "doomed", "lambda", "free", "alive"}))
        << "destroy is deferred to the end of the frame";

    // Carries out the two pending destroys; until here all five handlers still run.
    engine.Tick(kFrame);
    heard.clear();
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    // The survivors keep their order and their repeat; the dead are gone from the list.
    EXPECT_EQ(heard, (std::vector<std::string>{"alive", "free", "alive"}));
    const auto* entry = bus.Find(GameConfig::M_GUN_SHOT);
    ASSERT_NE(entry, nullptr);
    // Both counts are needed: handlers that were skipped but still stored would show here as 5
    // against 3 live ones.
    EXPECT_EQ(entry->handlerCount(), 3u);
    EXPECT_EQ(entry->liveHandlerCount(), 3u);

    // One registration of the repeat goes, the other stays.
    bus.DeleteAction(GameConfig::M_GUN_SHOT, alive, &Listener::OnShot);
    heard.clear();
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    // As with free handlers, the later of the two registrations is the one that goes.
    EXPECT_EQ(heard, (std::vector<std::string>{"alive", "free"}));
}

TEST_F(OrbEventsTest, AHandlerDestroyingAnotherOwnerMidPostStopsItAtOnce) {
    Engine engine;
    std::vector<std::string> heard;
    auto* victim = CreateObject("victim")->AddComponent<Listener>(heard, "victim");
    bus.AddAction(GameConfig::M_GUN_SHOT, PelAction::Free([&] {
                      heard.push_back("killer");
                      // DestroyImmediate takes effect inside the handler, where Destroy would wait
                      // for the end of the frame. The bus therefore has to test the owner just
                      // before it calls a handler; a single check at the start of the post would
                      // let victim run.
                      engine.DestroyImmediate(&victim->gameObject());
                  }));
    bus.AddAction(GameConfig::M_GUN_SHOT, victim, &Listener::OnShot);
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    EXPECT_EQ(heard, (std::vector<std::string>{"killer"}));
    EXPECT_EQ(bus.Find(GameConfig::M_GUN_SHOT)->liveHandlerCount(), 1u);
}

TEST_F(OrbEventsTest, SecondBattleLoadIsHeardExactlyOnce) {
    Engine engine;
    std::vector<std::string> heard;
    int loads = 0;
    engine.scenes().Register(0, "main", nullptr);
    engine.scenes().Register(1, "battle", [&](Scene&) {
        ++loads;
        // The tag carries the load number, so the final check shows which load's listener
        // answered.
        CreateObject("gun")->AddComponent<Listener>(heard, "battle" + std::to_string(loads), true);
        return true;
    });
    // Two rounds of entering and leaving the battle destroy two listeners that had registered
    // themselves. The third load, after the loop, makes the live one, hence battle3.
    for (int i = 0; i < 2; ++i) {
        engine.scenes().LoadScene(1);
        engine.Tick(kFrame);  // load and start: the listener registers
        engine.scenes().LoadScene(0);
        engine.Tick(kFrame);
    }
    engine.scenes().LoadScene(1);
    engine.Tick(kFrame);
    heard.clear();
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    EXPECT_EQ(heard, (std::vector<std::string>{"battle3"}));
    // The listeners of the two earlier loads were dropped, not kept beside the live one.
    EXPECT_EQ(bus.Find(GameConfig::M_GUN_SHOT)->handlerCount(), 1u);
    EXPECT_EQ(bus.handlerCount(), 1u);
}

// A post works through the handlers that were present when it began. The handler "added" misses
// the first post because it came too late, and the second because the event was deleted after it
// was added. The handler "second" still runs, although its event is gone by then.
TEST_F(OrbEventsTest, HandlerChangesTakeEffectFromTheNextPost) {
    bus.AddAction(GameConfig::M_GUN_SHOT, PelAction::Free([&] {
                      log.push_back("first");
                      bus.AddAction(GameConfig::M_GUN_SHOT, Logs("added"));
                      // Adding 64 more names makes the bus grow while the post is under way, which
                      // would disturb a post that relied on its entry staying in place.
                      for (int i = 0; i < 64; ++i)
                          bus.AddAction("M_FILLER_" + std::to_string(i), Logs("-"));
                      bus.DeleteEvent(GameConfig::M_GUN_SHOT);
                  }));
    bus.AddAction(GameConfig::M_GUN_SHOT, Logs("second"));
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    EXPECT_TRUE(log.empty());
}

// Records the observer calls so nesting and counts can be checked.
struct RecordingObserver : PostObserver {
    std::vector<std::string> calls;
    // Ids count up from 0 in the order of BeginPost and come back in EndPost, which pairs the two
    // calls when posts nest.
    size_t next = 0;
    size_t BeginPost(std::string_view name, const std::any&) override {
        calls.push_back("begin " + std::string(name));
        return next++;
    }
    void EndPost(size_t id, int listeners) override {
        calls.push_back("end " + std::to_string(id) + " " + std::to_string(listeners));
    }
};

TEST_F(OrbEventsTest, ObserverSeesEveryPostWithLiveListenerCount) {
    RecordingObserver observer;
    bus.SetPostObserver(&observer);
    bus.AddAction(GameConfig::M_UI_GAME_OVER,
                  PelAction::Free([&] { bus.PostEvent(GameConfig::M_SHOW_PAUSE); }));
    bus.AddAction(GameConfig::M_UI_GAME_OVER, Logs("x"));
    bus.PostEvent(GameConfig::M_UI_GAME_OVER, true);
    bus.PostEvent("M_NOBODY");
    // The observer is a local whose address was given to the bus, so it is detached before it goes
    // out of scope.
    bus.SetPostObserver(nullptr);
    // The outer post has id 0 and the one its handler makes has id 1, so "end 1 0" comes before
    // "end 0 2". A name without handlers is still observed, as id 2 with 0 listeners.
    EXPECT_EQ(observer.calls,
              (std::vector<std::string>{"begin M_UI_GAME_OVER", "begin M_SHOW_PAUSE", "end 1 0",
                                        "end 0 2", "begin M_NOBODY", "end 2 0"}));
}

}  // namespace
}  // namespace rg::game
