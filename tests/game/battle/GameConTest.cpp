/*
 * Runs the battle controller inside a small live battle and checks that it finds its managers, is
 * reachable through its global instance only while it exists, and pauses and resumes play through
 * the time scale. BuildBattle creates the scene, and Frames or Seconds then step it, so start-up,
 * destruction and movement take effect between the assertions. A handle to a destroyed object is
 * expected to read as empty, which is what lets the position, speed and width readers fall back to
 * zero.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/battle/enemies/EnemyWorld.h"
#include "tests/game/battle/EnemyBattleFixture.h"

namespace rg::game::test {
namespace {

using GameConTest = EnemyBattle;

TEST_F(GameConTest, FindsTheManagersAndResetsTheLevelReward) {
    // A non-zero reward is planted first, so the zero read below shows that building the battle
    // cleared it.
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

// The battle's readers fall back to their "nothing there" values once the
// object behind a handle is gone, and an enemy keeps driving meanwhile.
TEST_F(GameConTest, PlayerCarOrRoadDestroyedMidBattleReadAsGone) {
    BuildBattle(2, false);
    EnemyCar* car = SpawnCar("SportsCar", {3, 0, 25});
    Frames(5);
    ASSERT_NE(EnemyWorld::RolePosition(), Vec3(0));
    ASSERT_FLOAT_EQ(EnemyWorld::RoleSpeed(), kPlayerSpeed);

    engine->Destroy(&roleCar->gameObject());
    Frames(1);
    EXPECT_FALSE(roleManager->roleCar) << "the manager's car reads empty once destroyed";
    EXPECT_EQ(EnemyWorld::RolePosition(), Vec3(0));
    EXPECT_FLOAT_EQ(EnemyWorld::RoleSpeed(), 0.0f);

    engine->Destroy(&ground->gameObject());
    Frames(1);
    EXPECT_FALSE(gameCon->groundManager);
    EXPECT_FLOAT_EQ(gameCon->MoveWidth(), 0.0f);

    const Vec3 before = car->transform().position();
    Frames(10);
    EXPECT_NE(car->transform().position(), before) << "the enemy still moves";
}

TEST_F(GameConTest, PauseAndResumeAreNotCountedAndLogTheirLines) {
    BuildBattle(2, false);
    gameCon->PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(logs.Contains("暂停游戏~~~11111111111"));
    // This is a second pause before a single resume. If pauses were counted, one resume would
    // leave the scale at 0.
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
    // Ten seconds would be ample for another spawn, since about three seconds of running time
    // after the resume bring the second one.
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
