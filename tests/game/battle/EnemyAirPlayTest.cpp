/*
 * Flies aircraft in a headless battle and checks them from appearance to removal: the dive and
 * climb back to cruise height, the holding distance, the missiles, the coins and the fall after
 * the kill. Tests of one plane's behaviour build the battle without the enemy manager and set the
 * plane up through Fighter or Aircraft. Tests of spawning and of the battle's end need the manager
 * and take their planes from SpawnPlane, after one frame. Message recorders have to exist before
 * the action they watch. Frames last 0.02 s, so frame counts convert directly to seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/enemies/EnemyCarCollision.h"
#include "tests/game/battle/BossBattleFixture.h"
#include "tests/game/battle/TouchedObjects.h"

namespace rg::game::test {
namespace {

class EnemyAirPlayTest : public BossBattle {
  protected:
    // An aircraft (a fighter unless named) set up by hand as the spawner sets
    // one up, at cruise height `cruise` and `distance` behind the player.
    EnemyAirPlay* Fighter(float cruise, float distance = 40, float x = 1.0f) {
        return Aircraft("Fighter", cruise, distance, x);
    }
    // A missing template records a failure and returns null, so callers assert on the result
    // before they use it.
    EnemyAirPlay* Aircraft(const std::string& name, float cruise, float distance = 40,
                           float x = 1.0f) {
        auto tmpl = Resources::Load<Template>("Enemy/AirPlane/" + name);
        EXPECT_TRUE(tmpl);
        if (!tmpl) return nullptr;
        auto* plane = Instantiate(tmpl)->GetComponent<EnemyAirPlay>();
        plane->InitData();
        plane->UpdateLife(15);
        // The distance is measured from where the car is now, so a plane made late in a test still
        // starts `distance` away in z.
        plane->UpdatePosition(Vec3(x, cruise, roleCar->CarPosition().z + distance));
        // 14 is the range at which the plane stops approaching; the tests find it again as a
        // minDistanceZ of 14 + 1 = 15.
        plane->UpdateSpeed(roleCar->speedZ, 14);
        plane->UpdateFlyParameter(40);
        return plane;
    }
    // Measured along the road only, so sideways and vertical offsets do not count.
    float Distance(const EnemyAirPlay* plane) const {
        return std::abs(plane->targetPos.z - roleCar->CarPosition().z);
    }
};

// Runs the whole approach from 40 units out with a cruise height of 5, so the plane starts at 10,
// sinks to minPosY and must be back at 5 when 15 units are left.
TEST_F(EnemyAirPlayTest, ApproachDivesClimbsBackToCruiseAndHolds) {
    BuildBossBattle(2, {.manager = false});
    EnemyAirPlay* plane = Fighter(5.0f);
    ASSERT_TRUE(plane);
    EXPECT_FLOAT_EQ(plane->transform().position().y, 10.0f) << "appears 5 above its cruise height";
    EXPECT_FLOAT_EQ(plane->maxPosY, 10.0f);
    EXPECT_FLOAT_EQ(plane->minDistanceZ, 15.0f);
    const float dive = 10.0f - plane->minPosY;
    // The share of the vertical path that is spent diving. With a lowest point of 3, for example,
    // the dive is 7 and the climb 2, which gives 7 / 9, about 0.78.
    EXPECT_FLOAT_EQ(plane->posYPecent, dive / (dive + 5.0f - plane->minPosY));
    ASSERT_TRUE(plane->carRigid);
    EXPECT_FALSE(plane->carRigid->useGravity);
    EXPECT_TRUE(HasConstraint(plane->carRigid->constraints, RigidbodyConstraints::FreezeRotation));

    // 100 lies above any height flown here, so the first frame replaces it; -1 means that the end
    // height has not been taken yet.
    float lowest = 100, heightAtEnd = -1;
    bool nosedDown = false;
    while (plane->enemyMoveState == EnemyMoveState::HIGH_SPEED) {
        Frames(1);
        lowest = std::min(lowest, plane->targetPos.y);
        if (plane->transform().forward().y > 0.05f) nosedDown = true;  // nose (-z) low
        // Taken once, in the first frame at or inside minDistanceZ, because the climb has to be
        // finished there and not only when holding begins one unit later.
        if (heightAtEnd < 0 && Distance(plane) <= plane->minDistanceZ)
            heightAtEnd = plane->targetPos.y;
        // Ends the test after 2000 frames, 40 s, if the plane never leaves its approach; without
        // it the loop would not end.
        ASSERT_LT(engine->time().frameCount, 2000);
    }
    EXPECT_NEAR(lowest, plane->minPosY, 0.1f);
    EXPECT_TRUE(nosedDown);
    EXPECT_NEAR(heightAtEnd, 5.0f, 0.05f) << "back at cruise height one unit outside its range";
    EXPECT_LT(Distance(plane), 14.0f);

    // Holding: the height stays, the attitude levels out.
    const float held = plane->targetPos.y;
    Seconds(2);
    // An exact comparison, since holding must not touch the height at all, while the attitude
    // below is only required to come close to level.
    EXPECT_FLOAT_EQ(plane->targetPos.y, held);
    EXPECT_LT(std::abs(plane->transform().forward().y), 0.02f);
}

class EnemyAirPlayRange : public EnemyAirPlayTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(EnemyAirPlayRange, HoldsItsRangeAndNeverCreepsOutOfReach) {
    const char* name = GetParam();
    BuildBossBattle(2, {.manager = false});
    EnemyAirPlay* plane = Aircraft(name, 5.0f);
    ASSERT_TRUE(plane);
    while (plane->enemyMoveState == EnemyMoveState::HIGH_SPEED) {
        Frames(1);
        // A far wider bound than in the fighter's test, because it has to serve each aircraft
        // named in the parameters.
        ASSERT_LT(engine->time().frameCount, 100000);
    }
    Seconds(2);  // the speed settles on the player's
    const float holding = Distance(plane);
    Seconds(60);
    EXPECT_NEAR(Distance(plane), holding, 0.5f) << "a creeping aircraft passes the camera for good";
}

INSTANTIATE_TEST_SUITE_P(Aircraft, EnemyAirPlayRange, ::testing::Values("Fighter", "Bomber"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The normal profile ends its climb before the range is reached. Here the range comes early, and
// the plane must keep the height it has instead of finishing the dive or jumping to cruise height.
TEST_F(EnemyAirPlayTest, ReachingItsRangeMidDiveHoldsTheHeightReached) {
    BuildBossBattle(2, {.manager = false});
    EnemyAirPlay* plane = Fighter(6.0f);
    ASSERT_TRUE(plane);
    Seconds(1.0f);
    const float midDive = plane->targetPos.y;
    // The plane appears at 6 + 5 = 11, so a height below 10.5 shows that the dive has begun, and
    // the next check that it is not nearly over.
    ASSERT_LT(midDive, 10.5f);
    ASSERT_GT(midDive, plane->minPosY + 1.0f) << "still diving";
    // The player closes in faster than planned: the range is reached now.
    plane->roleDistance = Distance(plane) + 1.0f;
    // One step is enough for the switch to holding. That step may still move the plane a little,
    // hence the 0.2 allowed on the height below.
    Frames(1);
    EXPECT_EQ(plane->enemyMoveState, EnemyMoveState::CLOSE_WAIT);
    const float held = plane->targetPos.y;
    EXPECT_NEAR(held, midDive, 0.2f);
    Seconds(4);
    EXPECT_FLOAT_EQ(plane->targetPos.y, held);
    // The transform has to agree with targetPos, so the plane on screen holds still as well as the
    // planned position.
    EXPECT_FLOAT_EQ(plane->transform().position().y, held);
}

// Starts 16 units out, just two outside the range, so that holding begins soon and the 30 s of the
// loop leave room for several launches.
TEST_F(EnemyAirPlayTest, FirstMissileComesShootTimeMinAfterHoldingBelowTheAircraft) {
    BuildBossBattle(2, {.manager = false});
    EnemyAirPlay* plane = Fighter(5.0f, 16.0f);
    ASSERT_TRUE(plane);
    auto launches = RecordPosts<MissleInfo>(GameConfig::M_ADD_MISSLE);
    int holdFrame = -1;
    std::vector<int> launchFrames;
    for (int f = 0; f < 1500; ++f) {
        Frames(1);
        if (holdFrame < 0 && plane->enemyMoveState == EnemyMoveState::CLOSE_WAIT) holdFrame = f;
        // Compares the recorded posts with the frames noted so far, which ties a launch to the
        // frame it came in and checks the plane's position before it moves on.
        if (launches->size() > launchFrames.size()) {
            launchFrames.push_back(f);
            const MissleInfo& info = launches->back();
            EXPECT_EQ(info.id, plane->missleID);
            const Vec3 p = plane->transform().position();
            EXPECT_NEAR(info.pos.x, p.x, 1e-4f);
            EXPECT_NEAR(info.pos.y, p.y - 0.4f, 1e-3f);
        }
    }
    ASSERT_GE(holdFrame, 0);
    ASSERT_GE(launchFrames.size(), 3u);
    // Counted from the first step spent holding, in steps of 0.02 s.
    EXPECT_NEAR((launchFrames[0] - holdFrame) * kStep, plane->shootTimeMin, 1.5f * kStep);
    for (size_t i = 1; i < launchFrames.size(); ++i) {
        // Launches in frames 100 and 160, for example, lie 60 * 0.02 = 1.2 s apart.
        const float gap = (launchFrames[i] - launchFrames[i - 1]) * kStep;
        EXPECT_GE(gap, plane->shootTimeMin - kStep);
        EXPECT_LE(gap, plane->shootTimeMax + kStep);
    }
}

// The complete set of coin amounts a kill can pay at a level. A value that never turns up fails
// the test just as an unexpected one does.
struct RewardCase {
    int level;
    std::set<int> rewards;
};

class EnemyAirPlayRewards : public EnemyAirPlayTest,
                            public ::testing::WithParamInterface<RewardCase> {};

// a = level + 5 plus a draw below max(3, a / 5), times 1.2, truncated.
TEST_P(EnemyAirPlayRewards, ByLevel) {
    // Level 2 starts from 7 and draws 0 to 2, so 8.4, 9.6 and 10.8 become 8, 9 and 10. Level 3
    // gives 9.6, 10.8 and 12, which is why 11 is absent. At level 20 the draw widens to 25 / 5 = 5
    // values.
    const RewardCase& c = GetParam();
    GameData::Instance().Level(c.level);
    // The running total is compared with the sum of the posts, so it has to start at zero.
    GameData::Instance().LevelRewardCoin(0);
    BuildBossBattle(c.level, {.manager = false});
    auto coins = RecordPosts<CoinsTip>(GameConfig::M_ENEMY_COINS);
    std::set<int> seen;
    int sum = 0;
    // With five equally likely amounts, 60 kills miss one of them less than once in 100,000 runs.
    for (int i = 0; i < 60; ++i) {
        EnemyAirPlay* plane = Fighter(5.0f);
        plane->Damage(plane->life);
        ASSERT_TRUE(plane->isDie);
        // Exactly one coin message per kill; a second one would count the reward twice.
        ASSERT_EQ(coins->size(), size_t(i + 1));
        seen.insert(coins->back().number);
        sum += coins->back().number;
    }
    EXPECT_EQ(seen, c.rewards);
    EXPECT_EQ(GameData::Instance().LevelRewardCoin(), sum);
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyAirPlayRewards,
                         ::testing::Values(RewardCase{2, {8, 9, 10}}, RewardCase{3, {9, 10, 12}},
                                           RewardCase{20, {30, 31, 32, 33, 34}}),
                         [](const ::testing::TestParamInfo<RewardCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// Goes through the kill once on each side of the road: the last hit, the hand-over to physics, the
// throw and the removal.
TEST_F(EnemyAirPlayTest, ShotDownItFallsAwayFromThePlayerOutOfReachAndGoes) {
    BuildBossBattle(2, {.manager = false});
    struct Side {
        float x;
        float sign;
    };
    for (Side side : {Side{2.0f, 1.0f}, Side{-2.0f, -1.0f}}) {
        EnemyAirPlay* plane = Fighter(5.0f, 20.0f, side.x);
        ASSERT_TRUE(plane);
        Frames(5);
        // A Ref reads as null once its object is destroyed, so the removal can be checked without
        // touching a dead pointer.
        Ref<GameObject> obj = &plane->gameObject();
        plane->Damage(plane->life - 1);
        EXPECT_FALSE(plane->isDie) << "one life point left";
        EXPECT_EQ(plane->meshRenderer->EffectiveColor(), Color::Red()) << "flashes red";
        // Six frames are 0.12 s, by which time the red flash must have gone.
        Frames(6);
        EXPECT_EQ(plane->meshRenderer->EffectiveColor(), Color::White());

        plane->Damage(1);
        ASSERT_TRUE(plane->isDie);
        const int dieLayer = Layers::NameToLayer("EnemyCarDie");
        // The whole tree is checked, since a child left on its old layer would still collide as a
        // living enemy.
        obj->Visit(true, [&](GameObject& g) {
            EXPECT_EQ(g.layer(), dieLayer) << g.name();
            return true;
        });
        EXPECT_FALSE(plane->bloodImage->transform().parent()->gameObject().activeSelf());
        Rigidbody* body = plane->carRigid.get();
        // In flight the script moves the plane, without gravity and with rotation frozen. For the
        // fall these settings have to be undone together, or the wreck would hang in the air or
        // stay level.
        EXPECT_FALSE(body->isKinematic);
        EXPECT_TRUE(body->useGravity);
        EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
        Frames(1);
        EXPECT_GT(body->velocity().y, 4.0f);
        // Multiplying by the sign lets one check serve both sides: a velocity of -5 on the left
        // gives 5.
        EXPECT_GT(body->velocity().x * side.sign, 4.0f) << "thrown to its own side";
        const Vec3 held = plane->targetPos;
        Frames(20);
        EXPECT_LT(plane->transform().position().y, held.y + 3.0f);
        EXPECT_NE(plane->transform().position(), held) << "physics has it now";
        // The 21 frames since the kill are 0.42 s, so this reaches 4.92 s, just short of the
        // removal, and the next wait reaches 5.62 s.
        Seconds(4.5f);
        EXPECT_TRUE(obj) << "still falling";
        Seconds(0.7f);
        EXPECT_FALSE(obj) << "removed 5 s after the kill";
    }
}

TEST_F(EnemyAirPlayTest, FrozenWhenTheBattleEnds) {
    BuildBossBattle(2, {.manager = true});
    Frames(1);
    EnemyAirPlay* plane = SpawnPlane(201);
    ASSERT_TRUE(plane);
    Seconds(1);
    OrbEvents::Instance().PostEvent(GameConfig::M_UI_GAME_OVER, false);
    // Already true when PostEvent returns, as handlers run inside the call and no frame has
    // passed.
    EXPECT_TRUE(plane->isStop);
    const Vec3 at = plane->transform().position();
    Seconds(2);
    EXPECT_EQ(plane->transform().position(), at);
}

// At level 4 both templates are loaded, but the log names only 201 as due to appear; 202 is
// spawned on request.
TEST_F(EnemyAirPlayTest, SpawnerCreatesBothTemplatesWithTheirLevels) {
    BuildBossBattle(4, {.manager = true});
    Frames(1);
    // The fighter from level 2, the bomber later.
    EXPECT_TRUE(logs.Contains("出站的飞机:201"));
    EXPECT_FALSE(logs.Contains("出站的飞机:202"));
    EXPECT_EQ(manager->dicPlaneTemplates.size(), 2u);
    auto tips = CountPosts(GameConfig::M_SHOW_AIRPLANETIP);
    EnemyAirPlay* bomber = SpawnPlane(202);
    ASSERT_TRUE(bomber);
    EXPECT_EQ(*tips, 1);
    EXPECT_GE(bomber->targetPosY, 3.5f);
    EXPECT_LE(bomber->targetPosY, 7.0f);
    EXPECT_FLOAT_EQ(bomber->transform().position().y, bomber->targetPosY + 5.0f);
    // The product is truncated before it is tripled. A scale of 1.5 on a level life of 17 gives
    // 25.5, then 25, then 75, not 76.
    EXPECT_EQ(bomber->life, int(bomber->lifeScale * float(manager->levelBlood)) * 3);
    EXPECT_EQ(bomber->transform().parent(), &manager->transform());
    ASSERT_TRUE(bomber->collisionScript);
    EXPECT_TRUE(bomber->collisionScript->gameObject().CompareTag("Enemy"));
    // The explosion particles are gathered when the plane starts, which takes a frame after the
    // spawn.
    Frames(1);
    EXPECT_FALSE(bomber->boomParticleSystems.empty()) << "collected when it starts";
    // A hit through the spawner reaches it by its relay key.
    const int before = bomber->life;
    Hit(bomber->InstanceID(), 3);
    EXPECT_EQ(bomber->life, before - 3);
    EnemyAirPlay* fighter = SpawnPlane(201);
    ASSERT_TRUE(fighter);
    EXPECT_EQ(*tips, 1) << "only the first aircraft of a battle is announced";
}

// Checks contacts between the relays, the collision children of the enemies, by putting three of
// them on one spot and recording what each touches.
TEST_F(EnemyAirPlayTest, AircraftRelaysMeetCarsRelaysButNoAircraftRelayNorEnemyBody) {
    // A fighter and a bomber parked on a car, all three relays overlapping
    // and each relay inside the others' bodies.
    BuildBossBattle(2, {.manager = false});
    EnemyCar* car = SpawnCar("SportsCar", {1, 0, roleCar->CarPosition().z + 20});
    EnemyAirPlay* fighter = Fighter(5.0f);
    EnemyAirPlay* bomber = Aircraft("Bomber", 5.0f);
    ASSERT_TRUE(car && fighter && bomber);
    // Stopped, so that no script moves the three apart before the physics has reported the
    // overlaps.
    car->isStop = true;
    const Vec3 spot = car->collisionScript->ColPosition();
    for (EnemyAirPlay* plane : {fighter, bomber}) {
        plane->isStop = true;
        plane->transform().SetPosition(spot);
    }
    auto* carHeard = car->collisionScript->gameObject().AddComponent<TouchedObjects>();
    auto* fighterHeard = fighter->collisionScript->gameObject().AddComponent<TouchedObjects>();
    auto* bomberHeard = bomber->collisionScript->gameObject().AddComponent<TouchedObjects>();
    // Contacts are reported by physics steps, so the listeners hear nothing until frames have run.
    Frames(2);

    const GameObject* fighterRelay = &fighter->collisionScript->gameObject();
    const GameObject* bomberRelay = &bomber->collisionScript->gameObject();
    // The car holds back for the aircraft as for any enemy it touches.
    EXPECT_TRUE(carHeard->Heard(fighterRelay));
    EXPECT_TRUE(carHeard->Heard(bomberRelay));
    EXPECT_TRUE(fighterHeard->Heard(&car->collisionScript->gameObject()));
    // Nobody reacts to the rest, and the broadphase never pairs them.
    EXPECT_FALSE(fighterHeard->Heard(bomberRelay));
    EXPECT_FALSE(bomberHeard->Heard(fighterRelay));
    // Three listeners against three bodies makes nine checks, including each relay against its own
    // body.
    for (const TouchedObjects* heard : {carHeard, fighterHeard, bomberHeard}) {
        for (const GameObject* body :
             {&car->gameObject(), &fighter->gameObject(), &bomber->gameObject()}) {
            EXPECT_FALSE(heard->Heard(body)) << body->name();
        }
    }
}

}  // namespace
}  // namespace rg::game::test
