// The --levels loop's bookkeeping, with scenes that build nothing: a line per
// battle that ended, printed when its scene is left with the battle's own
// figures, no line for a battle left before its end, and the stop once the
// garage has run a little after the last level.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/LevelLoop.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/services/GameState.h"

namespace rg::app {
namespace {

using game::GameData;

class LevelLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::ResetGameState();
        Prefs::Use(PrefsStore::OpenInMemory());
        engine = std::make_unique<Engine>();
        engine->scenes().Register(0, "main", [](Scene&) { return true; });
        engine->scenes().Register(1, "battle", [](Scene&) {
            // What the battle controller does when the scene is created.
            GameData::Instance().LevelRewardCoin(0);
            return true;
        });
    }
    void TearDown() override {
        engine.reset();
        game::ResetGameState();
    }

    // Loads `scene` as a frame of the run does: the loop looks before the tick.
    void Load(int scene) {
        loop->BeforeTick();
        engine->scenes().LoadScene(scene);
        engine->Tick(1.0f / 60.0f);
    }
    // Game time passing inside a battle.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            loop->BeforeTick();
            engine->Tick(1.0f / 60.0f);
        }
    }
    void EndBattle(bool won, int kills, int quota, int bullets, int coins) {
        GameData& data = GameData::Instance();
        data.EnemyCurrent(kills);
        data.EnemyTotal(quota);
        data.BulletUse(bullets);
        data.LevelRewardCoin(coins);
        game::OrbEvents::Instance().PostEvent(game::GameConfig::M_UI_GAME_OVER, won);
        if (won) data.Level(data.Level() + 1);
        for (int i = 0; i < 5; ++i) {
            loop->BeforeTick();
            engine->Tick(1.0f / 60.0f);
        }
    }

    // The loop's lines among what was printed (log lines go there too).
    static std::string LoopLines(const std::string& printed) {
        std::istringstream in(printed);
        std::string out;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("level=", 0) == 0 || line.rfind("total ", 0) == 0) out += line + "\n";
        }
        return out;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<LevelLoop> loop;
};

TEST_F(LevelLoopTest, CountsEndedBattlesAndStopsInTheGarageAfterTheLast) {
    GameData::Instance().UserCoin(40);
    GameData::Instance().GunID(3);
    loop = std::make_unique<LevelLoop>(*engine, 2);
    testing::internal::CaptureStdout();
    Load(0);
    Load(1);
    EndBattle(true, 3, 3, 27, 23);
    Load(1);  // next: the battle scene again, a new battle at level 2
    EXPECT_EQ(loop->played(), 1);
    Load(0);  // left by pause and the garage button: not a level played
    EXPECT_EQ(loop->played(), 1);
    Load(1);
    Play(90);  // the line times this battle alone: 1.5 s, not the run so far
    EndBattle(false, 2, 5, 40, 12);
    GameData::Instance().AddCoins(12, false);  // collected
    Load(0);
    EXPECT_EQ(loop->played(), 2);
    EXPECT_EQ(loop->won(), 1);
    EXPECT_TRUE(loop->done());

    const bool quitBefore = Application::isQuitRequested();
    for (int i = 1; i < LevelLoop::kGarageFrames; ++i) loop->BeforeTick();
    if (!quitBefore) {
        EXPECT_FALSE(Application::isQuitRequested()) << "the garage settles first";
    }
    loop->BeforeTick();
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_TRUE(loop->Finish());
    EXPECT_EQ(LoopLines(testing::internal::GetCapturedStdout()),
              "level=1 result=won time=0.0 kills=3/3 bullets=27 coins=23\n"
              "level=2 result=lost time=1.5 kills=2/5 bullets=40 coins=12\n"
              "total levels=2 won=1 coins=52 gun=3\n");
}

TEST_F(LevelLoopTest, ARunCutShortReportsWhatWasPlayedAndFails) {
    loop = std::make_unique<LevelLoop>(*engine, 3);
    testing::internal::CaptureStdout();
    Load(1);
    EndBattle(true, 3, 3, 30, 20);
    // The frame cap ends the run on the end screen: the level still counts.
    EXPECT_FALSE(loop->Finish());
    EXPECT_EQ(LoopLines(testing::internal::GetCapturedStdout()),
              "level=1 result=won time=0.0 kills=3/3 bullets=30 coins=20\n"
              "total levels=1 won=1 coins=0 gun=1\n");
}

}  // namespace
}  // namespace rg::app
