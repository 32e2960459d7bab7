#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/battle/EnemyBattleFixture.h"

namespace rg::game::test {
namespace {

using GameConTest = EnemyBattle;

TEST_F(GameConTest, FindsTheManagersAndResetsTheLevelReward) {
    GameData::Instance().LevelRewardCoin(55);
    BuildBattle(2, true);
    ASSERT_EQ(GameCon::Instance(), gameCon);
    EXPECT_EQ(gameCon->groundManager, ground);
    EXPECT_EQ(gameCon->roleManager, roleManager);
    EXPECT_EQ(gameCon->enemyManager, manager);
    EXPECT_EQ(GameData::Instance().LevelRewardCoin(), 0);
    EXPECT_FLOAT_EQ(gameCon->MoveWidth(), kRoadHalfWidth);
}

TEST_F(GameConTest, InstanceIsEmptyOnceTheControllerIsGone) {
    BuildBattle(2, false);
    ASSERT_NE(GameCon::Instance(), nullptr);
    engine->Destroy(&gameCon->gameObject());
    Frames(1);
    EXPECT_EQ(GameCon::Instance(), nullptr);
}

TEST_F(GameConTest, PauseAndResumeAreNotCountedAndLogTheirLines) {
    BuildBattle(2, false);
    gameCon->PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(logs.Contains("暂停游戏~~~11111111111"));
    gameCon->PauseGame();
    gameCon->ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(logs.Contains("恢复游戏~~~11111111111"));
}

TEST_F(GameConTest, PausedBattleFreezesEnemiesAndSpawningUntilResumed) {
    BuildBattle(2, true);
    Frames(2);  // start-up, then the first spawn
    ASSERT_EQ(manager->creatNumber, 1);
    EnemyCar* car = manager->enemyCars.begin()->second.get();
    ASSERT_NE(car, nullptr);
    Frames(5);
    gameCon->PauseGame();
    const Vec3 before = car->transform().position();
    Seconds(10);
    EXPECT_EQ(car->transform().position(), before);
    EXPECT_EQ(manager->creatNumber, 1);
    gameCon->ResumeGame();
    Frames(5);
    EXPECT_LT(car->transform().position().z, before.z) << "moves on from where it was";
    Seconds(3);
    EXPECT_EQ(manager->creatNumber, 2);
}

}  // namespace
}  // namespace rg::game::test
