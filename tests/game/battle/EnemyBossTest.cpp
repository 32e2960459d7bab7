/*
 * Puts bosses into a level battle and checks their life, firing pace and coins, their movement,
 * and above all their death. A boss refuses an ordinary hit that would kill it; the killing shot
 * starts a slow-motion sequence instead, and the message ending that sequence lets the damage
 * through and wins the level. Tests of the death itself skip the sequence by setting
 * isInLastBulletDamege and calling Damage. Others fire through the real bullet manager, which
 * needs the level's enemy count set to one before the end and the colliders synchronised before
 * aiming.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/effects/MeshDecal.h"
#include "game/battle/effects/UVMove.h"
#include "game/battle/enemies/BossBoomPoint.h"
#include "game/battle/enemies/EnemyCarCollision.h"
#include "game/battle/player/BulletCon.h"
#include "tests/game/battle/BossBattleFixture.h"

namespace rg::game::test {
namespace {

// The ids given to SpawnBoss. The gunship flies and hovers, while the tank stays at height zero
// and fires from its muzzle, so tests pick the one whose path they need.
constexpr int kGunship = 401;
constexpr int kTank = 402;

class EnemyBossTest : public BossBattle {
  protected:
    // A boss level battle with its templates loaded and nothing spawned.
    void Build(int level, bool withBullets = false) {
        BuildBossBattle(level, {.manager = true, .bullets = withBullets});
        // The manager loads its templates when it starts, so a boss can be spawned only after a
        // frame has run.
        Frames(1);
    }
    float Distance(const EnemyBoss* boss) const {
        return std::abs(boss->targetPos.z - roleCar->CarPosition().z);
    }
    // Level 3 down to its last enemy, the boss `id` (settled for `seconds`)
    // one bullet from death, and that bullet fired at it: the last-bullet
    // sequence has begun. The end messages and the level end are recorded.
    EnemyBoss* FireLastBullet(int id, float seconds) {
        Build(3, true);
        // 50 against the 40 life set below makes this a killing shot, so it opens the last-bullet
        // sequence and takes no life at once.
        bullets->bulletDamage = 50;
        EnemyBoss* boss = SpawnBoss(id);
        Seconds(seconds);
        boss->life = 40;
        // With one enemy left to count, the boss's death completes the total and ends the level as
        // won.
        GameData::Instance().EnemyCurrent(GameData::Instance().EnemyTotal() - 1);
        over = RecordPosts<bool>(GameConfig::M_UI_GAME_OVER);
        ends = CountPosts(GameConfig::M_BOSS_LAST_BULLET_END);
        // No physics step runs between here and the shot, so the colliders have to be moved to the
        // current transforms by hand or the aim could miss.
        Physics::SyncTransforms();
        AimAt(boss->collisionScript->transform().position());
        OrbEvents::Instance().PostEvent(GameConfig::M_GUN_SHOT);
        return boss;
    }
    std::shared_ptr<std::vector<bool>> over;
    std::shared_ptr<int> ends;
};

struct LifeCase {
    int level;
    int life;
};

TEST_F(EnemyBossTest, LifeByLevel) {
    // Level life times min(100, 2 level + 25), plus a thousand per three
    // levels (capped at a hundred thousand).
    const LifeCase cases[] = {
        {3, 16 * 31 + 1000},
        {6, 19 * 37 + 2000},
        {38, EnemyManager::LevelBlood(38) * 100 + 12000},
        {303, EnemyManager::LevelBlood(303) * 100 + 100000},
    };
    // Pins two results as plain numbers beside the formula: level 3 gives 16 * 31 + 1000, where 31
    // is 2 * 3 + 25 and the thousand comes from 3 / 3.
    EXPECT_EQ(cases[0].life, 1496);
    EXPECT_EQ(cases[1].life, 2703);
    for (const LifeCase& c : cases) {
        GameData::Instance().Level(c.level);
        // The battle is built for the first case only. Later cases change the level in place,
        // which is why the manager's level life is set by hand.
        if (!gameCon) Build(c.level);
        manager->levelBlood = EnemyManager::LevelBlood(c.level);
        EnemyBoss* boss = SpawnBoss(kTank);
        ASSERT_TRUE(boss);
        EXPECT_EQ(boss->life, c.life) << "level " << c.level;
        EXPECT_EQ(boss->lifeInit, c.life);
        EXPECT_FLOAT_EQ(boss->bloodImage->fillAmount, 1.0f);
        EXPECT_EQ(boss->bloodText->text, "100%");
        manager->enemyBosses.clear();
    }
}

// The bounds, in seconds, between which the pause before the next shot lies.
struct PaceCase {
    int level;
    float min, max;
};

class EnemyBossPace : public EnemyBossTest, public ::testing::WithParamInterface<PaceCase> {};

// The pace quickens with the level down to a floor: levels 20 and 60 share 1.0 to 1.5 s. The
// window is half a second wide in each case.
TEST_P(EnemyBossPace, ShootingPaceByLevel) {
    const PaceCase& c = GetParam();
    GameData::Instance().Level(c.level);
    Build(c.level);
    EnemyBoss* boss = SpawnBoss(kGunship);
    ASSERT_TRUE(boss);
    EXPECT_NEAR(boss->shootTimeMin, c.min, 1e-5f);
    EXPECT_NEAR(boss->shootTimeMax, c.max, 1e-5f);
    // A timer at zero makes the first shot due as soon as the boss holds.
    EXPECT_EQ(boss->curShootTime, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyBossPace,
                         ::testing::Values(PaceCase{3, 1.85f, 2.35f}, PaceCase{20, 1.0f, 1.5f},
                                           PaceCase{60, 1.0f, 1.5f}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// Fired in the first step of holding, then at the level's pace.
TEST_F(EnemyBossTest, FirstShotAtOnceThenAtTheLevelsPace) {
    GameData::Instance().Level(3);
    Build(3);
    EnemyBoss* boss = SpawnBoss(kGunship);
    // Recorded from the spawn on, so a shot fired too early, during the approach, would show up in
    // the count of one below.
    auto shots = RecordPosts<MissleInfo>(GameConfig::M_ADD_MISSLE);
    int holdFrame = -1;
    std::vector<int> shotFrames;
    for (int f = 0; f < 1200; ++f) {
        Frames(1);
        if (holdFrame < 0 && boss->enemyMoveState == EnemyMoveState::CLOSE_WAIT) {
            holdFrame = f;
            Frames(1);
            // The extra frame above has to be counted too, or the first gap would come out one
            // step short.
            ++f;
            ASSERT_EQ(shots->size(), 1u) << "the first shot comes in the first step of holding";
        }
        if (shots->size() > shotFrames.size()) {
            shotFrames.push_back(f);
            EXPECT_EQ(shots->back().id, boss->missleID);
            // The launch point is 0.4 below the boss. The tolerance is wider than for a fighter
            // because a hovering boss also moves up and down.
            EXPECT_NEAR(shots->back().pos.y, boss->transform().position().y - 0.4f, 0.05f);
        }
    }
    // 1200 frames are 24 s; at least four shots give three gaps to compare with the pace.
    ASSERT_GE(shotFrames.size(), 4u);
    for (size_t i = 1; i < shotFrames.size(); ++i) {
        const float gap = (shotFrames[i] - shotFrames[i - 1]) * kStep;
        EXPECT_GE(gap, 1.85f - kStep);
        EXPECT_LE(gap, 2.35f + kStep);
    }
}

struct BossRewardCase {
    int level;
    std::set<int> expected;
};

class EnemyBossRewards : public EnemyBossTest,
                         public ::testing::WithParamInterface<BossRewardCase> {};

// Kills 40 tanks and compares the amounts paid with the full expected set. With three equally
// likely amounts, a run that misses one is about a one in four million event.
TEST_P(EnemyBossRewards, ByLevel) {
    const auto& [level, expected] = GetParam();
    GameData::Instance().Level(level);
    GameData::Instance().LevelRewardCoin(0);
    Build(level);
    auto coins = RecordPosts<CoinsTip>(GameConfig::M_ENEMY_COINS);
    std::set<int> seen;
    int sum = 0;
    for (int i = 0; i < 40; ++i) {
        EnemyBoss* boss = SpawnBoss(kTank);
        boss->isInLastBulletDamege = true;  // allowed to die
        boss->Damage(boss->life);
        ASSERT_TRUE(boss->isDie);
        seen.insert(coins->back().number);
        sum += coins->back().number;
        // Drops the dead boss from the manager's list, so the next round starts with an empty one.
        manager->enemyBosses.clear();
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(GameData::Instance().LevelRewardCoin(), sum);
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyBossRewards,
                         ::testing::Values(BossRewardCase{2, {210, 211, 212}},
                                           BossRewardCase{3, {240, 241, 242}}),
                         [](const ::testing::TestParamInfo<BossRewardCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// Follows one boss through the sequence with posted messages in place of a flying bullet, so each
// stage can be checked on its own.
TEST_F(EnemyBossTest, OrdinaryHitsNeverFinishItTheLastBulletSequenceDoes) {
    Build(3, true);
    bullets->bulletDamage = 40;
    EnemyBoss* boss = SpawnBoss(kTank);
    ASSERT_TRUE(boss);
    // A starting life of 100 makes the percentage text equal to the life left, so 60 life reads as
    // 60%.
    boss->lifeInit = boss->life = 100;
    GameData::Instance().EnemyCurrent(GameData::Instance().EnemyTotal() - 1);
    auto over = RecordPosts<bool>(GameConfig::M_UI_GAME_OVER);
    const int key = boss->InstanceID();

    Hit(key, 40);
    EXPECT_EQ(boss->life, 60);
    EXPECT_EQ(boss->bloodText->text, "60%");
    Hit(key, 40);
    EXPECT_EQ(boss->life, 20);
    // The bar changes colour when one more bullet would be enough: 20 life left against a damage
    // of 40.
    EXPECT_EQ(boss->bloodImage->color, Color32(255, 52, 53, 255).ToColor())
        << "the next bullet kills";
    EXPECT_EQ(boss->bloodText->color, boss->bloodImage->color);
    Hit(key, 40);
    // 40 against 20 would kill, so the hit is refused whole; the life is not lowered to zero or to
    // one.
    EXPECT_EQ(boss->life, 20) << "an ordinary killing hit changes nothing";
    EXPECT_FALSE(boss->isDie);

    logs.Clear();
    OrbEvents::Instance().PostEvent(GameConfig::M_BOSS_LAST_BULLET_BEGIN);
    EXPECT_TRUE(logs.Contains("开始最后的子弹时间"));
    // The begin message slows the game to a fifth and stops the boss, so the bullet flies towards
    // a target that stays put.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_TRUE(boss->isStop);
    EXPECT_TRUE(boss->isInLastBullet);
    const Vec3 frozen = boss->transform().position();
    Hit(key, 40);
    EXPECT_EQ(boss->life, 20) << "the flying bullet's own hit is ignored";
    // One real second, or 0.2 s of game time at this scale, in which neither the position nor the
    // outcome may change.
    Seconds(1);
    EXPECT_EQ(boss->transform().position(), frozen);
    EXPECT_TRUE(over->empty());

    Time::SetTimeScale(1);  // as the bullet does before it posts the end
    OrbEvents::Instance().PostEvent(GameConfig::M_BOSS_LAST_BULLET_END);
    // The end message does what the ordinary hits could not: it kills, removes the boss from the
    // manager and reports the win within the same call.
    EXPECT_TRUE(boss->isDie);
    EXPECT_EQ(boss->life, 0);
    EXPECT_TRUE(manager->enemyBosses.empty());
    ASSERT_EQ(over->size(), 1u);
    EXPECT_TRUE(over->front()) << "the boss is the last kill: the level is won";
}

// Opens the gate that normally refuses a killing hit, so only the check for life already at zero
// can stop this one. Without that check a second hit could pay the reward again.
TEST_F(EnemyBossTest, HitsOnABossWithNoLifeLeftAreIgnored) {
    Build(3);
    EnemyBoss* boss = SpawnBoss(kTank);
    boss->life = 0;
    boss->isInLastBulletDamege = true;
    boss->Damage(5);
    EXPECT_EQ(boss->life, 0);
    EXPECT_FALSE(boss->isDie);
}

// The shot path with the real bullet manager: whether a bullet of damage
// 30 or 29 against 30 life left starts the last shot.
class EnemyBossKillingShot : public EnemyBossTest, public ::testing::WithParamInterface<int> {};

// Pins the boundary where damage equals life. 29 against 30 leaves one point and is an ordinary
// hit; 30 against 30 already counts as the killing shot.
TEST_P(EnemyBossKillingShot, StartsTheLastBulletOnlyWhenDamageCoversTheLife) {
    const int damage = GetParam();
    Build(3, true);
    EnemyBoss* boss = SpawnBoss(kTank);
    ASSERT_TRUE(boss);
    boss->lifeInit = boss->life = 30;
    bullets->bulletDamage = damage;
    Frames(2);
    Physics::SyncTransforms();
    AimAt(boss->collisionScript->transform().position());
    // Counted from before the shot, because the begin message is posted while the shot is being
    // handled.
    auto begins = CountPosts(GameConfig::M_BOSS_LAST_BULLET_BEGIN);
    OrbEvents::Instance().PostEvent(GameConfig::M_GUN_SHOT);
    if (damage == 29) {
        EXPECT_EQ(*begins, 0);
        EXPECT_EQ(boss->life, 1) << "an ordinary hit";
    } else {
        EXPECT_EQ(*begins, 1);
        // The life stays whole until the bullet arrives, since the sequence deals the damage at
        // its end.
        EXPECT_EQ(boss->life, 30) << "that shot deals no instant damage";
        EXPECT_TRUE(boss->isInLastBullet);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Damage, EnemyBossKillingShot, ::testing::Values(29, 30),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "AgainstALifeOf30";
                         });

// Lets the real bullet fly to the boss, with nothing posted by hand after the shot.
TEST_F(EnemyBossTest, LastBulletArrivingKillsTheBossAndWins) {
    EnemyBoss* boss = FireLastBullet(kGunship, 3);
    ASSERT_TRUE(boss->isInLastBullet);
    ASSERT_FALSE(bullets->bullets.empty());
    // The newest bullet is the one just fired. The Ref shows whether it still exists when its
    // flags are read after the loop.
    Ref<BulletCon> bullet = bullets->bullets.back();
    // Up to 40 real seconds, or 8 s of game time in slow motion. That is longer than the time-out,
    // so the end message alone does not prove a hit and isLastBulletFinish has to be checked.
    for (int f = 0; f < 2000 && *ends == 0; ++f) Frames(1);
    ASSERT_EQ(*ends, 1);
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(bullet->isLastBulletFinish) << "the bullet arrived before the time-out";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(boss->isDie);
    ASSERT_EQ(over->size(), 1u);
    EXPECT_TRUE(over->front());
}

// Makes the bullet miss for good, so that only the time-out can finish the sequence. Without it
// the game would stay in slow motion with a boss that cannot die.
TEST_F(EnemyBossTest, LastBulletTimeOutAtSlowMotionStillKillsAndWins) {
    EnemyBoss* boss = FireLastBullet(kTank, 2);
    ASSERT_TRUE(boss->isInLastBullet);
    // The bullet loses its marker and flies off into the sky.
    ASSERT_FALSE(bullets->bullets.empty());
    BulletCon* bullet = bullets->bullets.back().get();
    ASSERT_TRUE(bullet && bullet->isLastBullet);
    // The marker may be gone already, so it is destroyed only when the reference still holds.
    if (Transform* marker = bullet->targetTran.get()) Destroy(&marker->gameObject());
    bullet->speedDir = Vec3(0, 1, 0);

    Seconds(14.8f);  // 2.96 s of game time
    EXPECT_EQ(*ends, 0);
    EXPECT_FALSE(boss->isDie);
    // Brings the total to 15.2 real seconds, or 3.04 s of game time, just past the limit of 3.
    Seconds(0.4f);
    EXPECT_EQ(*ends, 1) << "3 s of game time: 15 real seconds at 0.2";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(boss->isDie);
    ASSERT_EQ(over->size(), 1u);
    EXPECT_TRUE(over->front());
}

// Checks the same dive profile as for ordinary aircraft, then the hover that bosses add to it.
TEST_F(EnemyBossTest, FlyingBossAppearsFiveAboveCruiseDivesAndIsBackAtCruiseOneUnitOutside) {
    Build(3);
    EnemyBoss* boss = SpawnBoss(kGunship);
    ASSERT_TRUE(boss);
    EXPECT_FLOAT_EQ(boss->targetPosY, 4.5f);
    EXPECT_FLOAT_EQ(boss->transform().position().y, 9.5f);
    // The climb must end one unit before the holding range, so the boss arrives already level at
    // cruise height.
    EXPECT_FLOAT_EQ(boss->minDistanceZ, manager->roleDistancePlanes + 1);
    EXPECT_FALSE(boss->carRigid->useGravity);
    float lowest = 100, atEnd = -1;
    while (boss->enemyMoveState == EnemyMoveState::HIGH_SPEED) {
        Frames(1);
        lowest = std::min(lowest, boss->targetPos.y);
        // Only the first frame inside the distance counts; the -1 marks that none has been seen
        // yet.
        if (atEnd < 0 && Distance(boss) <= boss->minDistanceZ) atEnd = boss->targetPos.y;
        ASSERT_LT(engine->time().frameCount, 3000);
    }
    EXPECT_NEAR(lowest, 3.0f, 0.1f);
    EXPECT_NEAR(atEnd, 4.5f, 0.06f);

    // Hovering: it drifts across and up and down within its bounds, and
    // keeps its distance behind the player.
    float minX = 100, maxX = -100;
    for (int f = 0; f < 1500; ++f) {
        Frames(1);
        const Vec3 p = boss->targetPos;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        // The sideways limit is one unit beyond the road edge, 4.5 + 1 = 5.5, with 0.01 for
        // rounding. Vertically the hover stays between 3 and 7.5.
        ASSERT_GE(p.x, -kRoadHalfWidth - 1.01f);
        ASSERT_LE(p.x, kRoadHalfWidth + 1.01f);
        ASSERT_GE(p.y, 3.0f);
        ASSERT_LE(p.y, 7.51f);
    }
    // The bounds above would also pass for a boss that never moves, so a minimum spread is
    // required.
    EXPECT_GT(maxX - minX, 1.0f) << "it drifts";
    // Its approach speed dies away within a few steps of holding.
    EXPECT_NEAR(Distance(boss), manager->roleDistancePlanes, 2.0f);
}

// The tank has no flight path: its height stays exactly zero, both on the approach and while it
// fires.
TEST_F(EnemyBossTest, TankDrivesOnTheRoadAndFiresFromItsMuzzle) {
    Build(3);
    EnemyBoss* boss = SpawnBoss(kTank);
    ASSERT_TRUE(boss);
    auto shots = RecordPosts<MissleInfo>(GameConfig::M_ADD_MISSLE);
    float maxY = 0;
    // Runs to the first shot, keeping the greatest height on the way, and gives up after 3000
    // frames.
    while (shots->empty()) {
        Frames(1);
        maxY = std::max(maxY, boss->transform().position().y);
        ASSERT_LT(engine->time().frameCount, 3000);
    }
    EXPECT_EQ(maxY, 0.0f) << "no flight profile";
    EXPECT_EQ(shots->front().id, 302);
    const Vec3 muzzle = boss->tankMissleTran->position();
    // The muzzle is read after the frame that fired, and the tank may have moved within it, hence
    // 0.3 of slack.
    EXPECT_NEAR(glm::distance(shots->front().pos, muzzle), 0.0f, 0.3f);
    EXPECT_LT(muzzle.z, boss->transform().position().z) << "the barrel points at the player";
    for (int f = 0; f < 600; ++f) {
        Frames(1);
        // The tank keeps within 2 units of the middle, a much narrower band than the 5.5 of the
        // flying boss.
        ASSERT_LE(std::abs(boss->targetPos.x), 2.0f);
        ASSERT_EQ(boss->targetPos.y, 0.0f);
    }
}

class EnemyBossBreakApart : public EnemyBossTest, public ::testing::WithParamInterface<int> {};

// Kills a boss from the real templates and checks that the hull is hidden and its pieces become
// physics bodies thrown away from the centre.
TEST_P(EnemyBossBreakApart, ThrowsEachPieceToItsSideAndUpward) {
    const int id = GetParam();
    Build(3);
    EnemyBoss* boss = SpawnBoss(id);
    Seconds(2);
    Ref<GameObject> obj = &boss->gameObject();
    // A bullet mark on the hull, where the marks of earlier hits sit.
    GameObject* mark = engine->CreateObject("Mark", &boss->transform());
    mark->AddComponent<MeshDecal>();
    // Lets Damage kill directly; otherwise a hit covering the whole life would be refused.
    boss->isInLastBulletDamege = true;
    boss->Damage(boss->life);
    ASSERT_TRUE(boss->isDie);
    for (const Ref<GameObject>& hidden : boss->boomHideObjects) EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(mark->activeSelf()) << "the marks go with the hull";
    // The treads stop scrolling once the tank is dead.
    for (const Ref<UVMove>& tread : boss->tanklvDai) EXPECT_FALSE(tread->enabled());
    if (id == kTank) {
        EXPECT_EQ(boss->tanklvDai.size(), 2u);
    }
    ASSERT_GE(boss->boomObjects.size(), 4u);
    // The throw shows in the bodies' velocities after a physics step.
    Frames(1);
    const Vec3 centre = boss->transform().position();
    int left = 0, right = 0;
    for (const Ref<MeshFilter>& piece : boss->boomObjects) {
        GameObject& g = piece->gameObject();
        EXPECT_TRUE(g.activeInHierarchy()) << g.name();
        auto* hull = g.GetComponent<MeshCollider>();
        ASSERT_TRUE(hull) << g.name();
        // The collider is built from the piece's own mesh, so each fragment collides in the shape
        // it is drawn in.
        EXPECT_EQ(hull->SourceMesh(), piece->mesh);
        auto* body = g.GetComponent<Rigidbody>();
        ASSERT_TRUE(body) << g.name();
        EXPECT_FLOAT_EQ(body->mass, 30.0f);
        auto* mark = g.GetComponentInChildren<BossBoomPoint>(true);
        // A marker under the piece decides its direction when there is one; otherwise the centre
        // of mass does.
        const Vec3 from = mark ? mark->transform().position() : body->worldCenterOfMass();
        const Vec3 d = from - centre;
        const Vec3 v = body->velocity();
        // A piece exactly on the centre line counts as right: an offset of 0 has to give a
        // positive velocity.
        EXPECT_EQ(v.x > 0, d.x >= 0) << g.name() << " flies to its own side";
        EXPECT_GE(std::abs(v.x), 5.0f - 1e-3f);
        EXPECT_LE(std::abs(v.x), 8.0f + 1e-3f);
        // The throw is at least 5 upward, but gravity has already acted for one step; 9.81 * 0.02
        // is about 0.2.
        EXPECT_GE(v.y, 5.0f - 0.2f) << g.name() << " flies upward";
        EXPECT_LE(v.y, 8.0f + 1e-3f);
        EXPECT_EQ(v.z > 0, d.z >= 0) << g.name();
        (v.x < 0 ? left : right)++;
    }
    // Guards against a boss whose pieces would all fly the same way and still pass the checks one
    // by one.
    EXPECT_GE(left, 1);
    EXPECT_GE(right, 1);
    // One frame plus 4.8 s is 4.82 s after the death, and the next wait makes it 5.22 s.
    Seconds(4.8f);
    EXPECT_TRUE(obj);
    Seconds(0.4f);
    EXPECT_FALSE(obj) << "removed 5 s after its death";
}

INSTANTIATE_TEST_SUITE_P(Boss, EnemyBossBreakApart, ::testing::Values(kGunship, kTank),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == kTank ? "Tank" : "Gunship");
                         });

// Pieces without a marker are thrown by where their centre of mass lies.
TEST_F(EnemyBossTest, UnmarkedPiecesFlyByTheirCentreOfMass) {
    Build(3);
    // Built by hand without templates or manager, so the pieces surely have no marker and their
    // places are known exactly.
    GameObject* root = engine->CreateObject("Boss");
    root->transform().SetPosition(Vec3(1, 0, 30));
    root->AddComponent<Rigidbody>()->isKinematic = true;
    auto* boss = root->AddComponent<EnemyBoss>();
    struct Piece {
        Vec3 at;
        float sideSign, lengthSign;
    };
    // One piece lies left and towards +z, the other right and towards -z, so a mix-up of axis or
    // sign fails on at least one of them.
    const Piece pieces[] = {{{-1.5f, 0.5f, 1.0f}, -1, 1}, {{2.0f, 0.5f, -0.5f}, 1, -1}};
    for (const Piece& p : pieces) {
        GameObject* g = engine->CreateObject("Piece", &root->transform());
        g->transform().SetLocalPosition(p.at);
        boss->boomObjects.push_back(g->AddComponent<MeshFilter>(Mesh::Box(Vec3(1, 0.5f, 1))));
        // The pieces start inactive, as parts that appear only when the boss breaks apart.
        g->SetActive(false);
    }
    Frames(1);
    boss->life = 10;
    boss->isInLastBulletDamege = true;
    boss->Damage(10);
    ASSERT_TRUE(boss->isDie);
    Frames(1);
    for (size_t i = 0; i < boss->boomObjects.size(); ++i) {
        auto* body = boss->boomObjects[i]->gameObject().GetComponent<Rigidbody>();
        ASSERT_TRUE(body);
        const Vec3 v = body->velocity();
        EXPECT_GT(v.x * pieces[i].sideSign, 4.9f) << i;
        EXPECT_GT(v.y, 4.8f) << i;
        // Along the road the throw is weaker than sideways, about 1 to 2 against at least 5; the
        // limits leave 0.1 for what one step changes.
        EXPECT_GT(v.z * pieces[i].lengthSign, 0.9f) << i;
        EXPECT_LT(std::abs(v.z), 2.1f) << i;
        const Vec3 w = body->angularVelocity();
        // The spin is the velocity scaled by one factor, so the lengths alone give that factor: a
        // speed of 8 with a spin of 32 makes 4.
        const float ratio = glm::length(w) / glm::length(v);
        EXPECT_GE(ratio, 3.0f - 1e-3f) << "spin is the velocity times 3 to 5";
        EXPECT_LE(ratio, 5.0f + 1e-3f);
    }
}

// Empties one entry in each of the three part lists before the kill; the death has to step over
// the null references and still throw the rest.
TEST_F(EnemyBossTest, PartsDestroyedBeforeTheDeathAreSkippedWhenItBreaksApart) {
    Build(3);
    EnemyBoss* boss = SpawnBoss(kTank);
    Frames(1);
    ASSERT_GE(boss->boomObjects.size(), 2u);
    ASSERT_FALSE(boss->boomHideObjects.empty());
    ASSERT_FALSE(boss->tanklvDai.empty());
    engine->Destroy(&boss->boomObjects.front()->gameObject());
    engine->Destroy(boss->boomHideObjects.front().get());
    engine->Destroy(&boss->tanklvDai.front()->gameObject());
    // Destruction takes effect by the end of a frame. The entries stay in the lists and only their
    // references turn null.
    Frames(1);
    EXPECT_FALSE(boss->boomObjects.front());
    EXPECT_FALSE(boss->boomHideObjects.front());
    EXPECT_FALSE(boss->tanklvDai.front());

    boss->isInLastBulletDamege = true;
    boss->Damage(boss->life);
    ASSERT_TRUE(boss->isDie);
    Frames(1);
    int thrown = 0;
    for (const Ref<MeshFilter>& piece : boss->boomObjects) {
        if (!piece) continue;
        EXPECT_TRUE(piece->gameObject().GetComponent<Rigidbody>()) << piece->gameObject().name();
        ++thrown;
    }
    // Without this count the loop would also pass if no piece were left to check.
    EXPECT_GE(thrown, 1) << "the pieces left still fly";
}

// The second hit lands 0.06 s after the first, and the colour is read at 0.12 s. It must be white
// by then, so a hit during a flash does not prolong it.
TEST_F(EnemyBossTest, HitFlashesBodyAndTurretRedForATenthOfASecond) {
    Build(3);
    EnemyBoss* boss = SpawnBoss(kTank);
    ASSERT_TRUE(boss->meshRendererTankTop);
    Hit(boss->InstanceID(), 5);
    EXPECT_EQ(boss->meshRenderer->EffectiveColor(), Color::Red());
    EXPECT_EQ(boss->meshRendererTankTop->EffectiveColor(), Color::Red());
    Frames(3);
    Hit(boss->InstanceID(), 5);
    Frames(3);
    EXPECT_EQ(boss->meshRenderer->EffectiveColor(), Color::White()) << "0.1 s after the first hit";
    EXPECT_EQ(boss->meshRendererTankTop->EffectiveColor(), Color::White());
}

}  // namespace
}  // namespace rg::game::test
