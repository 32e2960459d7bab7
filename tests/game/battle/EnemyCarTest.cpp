/*
 * Drives single enemy cars frame by frame behind a player who heads straight on, and checks their
 * chase states, rams, contact between cars, hit feedback and death. The fixture builds a level 1
 * battle and runs it for one frame; each test then spawns cars at chosen positions, often
 * overwrites their public fields to reach a state directly, and advances game time with Frames,
 * Seconds or RunUntil. Forward is negative z, so a positive Gap means the car is behind, and a
 * more negative speedZ means it is gaining on the player.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/enemies/EnemyCarCollision.h"
#include "game/battle/player/BulletManager.h"
#include "tests/game/battle/EnemyBattleFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

// Level 1 keeps the player's car driving straight down the middle.
class EnemyCarTest : public EnemyBattle {
  protected:
    void SetUp() override {
        EnemyBattle::SetUp();
        BuildBattle(1, false);
        // Rams have to cost blood in these tests; with the flag set, the ram test would see no
        // loss.
        roleCar->isInNoDamage = false;
        Frames(1);
    }
    float Gap(const EnemyCar* car) const {
        return car->transform().position().z - roleCar->CarPosition().z;
    }
    // Runs frames until `done` holds (at most `limit` seconds); returns the
    // game seconds it took, or a negative value.
    template <class F>
    float RunUntil(F done, float limit) {
        // The condition is tested before each frame, so a state that already holds returns 0.
        // Callers that assert a result greater than 0 therefore also require that the state was
        // not there on entry. A limit of 20 s allows about 1000 steps of 0.02 s.
        for (int i = 0; i < int(limit / kStep); ++i) {
            if (done()) return float(i) * kStep;
            Frames(1);
        }
        // One last check, so a condition met by the final frame still counts as reached.
        return done() ? limit : -1.0f;
    }
};

// The scaled extra speed is 10 * 0.4 = 4, subtracted from the player's -10 to give -14. The
// player's own motion cancels out in Gap, which shrinks by 4 in one second.
TEST_F(EnemyCarTest, CatchesUpAtFourTenthsOfItsExtraSpeed) {
    EnemyCar* car = SpawnCar("SportsCar", {kRoadHalfWidth, 0, 30});
    car->initDeltaSpeed = 10;  // as if authored 10 (InitData has already scaled it)
    car->initDeltaSpeed *= 0.4f;
    car->UpdateSpeed(kPlayerSpeed, 12, false);
    EXPECT_FLOAT_EQ(car->speedZ, -14.0f);
    Frames(1);
    const float start = Gap(car);
    Seconds(1);
    EXPECT_NEAR(start - Gap(car), 4.0f, 0.05f) << "relative 4 units per second";
    EXPECT_EQ(car->enemyMoveState, EnemyMoveState::HIGH_SPEED);
}

// Follows one car from the approach through CLOSE_ROLE, ATTACH_ROLE, COL_ROLE and CLOSE_WAIT back
// to CLOSE_ROLE. COL_ROLE is entered here when the time alongside runs out, with no ram posted, so
// that state means dropping back and not necessarily contact.
TEST_F(EnemyCarTest, RunsTheWholeCycleWithoutTouchingThePlayer) {
    // Far to the side and without drift: the car never touches the player.
    EnemyCar* car = SpawnCar("SportsCar", {kRoadHalfWidth, 0, 30});
    car->speedX = 0;
    auto rams = CountPosts(GameConfig::M_ENEMY_COL_ROLE);

    ASSERT_GT(RunUntil([&] { return car->enemyMoveState == EnemyMoveState::CLOSE_ROLE; }, 20), 0);
    EXPECT_LT(Gap(car), 12.0f);
    // Subtracting makes the speed more negative, which closes the gap; COL_ROLE below adds the
    // same amount to fall behind.
    EXPECT_FLOAT_EQ(car->speedZ, kPlayerSpeed - car->colseSpeed);

    ASSERT_GT(RunUntil([&] { return car->enemyMoveState == EnemyMoveState::ATTACH_ROLE; }, 20), 0);
    EXPECT_LT(std::abs(Gap(car)), 2.0f);
    EXPECT_FLOAT_EQ(car->speedZ, kPlayerSpeed);
    EXPECT_FLOAT_EQ(car->attackRoleTime, 3.0f);

    const float alongside =
        RunUntil([&] { return car->enemyMoveState == EnemyMoveState::COL_ROLE; }, 10);
    EXPECT_NEAR(alongside, 3.0f, 0.05f) << "three seconds alongside, then it drops back";
    EXPECT_FLOAT_EQ(car->speedZ, kPlayerSpeed + car->colseSpeed);
    EXPECT_EQ(*rams, 0);

    ASSERT_GT(RunUntil([&] { return car->enemyMoveState == EnemyMoveState::CLOSE_WAIT; }, 20), 0);
    EXPECT_GT(std::abs(Gap(car)), 6.0f);
    EXPECT_FLOAT_EQ(car->speedZ, kPlayerSpeed);
    // The wait may already have been counted down by one step when RunUntil sees the new state,
    // hence the kStep of slack.
    EXPECT_GE(car->closeWaitTime, 0.5f * car->closeRoleWait - kStep);
    EXPECT_LE(car->closeWaitTime, car->closeRoleWait);

    // Waiting within reach: it closes in again.
    ASSERT_GT(RunUntil([&] { return car->enemyMoveState != EnemyMoveState::CLOSE_WAIT; }, 5), 0);
    EXPECT_EQ(car->enemyMoveState, EnemyMoveState::CLOSE_ROLE);
}

TEST_F(EnemyCarTest, WaitOutOfReachSendsItBackToHighSpeed) {
    EnemyCar* car = SpawnCar("Pickup", {kRoadHalfWidth, 0, 30});
    car->enemyMoveState = EnemyMoveState::CLOSE_WAIT;
    car->closeWaitTime = 0.1f;
    // Matching the player's speed keeps the gap near 30, well beyond the reach of about 12, until
    // the 0.1 s wait ends.
    car->speedZ = car->preSpeedZ = kPlayerSpeed;
    Seconds(0.2f);
    EXPECT_EQ(car->enemyMoveState, EnemyMoveState::HIGH_SPEED);
    EXPECT_FLOAT_EQ(car->speedZ, kPlayerSpeed - car->initDeltaSpeed);
}

TEST_F(EnemyCarTest, RamDropsBackAtOnceAndDamagesThePlayer) {
    // Directly behind the player at x = 0, and without drift below, so closing in must end in
    // contact.
    EnemyCar* car = SpawnCar("SportsCar", {0, 0, 14});
    car->speedX = 0;
    auto rams = CountPosts(GameConfig::M_ENEMY_COL_ROLE);
    auto shakes = CountPosts(GameConfig::M_CAMERA_SHAKE);
    const int blood = roleCar->curBlood;
    ASSERT_GT(RunUntil([&] { return *rams > 0; }, 20), 0);
    EXPECT_EQ(car->enemyMoveState, EnemyMoveState::COL_ROLE) << "in the step of the contact";
    EXPECT_EQ(*rams, 1);
    EXPECT_EQ(*shakes, 1);
    EXPECT_EQ(roleCar->curBlood, blood - 1);
    EXPECT_FLOAT_EQ(car->speedZ, kPlayerSpeed + car->colseSpeed);
    Seconds(2);
    EXPECT_EQ(*rams, 1) << "one ram per contact";
}

TEST_F(EnemyCarTest, DriftStaysInsideTheRoad) {
    EnemyCar* car = SpawnCar("SportsCar", {kRoadHalfWidth - 0.1f, 0, 13});
    // At 50 units per second one 0.02 s step covers a whole unit, ten times the 0.1 left to the
    // road's edge, so the limit is needed from the first outward step.
    car->speedX = 50;  // far too fast on purpose
    car->enemyMoveState = EnemyMoveState::CLOSE_ROLE;
    car->curSpeedX = 50;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_LE(std::abs(car->targetPos.x), kRoadHalfWidth + 1e-5f);
    }
}

struct TouchCase {
    const char* what;
    EnemyMoveState frontState;
    float frontWaitMin, frontWaitMax;  // fractions of closeRoleWait; < 0: unchanged
    bool frontAtRoleSpeed;
};

class EnemyCarTouchTest : public EnemyCarTest, public ::testing::WithParamInterface<TouchCase> {};

// The car with the greater z (further behind) holds back at a reduced speed;
// the other reacts only if it was waiting or dropping back.
TEST_P(EnemyCarTouchTest, TwoCarsTouching) {
    const TouchCase& c = GetParam();
    EnemyCar* front = SpawnCar("SportsCar", {-3, 0, 20});
    EnemyCar* back = SpawnCar("SportsCar", {-3, 0, 22});
    // Stopped cars keep their z distance of 2 and do not count down their waits, so the exact
    // values set below survive unless the contact changes them.
    for (EnemyCar* car : {front, back}) car->isStop = true;  // hold them still
    front->enemyMoveState = c.frontState;
    // 123 and -99 are marker values: finding them again proves that the contact left the wait or
    // the speed alone.
    front->closeWaitTime = 123;
    front->speedZ = -99;
    back->enemyMoveState = EnemyMoveState::ATTACH_ROLE;
    Frames(2);
    EXPECT_EQ(back->enemyMoveState, EnemyMoveState::CLOSE_WAIT);
    EXPECT_GE(back->closeWaitTime, 0.5f * back->closeRoleWait);
    EXPECT_LE(back->closeWaitTime, 0.8f * back->closeRoleWait);
    // Adding half of colseSpeed makes the car slower than the player, so it falls back from the
    // car in front.
    EXPECT_FLOAT_EQ(back->speedZ, kPlayerSpeed + 0.5f * back->colseSpeed);
    EXPECT_EQ(back->curSpeedX, 0.0f);
    if (c.frontWaitMin >= 0) {
        EXPECT_EQ(front->enemyMoveState, EnemyMoveState::CLOSE_WAIT);
        EXPECT_GE(front->closeWaitTime, c.frontWaitMin * front->closeRoleWait);
        EXPECT_LE(front->closeWaitTime, c.frontWaitMax * front->closeRoleWait);
    } else {
        EXPECT_EQ(front->enemyMoveState, c.frontState);
        EXPECT_EQ(front->closeWaitTime, 123);
    }
    // A waiting front car keeps its timer but still has its speed set to the player's; one that is
    // racing up keeps both.
    EXPECT_FLOAT_EQ(front->speedZ, c.frontAtRoleSpeed ? kPlayerSpeed : -99.0f);
}

INSTANTIATE_TEST_SUITE_P(
    FrontState, EnemyCarTouchTest,
    ::testing::Values(TouchCase{"dropping back", EnemyMoveState::COL_ROLE, 0.25f, 0.5f, true},
                      TouchCase{"waiting", EnemyMoveState::CLOSE_WAIT, -1, -1, true},
                      TouchCase{"racing up", EnemyMoveState::HIGH_SPEED, -1, -1, false}),
    rg::test::NameByWhat());

// The second hit at 0.04 s must not extend the flash. If it restarted the 0.1 s, the car would
// stay red until 0.14 s and the check at 0.12 s would fail. Once the flash is over, a new hit
// starts another.
TEST_F(EnemyCarTest, HitsFlashRedForATenthOfASecondFromTheFirst) {
    EnemyCar* car = SpawnCar("Truck", {kRoadHalfWidth, 0, 30});
    auto colour = [&] { return car->meshRenderer->propertyBlock().GetColor("_Color"); };
    car->Damage(1);
    ASSERT_TRUE(colour());
    EXPECT_EQ(*colour(), Color::Red());
    Frames(2);  // 0.04 s
    car->Damage(1);
    Frames(2);  // 0.08 s
    EXPECT_EQ(*colour(), Color::Red());
    Frames(2);  // 0.12 s: 0.1 s after the first hit
    EXPECT_EQ(*colour(), Color::White());
    car->Damage(1);
    EXPECT_EQ(*colour(), Color::Red());
}

TEST_F(EnemyCarTest, LifeAndBarFollowTheHits) {
    EnemyCar* car = SpawnCar("Pickup", {kRoadHalfWidth, 0, 30});
    // The cut to a whole number comes before the tripling: a scale of 0.75 would give int(10.5) *
    // 3 = 30, not 31.
    EXPECT_EQ(car->life, int(car->lifeScale * 14) * 3)
        << "the template's share of the level-1 life, three times";
    // The bar shows life divided by lifeInit, so both are set: 6 / 10 after the first hit, 2 / 10
    // after the second.
    car->lifeInit = car->life = 10;
    ASSERT_NE(car->bloodImage, nullptr);
    EXPECT_EQ(Color32(car->bloodImage->color), car->bloodGreen);
    car->Damage(4);
    EXPECT_FLOAT_EQ(car->bloodImage->fillAmount, 0.6f);
    car->Damage(4);
    EXPECT_FLOAT_EQ(car->bloodImage->fillAmount, 0.2f);
    EXPECT_FALSE(car->isDie);
    // Life would fall to -2 here; the fill stops at 0 instead of going negative.
    car->Damage(4);
    EXPECT_TRUE(car->isDie);
    EXPECT_FLOAT_EQ(car->bloodImage->fillAmount, 0.0f);
    EXPECT_FALSE(car->bloodImage->transform().parent()->gameObject().activeSelf()) << "bar hidden";
}

TEST_F(EnemyCarTest, BarTurnsRedWhenTheNextBulletKills) {
    // Life 10 against bullets of 4: red after the second hit (2 < 4), dead
    // at the third.
    GameObject* bullets = engine->CreateObject("BulletManager");
    gameCon->bulletManager = bullets->AddComponent<BulletManager>();
    // The colour depends on this damage compared with the life left: 6 is not below 4, so the bar
    // stays green after the first hit.
    gameCon->bulletManager->bulletDamage = 4;
    EnemyCar* car = SpawnCar("SportsCar", {kRoadHalfWidth, 0, 30});
    car->lifeInit = car->life = 10;
    const Color32 expected[] = {car->bloodGreen, car->bloodRed, car->bloodRed};
    for (int hit = 0; hit < 3; ++hit) {
        car->Damage(4);
        EXPECT_EQ(Color32(car->bloodImage->color), expected[hit]) << "after hit " << hit + 1;
        EXPECT_EQ(car->isDie, hit == 2);
    }
}

TEST_F(EnemyCarTest, WreckIsThrownAwayFromThePlayerAndRemovedAfterItsTime) {
    EnemyCar* right = SpawnCar("SportsCar", {3, 0, 25});
    EnemyCar* left = SpawnCar("SportsCar", {-3, 0, 25});
    Frames(1);
    right->Damage(100000);
    left->Damage(100000);
    EXPECT_GT(right->carRigid->velocity().x, 4.9f);
    EXPECT_LT(left->carRigid->velocity().x, -4.9f);
    EXPECT_NEAR(right->carRigid->velocity().y, 7.0f, 0.2f);
    // The reference reads empty once the object is destroyed, so the removal can be tested without
    // touching a dead pointer.
    Ref<GameObject> wreck(&right->gameObject());
    Frames(2);
    EXPECT_GT(wreck->transform().position().y, 0.0f) << "physics has taken over";
    // Together with the two frames above this makes 0.04 + 1.1 = 1.14 s since the death; the next
    // 0.2 s pass the 1.3 s mark.
    Seconds(1.1f);
    EXPECT_TRUE(wreck) << "still falling at 1.14 s";
    Seconds(0.2f);
    EXPECT_FALSE(wreck) << "gone after 1.3 s";
}

TEST_F(EnemyCarTest, PartsDestroyedBeforeTheDeathAreSkippedWhenTheWreckChangesLayer) {
    EnemyCar* car = SpawnCar("SportsCar", {3, 0, 25});
    Frames(1);  // the start collects the car's parts
    ASSERT_GE(car->childs.size(), 2u);
    const Ref<Transform> lost = car->childs.back();
    engine->Destroy(&lost->gameObject());
    // Destruction takes effect by the end of this frame, while childs keeps its now empty entry.
    // The death code walks that list and has to step over it.
    Frames(1);
    EXPECT_FALSE(car->childs.back()) << "the part's entry reads empty once it is gone";

    car->Damage(100000);
    ASSERT_TRUE(car->isDie);
    const int dieLayer = Layers::NameToLayer("EnemyCarDie");
    car->gameObject().Visit(true, [&](GameObject& g) {
        EXPECT_EQ(g.layer(), dieLayer) << g.name();
        return true;
    });
}

TEST_F(EnemyCarTest, WreckLandingOnTheRoadIsRemovedAtOnce) {
    GameObject* road = engine->CreateObject("RoadSlab");
    // The slab is 1 high and centred at -0.5, so its top lies at y = 0, the height at which the
    // car is spawned.
    road->transform().SetPosition({0, -0.5f, 0});
    road->AddComponent<BoxCollider>(Vec3(40, 1, 200));
    road->SetTag("Ground");
    EnemyCar* car = SpawnCar("SportsCar", {3, 0, 25});
    Frames(3);
    ASSERT_TRUE(car->gameObject().activeInHierarchy()) << "a live car never touches the road";
    Ref<GameObject> wreck(&car->gameObject());
    // The wreck state is set by hand because Damage would also throw the car upwards and delay the
    // landing.
    car->carRigid->isKinematic = false;  // a wreck, falling straight down
    car->carRigid->constraints = RigidbodyConstraints::None;
    car->isDie = true;
    // The limit of 1 s lies below the 1.3 s after which a wreck goes anyway, so only the landing
    // can satisfy this.
    ASSERT_GT(RunUntil([&] { return !wreck; }, 1.0f), 0.0f);
}

}  // namespace
}  // namespace rg::game::test
