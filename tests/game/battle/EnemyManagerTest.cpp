/*
 * Checks how the enemy manager fills a level, routes hits and ends the battle. Level tables are
 * tested as plain numbers; the other tests build a battle at a chosen level and spawn interval,
 * let frames run, and compare the manager's registries and counters with GameData, the log and
 * posted events. Hits go in by instance ID, and a kill takes the enemy out of its registry and
 * raises the kill count, which decides when the boss is due or the level is won. An interval of
 * 100 s leaves just the first spawn, so a test can add further enemies itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Layers.h"
#include "game/battle/enemies/EnemyAirPlay.h"
#include "game/battle/enemies/EnemyBoss.h"
#include "game/uikit/ActionRotation.h"
#include "tests/game/battle/EnemyBattleFixture.h"

namespace rg::game::test {
namespace {

struct LevelCase {
    int level;
    int blood;
    int quota;
};

// Life starts at 13 and grows by 1 per level up to 10, by 2 up to 20, by 1 up to 25 and by 3 up to
// 30, then faster, and stops at 700000. The quota is 2.5 per level with halves rounded up, capped
// at 70: level 3 gives 7.5, so 8, and level 28 reaches the cap. The row for level 2000000000
// matters because 2.5 times that no longer fits an int.
class EnemyManagerNumbers : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EnemyManagerNumbers, LevelLifeAndQuota) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(EnemyManager::LevelBlood(c.level), c.blood);
    EXPECT_EQ(EnemyManager::EnemyNumber(c.level), c.quota);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, EnemyManagerNumbers,
    ::testing::Values(LevelCase{0, 13, 0}, LevelCase{1, 14, 3}, LevelCase{2, 15, 5},
                      LevelCase{3, 16, 8}, LevelCase{4, 17, 10}, LevelCase{5, 18, 13},
                      LevelCase{6, 19, 15}, LevelCase{10, 23, 25}, LevelCase{11, 25, 28},
                      LevelCase{15, 33, 38}, LevelCase{20, 43, 50}, LevelCase{21, 44, 53},
                      LevelCase{25, 48, 63}, LevelCase{26, 51, 65}, LevelCase{27, 54, 68},
                      LevelCase{28, 57, 70}, LevelCase{30, 63, 70}, LevelCase{40, 143, 70},
                      LevelCase{50, 323, 70}, LevelCase{100000, 700000, 70},
                      LevelCase{2000000000, 700000, 70}),
    [](const ::testing::TestParamInfo<LevelCase>& info) {
        // Test names must be unique within the suite, so a level may appear in just one row.
        return "Level" + std::to_string(info.param.level);
    });

class EnemyManagerTest : public EnemyBattle {
  protected:
    // Returns a snapshot in registry order, skipping empty references. That order says nothing
    // about position on the road, and the list does not follow later kills or spawns.
    std::vector<EnemyCar*> LiveCars() const {
        std::vector<EnemyCar*> out;
        for (const auto& [key, car] : manager->enemyCars) {
            if (car) out.push_back(car.get());
        }
        return out;
    }
    // Kills one live car with a single hit.
    void KillOne() {
        auto cars = LiveCars();
        // A failed assertion here leaves only KillOne; the calling test records the failure and
        // carries on.
        ASSERT_FALSE(cars.empty());
        Hit(cars.front()->InstanceID(), 100000);
    }
};

TEST_F(EnemyManagerTest, LevelOneOpensWithThreeCarsAcrossTheRoadAndNoSpawnLoop) {
    BuildBattle(1, true);
    Frames(1);
    EXPECT_TRUE(logs.Contains("出站的车辆:101"));
    EXPECT_FALSE(logs.Contains("出站的车辆:102")) << "the pickup comes from level 2 on";
    EXPECT_EQ(manager->dicCarTemplates.size(), 3u) << "every template is filed";
    EXPECT_EQ(GameData::Instance().EnemyTotal(), 3);
    EXPECT_EQ(manager->levelBlood, 14);
    auto cars = LiveCars();
    ASSERT_EQ(cars.size(), 3u);
    std::vector<float> xs;
    const float roleZ = roleCar->CarPosition().z;
    for (EnemyCar* car : cars) {
        xs.push_back(car->transform().position().x);
        // Greater z is further behind, so the three cars start 12 behind the player, side by side.
        EXPECT_FLOAT_EQ(car->transform().position().z, roleZ + 12);
        EXPECT_EQ(car->enemyMoveState, EnemyMoveState::TEACHING_MOVE);
        EXPECT_FLOAT_EQ(car->speedZ, kPlayerSpeed);
        EXPECT_FLOAT_EQ(car->preSpeedZ, kPlayerSpeed);
        EXPECT_FLOAT_EQ(car->closeWaitTime, car->closeRoleWait);
        EXPECT_EQ(car->life, int(car->lifeScale * 14) * 3);
        EXPECT_EQ(car->transform().parent(), &manager->transform());
    }
    // Registry order is not left to right, so the positions are sorted before they are compared.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], -0.7f * kRoadHalfWidth, 1e-4f);
    EXPECT_NEAR(xs[1], 0.0f, 1e-4f);
    EXPECT_NEAR(xs[2], 0.7f * kRoadHalfWidth, 1e-4f);

    Seconds(20);
    EXPECT_EQ(LiveCars().size(), 3u) << "nothing else is spawned";
    // The three opening cars are not included in creatNumber, which counts the enemies made
    // through CreatEnemy.
    EXPECT_EQ(manager->creatNumber, 0);
    // They drive level with the player.
    for (EnemyCar* car : LiveCars())
        EXPECT_NEAR(car->transform().position().z, roleCar->CarPosition().z + 12, 0.05f);
}

TEST_F(EnemyManagerTest, LevelOneIsWonByTheThirdKill) {
    BuildBattle(1, true);
    Frames(1);
    // The callback shares ownership of the list, so it stays valid even if the event table
    // outlives this test's locals. The payload has to be exactly a bool, or any_cast throws.
    auto won = std::make_shared<std::vector<bool>>();
    OrbEvents::Instance().AddAction(
        GameConfig::M_UI_GAME_OVER,
        PelAction::Free([won](const std::any& v) { won->push_back(std::any_cast<bool>(v)); }));
    auto progress = CountPosts(GameConfig::M_UI_UPDATE_LEVELPECENT);
    for (int kill = 1; kill <= 3; ++kill) {
        KillOne();
        Frames(1);
        EXPECT_EQ(GameData::Instance().EnemyCurrent(), kill);
        EXPECT_EQ(*progress, kill);
        // The result must be posted once, by the third kill, and not before.
        EXPECT_EQ(won->size(), kill == 3 ? 1u : 0u) << "after kill " << kill;
    }
    ASSERT_EQ(won->size(), 1u);
    EXPECT_TRUE(won->front());
    EXPECT_TRUE(manager->isGameOver);
    EXPECT_TRUE(manager->enemyCars.empty());
}

TEST_F(EnemyManagerTest, LevelTwoKeepsAtMostFourAliveAndCreatesFive) {
    BuildBattle(2, true, 0.5f);
    roleCar->isInNoDamage = true;  // rams must not end the battle here
    Frames(1);
    EXPECT_EQ(GameData::Instance().EnemyTotal(), 5);
    // The limit on living cars is separate from the quota of 5. The loop still creates a car while
    // 3 are alive, so 4 is the real maximum.
    EXPECT_EQ(manager->enemyNumber, 3);
    std::set<int> seen;
    size_t maxAlive = 0;
    for (int frame = 0; frame < 300; ++frame) {  // 6 s: every attempt that can succeed does
        Frames(1);
        maxAlive = std::max(maxAlive, manager->enemyCars.size());
        for (auto& [key, car] : manager->enemyCars) seen.insert(key);
    }
    EXPECT_EQ(maxAlive, 4u) << "threshold 3 lets one more through";
    // The fifth car is held back by the four living ones, not by the quota, and must wait for a
    // kill.
    EXPECT_EQ(manager->creatNumber, 4);
    // Kill them one by one: the fifth and last is created, nothing after it.
    for (int round = 0; round < 8 && !LiveCars().empty(); ++round) {
        KillOne();
        // Two seconds cover several 0.5 s attempts, so a car that is allowed to appear will have
        // done so. Five rounds finish the quota; the bound of 8 just stops a faulty run from
        // looping on.
        Seconds(2);
        maxAlive = std::max(maxAlive, manager->enemyCars.size());
        for (auto& [key, car] : manager->enemyCars) seen.insert(key);
    }
    EXPECT_LE(maxAlive, 4u);
    EXPECT_EQ(manager->creatNumber, 5);
    // Keys are instance IDs, so five different keys mean five different cars over the whole
    // battle.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(GameData::Instance().EnemyCurrent(), 5);
    EXPECT_TRUE(manager->isGameOver) << "the fifth kill wins";
}

TEST_F(EnemyManagerTest, SpawnedCarsAppearBehindThePlayerInsideTheRoad) {
    BuildBattle(5, true, 0.2f);
    roleCar->isInNoDamage = true;
    // The player's z before the first frame; one step then moves it by -10 * 0.02 = -0.2, and the
    // car is placed 40 behind that, near 39.8.
    const float roleZ = 0;
    Frames(1);
    ASSERT_EQ(manager->enemyCars.size(), 1u);
    EnemyCar* car = LiveCars().front();
    EXPECT_NEAR(car->targetPos.z, roleZ + kPlayerSpeed * kStep + 40, 0.5f);
    EXPECT_EQ(car->enemyMoveState, EnemyMoveState::HIGH_SPEED);
    EXPECT_FLOAT_EQ(car->roleDistance, 12);
    Seconds(3);
    for (EnemyCar* c : LiveCars()) {
        EXPECT_LE(std::abs(c->transform().position().x), kRoadHalfWidth + 1e-4f);
        EXPECT_EQ(c->transform().position().y, 0.0f);
    }
}

TEST_F(EnemyManagerTest, HitsAreRoutedByKeyAndKillsCounted) {
    BuildBattle(2, true, 100.0f);
    Frames(1);
    ASSERT_EQ(LiveCars().size(), 1u);
    EnemyCar* car = LiveCars().front();
    const int key = car->InstanceID();
    const int life = car->life;
    // Shared with the callback for the same reason as the list of results in the level 1 test.
    auto coins = std::make_shared<std::vector<CoinsTip>>();
    OrbEvents::Instance().AddAction(GameConfig::M_ENEMY_COINS,
                                    PelAction::Free([coins](const std::any& v) {
                                        coins->push_back(std::any_cast<CoinsTip>(v));
                                    }));
    Hit(key, 5);
    EXPECT_EQ(car->life, life - 5);
    EXPECT_FALSE(car->isDie);

    logs.Clear();
    // A key that is not registered must change nothing but the log.
    Hit(key + 100000, 5);
    EXPECT_TRUE(logs.Contains("没有对应的车子~~~~~~"));
    EXPECT_EQ(car->life, life - 5);

    // The car has already lost 5, so its full starting life is more than enough to kill it.
    Hit(key, life);
    EXPECT_TRUE(car->isDie);
    EXPECT_EQ(manager->enemyCars.count(key), 0u);
    EXPECT_EQ(GameData::Instance().EnemyCurrent(), 1);
    const int dieLayer = Layers::NameToLayer("EnemyCarDie");
    for (const Ref<Transform>& t : car->childs)
        EXPECT_EQ(t->gameObject().layer(), dieLayer) << t->gameObject().name();
    // Coins at level 2: a = 7, reward 7..9.
    ASSERT_EQ(coins->size(), 1u);
    EXPECT_GE(coins->front().number, 7);
    EXPECT_LE(coins->front().number, 9);
    // The number announced by the event must be the one credited to the level, not a second draw.
    EXPECT_EQ(GameData::Instance().LevelRewardCoin(), coins->front().number);

    logs.Clear();
    Hit(key, 5);
    EXPECT_TRUE(logs.Contains("没有对应的车子~~~~~~")) << "a dying car is out of the registry";
    // A late hit on a wreck must not count the same kill twice.
    EXPECT_EQ(GameData::Instance().EnemyCurrent(), 1);
}

TEST_F(EnemyManagerTest, GameOverStopsCarsWheelsAndSpawning) {
    BuildBattle(4, true, 0.5f);
    roleCar->isInNoDamage = true;
    // With an interval of 0.5 s this leaves time for at least two cars, so there is something to
    // stop.
    Seconds(1.1f);
    const int created = manager->creatNumber;
    ASSERT_GE(created, 2);
    // The event is handled during the post, as no frame runs before the next check. The false
    // payload marks a lost battle.
    OrbEvents::Instance().PostEvent(GameConfig::M_UI_GAME_OVER, false);
    EXPECT_TRUE(manager->isGameOver);
    std::vector<std::pair<EnemyCar*, Vec3>> before;
    for (EnemyCar* car : LiveCars()) before.emplace_back(car, car->transform().position());
    // Ten spawn intervals pass, yet neither the counter nor the positions may change, and the
    // positions are compared exactly.
    Seconds(5);
    EXPECT_EQ(manager->creatNumber, created);
    EXPECT_EQ(LiveCars().size(), before.size()) << "the registry is kept";
    for (auto& [car, pos] : before) {
        EXPECT_TRUE(car->isStop);
        EXPECT_EQ(car->transform().position(), pos);
        for (ActionRotation* wheel : car->gameObject().GetComponentsInChildren<ActionRotation>())
            EXPECT_TRUE(wheel->finishAction);
    }
}

TEST_F(EnemyManagerTest, UnknownTemplateIdIsLoggedAndCreatesNothing) {
    BuildBattle(2, true, 100.0f);
    Frames(1);
    const int created = manager->creatNumber;
    // A direct call skips the draw, so an ID without a template can reach the creation step.
    manager->CreatEnemy(999);
    EXPECT_TRUE(logs.Contains("创建敌方车辆预制体不存在:999"));
    EXPECT_EQ(manager->creatNumber, created);
}

TEST_F(EnemyManagerTest, TemplateAboveTheLevelIsFiledButNotDrawn) {
    BuildBattle(2, true, 100.0f);
    Frames(1);
    EXPECT_EQ(manager->dicCarTemplates.count(103), 1u);
    // The level decides what enters the draw list, not what is filed. An ID's weight is the number
    // of times it stands in that list.
    EXPECT_EQ(std::count(manager->lvEnemyID.begin(), manager->lvEnemyID.end(), 103), 0);
    // Weights: the sports car is in three times, the pickup twice.
    EXPECT_EQ(std::count(manager->lvEnemyID.begin(), manager->lvEnemyID.end(), 101), 3);
    EXPECT_EQ(std::count(manager->lvEnemyID.begin(), manager->lvEnemyID.end(), 102), 2);
    // Still creatable by id.
    manager->CreatEnemy(103);
    // One car from the opening spawn plus this one: creating by ID does not look at the template's
    // level.
    EXPECT_EQ(manager->creatNumber, 2);
}

TEST_F(EnemyManagerTest, BossLevelWithAnEmptyBossPoolLogsAndCreatesNothing) {
    BuildBattle(3, true, 0.3f);
    roleCar->isInNoDamage = true;
    Frames(1);
    EXPECT_TRUE(manager->isBossLevel);
    EXPECT_TRUE(manager->lvBossID.empty());
    auto bossTip = CountPosts(GameConfig::M_SHOW_BOSSTIP);
    auto over = CountPosts(GameConfig::M_UI_GAME_OVER);
    // Quota 8: seven regular enemies, then the boss.
    for (int frame = 0; frame < 2000 && GameData::Instance().EnemyCurrent() < 7; ++frame) {
        if (!LiveCars().empty()) KillOne();
        // No frame follows the seventh kill. The 2 s until the boss start with that kill, so an
        // extra frame would shift the checks at 1.9 s and 2.1 s.
        if (GameData::Instance().EnemyCurrent() < 7) Frames(1);
    }
    EXPECT_EQ(GameData::Instance().EnemyCurrent(), 7);
    EXPECT_EQ(manager->creatNumber, 7);
    // The tip is posted by the seventh kill itself, when one enemy of the quota of 8 is left.
    EXPECT_EQ(*bossTip, 1);
    logs.Clear();
    Seconds(1.9f);
    EXPECT_FALSE(logs.Contains("boss pool")) << "the boss is summoned 2 s after the tip";
    Seconds(0.2f);
    EXPECT_TRUE(logs.Contains("boss pool of level 3 is empty"));
    EXPECT_TRUE(manager->enemyBosses.empty());
    // The failed summon must not be repeated, counted as a creation or end the battle.
    Seconds(5);
    EXPECT_EQ(manager->creatNumber, 7);
    EXPECT_EQ(*over, 0) << "the level cannot end by a boss that does not exist";
}

// A boss stand-in of the manager-facing interface, to follow the routing of
// hits and life queries to bosses.
class ScriptedBoss : public EnemyBoss {
  public:
    int hits = 0;
    void InitData() override {}
    void UpdateLife(int) override {}
    void UpdatePosition(Vec3 p) override { transform().SetPosition(p); }
    void UpdateSpeed(float, float) override {}
    void UpdateFlyParameter(float) override {}
    void Damage(int d) override {
        ++hits;
        life -= d;
        // Life of exactly 0 counts as dead. The manager relies on this flag after a hit to remove
        // the boss and count the kill.
        if (life <= 0) isDie = true;
    }
    int InstanceID() const override { return gameObject().GetInstanceID(); }
};

TEST_F(EnemyManagerTest, BossHitsAndLifeGoThroughTheBossRegistry) {
    BuildBattle(3, true, 100.0f);
    Frames(1);
    GameObject* obj = engine->CreateObject("Boss");
    auto* boss = obj->AddComponent<ScriptedBoss>();
    boss->life = 50;
    // Registered by hand under its instance ID, the key by which hits and life queries look it up.
    manager->enemyBosses[boss->InstanceID()] = boss;
    EXPECT_EQ(manager->BossBlood(boss->InstanceID()), 50);
    EXPECT_EQ(manager->BossBlood(boss->InstanceID() + 1), 0);
    Hit(boss->InstanceID(), 20);
    EXPECT_EQ(manager->BossBlood(boss->InstanceID()), 30);
    // Sets the count to 7 of 8, so the boss's death completes the quota: 50 - 20 - 30 = 0.
    GameData::Instance().EnemyCurrent(7);
    auto over = CountPosts(GameConfig::M_UI_GAME_OVER);
    Hit(boss->InstanceID(), 30);
    EXPECT_TRUE(manager->enemyBosses.empty());
    EXPECT_EQ(GameData::Instance().EnemyCurrent(), 8);
    EXPECT_EQ(*over, 1) << "the boss is the last kill of the quota";
    manager->GameOver(false);
    // Once out of the registry, the boss gets no further damage, not even when the game ends.
    EXPECT_EQ(boss->hits, 2);
}

TEST_F(EnemyManagerTest, QueriesFindTheNearestLiveCar) {
    BuildBattle(2, true, 100.0f);
    Frames(1);
    EXPECT_EQ(LiveCars().size(), 1u);
    manager->CreatEnemy(101);
    manager->CreatEnemy(102);
    auto cars = LiveCars();
    ASSERT_EQ(cars.size(), 3u);
    // The player is still near z = 0, so the car at z = 20 is the nearest, though it is neither
    // first nor last in the list.
    cars[0]->UpdatePosition({1, 0, 30});
    cars[1]->UpdatePosition({-1, 0, 20});
    cars[2]->UpdatePosition({2, 0, 25});
    EXPECT_EQ(manager->CloseInEnemy(), cars[1]);
    // The query without a key raises the point by 0.5; the one with a key returns the car's
    // position unchanged.
    EXPECT_EQ(manager->EnemyCarPosition(), Vec3(-1, 0.5f, 20));
    Vec3 pos;
    EXPECT_TRUE(manager->EnemyCarPosition(cars[2]->InstanceID(), pos));
    EXPECT_EQ(pos, Vec3(2, 0, 25));
    // No frame runs after this kill, so the wreck still exists and its ID can be read below,
    // although the registry has dropped it.
    Hit(cars[1]->InstanceID(), 100000);
    EXPECT_EQ(manager->CloseInEnemy(), cars[2]);
    EXPECT_FALSE(manager->EnemyCarPosition(cars[1]->InstanceID(), pos));
    // A failed query overwrites the result with zero instead of leaving the previous answer in
    // place.
    EXPECT_EQ(pos, Vec3(0));
}

TEST_F(EnemyManagerTest, NoEnemyAtAllGivesTheDefaultQueryAnswers) {
    // No frame is run, so the first spawn has not happened yet and the registry is empty.
    BuildBattle(2, true, 100.0f);
    EXPECT_EQ(manager->CloseInEnemy(), nullptr);
    EXPECT_EQ(manager->EnemyCarPosition(), Vec3(0, 0.5f, 0));
}

}  // namespace
}  // namespace rg::game::test
