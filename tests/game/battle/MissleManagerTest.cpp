/*
 * Takes missiles and shells through launch, flight, landing and removal in a headless boss battle.
 * The fixture builds the battle, with or without a road, fires by posting a launch message on the
 * bus, and picks the new missile out of the manager's map. Launch points are worked out from the
 * car's position just before the shot, because the car keeps driving toward -z and a larger z lies
 * behind it. The tests then step frames and read the missile's rigid body, the manager's map and a
 * count of damage messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/enemies/EnemyCarCollision.h"
#include "game/battle/enemies/MissleCon.h"
#include "game/battle/enemies/MissleTank.h"
#include "tests/game/battle/BossBattleFixture.h"
#include "tests/game/battle/TouchedObjects.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

constexpr int kMissile = 301;
constexpr int kShell = 302;

class MissleManagerTest : public BossBattle {
  protected:
    // Level 1: the player's car drives straight down the middle.
    void Build(bool withGround = true) {
        BuildBossBattle(1, {.manager = false, .missiles = true});
        if (withGround) {
            GameObject* road = engine->CreateObject("Road");
            road->SetTag("Ground");
            road->SetLayer(9);
            // The slab is 1 high and centred at y -0.5, so its top is at y 0, the height the
            // landing test expects. Along z it runs from 50 to -350, most of it ahead of the car.
            road->transform().SetPosition(Vec3(0, -0.5f, -150));
            road->AddComponent<BoxCollider>(Vec3(30, 1, 400));
        }
        Frames(1);
    }
    // Returns null when the post did not add exactly one entry to the map. The size is compared
    // right after the post, so this relies on the manager handling the message before PostEvent
    // returns.
    MissleCon* Launch(int id, Vec3 pos) {
        const size_t before = missiles->dicMissles.size();
        OrbEvents::Instance().PostEvent(GameConfig::M_ADD_MISSLE, MissleInfo{id, pos});
        if (missiles->dicMissles.size() != before + 1) return nullptr;
        MissleCon* found = nullptr;
        // The search goes by id, not by age: with two unfinished missiles of one id it would
        // return whichever the map lists last.
        for (const auto& [key, m] : missiles->dicMissles) {
            if (m && !m->isFinish && m->ID == id) found = m.get();
        }
        return found;
    }
    Vec3 Car() const { return roleCar->CarPosition(); }
};

TEST_F(MissleManagerTest, TemplatesAreFiledByIdAndUnknownIdsLaunchNothing) {
    Build();
    ASSERT_EQ(missiles->missleTemplates.size(), 2u);
    EXPECT_TRUE(missiles->missleTemplates.count(kMissile));
    EXPECT_TRUE(missiles->missleTemplates.count(kShell));
    logs.Clear();
    EXPECT_EQ(Launch(999, Vec3(0, 5, 10)), nullptr);
    EXPECT_TRUE(logs.Contains("no missile template with id 999"));
    EXPECT_TRUE(missiles->dicMissles.empty());
    missiles->MissleCollisionGround(12345);
    EXPECT_TRUE(logs.Contains("no missile in flight under instance id 12345"));
}

TEST_F(MissleManagerTest, StraightMissileAimsDownAtTheCarAlongTheRoadAtItsOwnX) {
    Build();
    const Vec3 from(2.0f, 5.0f, Car().z + 12.0f);
    MissleCon* m = Launch(kMissile, from);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->transform().parent(), &missiles->transform());
    EXPECT_EQ(m->transform().position(), from);
    // The aim leaves x at 0, so the missile does not turn toward the car's x. With the car at
    // height 0 the offset would be (0, -5, -12), of length 13.
    const Vec3 d = glm::normalize(Vec3(0, Car().y - from.y, Car().z - from.z));
    ASSERT_TRUE(m->missleRigid);
    EXPECT_FALSE(m->missleRigid->useGravity);
    const Vec3 v = m->missleRigid->velocity();
    // The player's speed comes on top of the 10 units a second along d, so the missile closes on a
    // car that drives straight on.
    EXPECT_NEAR(glm::distance(v, Vec3(0, 0, kPlayerSpeed) + 10.0f * d), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(m->transform().forward(), -d), 0.0f, 1e-4f);
}

TEST_F(MissleManagerTest, ShellFromTwentyBehindIsThrownUpAtEightAndForwardAtThirteen) {
    Build();
    MissleCon* m = Launch(kShell, Vec3(0.0f, 1.5f, Car().z + 20.0f));
    ASSERT_TRUE(m);
    EXPECT_TRUE(dynamic_cast<MissleTank*>(m));
    EXPECT_TRUE(m->missleRigid->useGravity);
    const Vec3 v = m->missleRigid->velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.y, 8.0f, 1e-4f);
    EXPECT_NEAR(v.z, kPlayerSpeed - 13.0f, 1e-4f);
    // Nose along the flight path, before and after gravity bends it.
    EXPECT_NEAR(glm::distance(m->transform().forward(), -glm::normalize(v)), 0.0f, 1e-3f);
    Frames(40);
    // Landing resets the rotation and switches gravity off, so the checks below only make sense
    // while the shell is still in the air.
    ASSERT_FALSE(m->isFinish);
    const Vec3 later = m->missleRigid->velocity();
    // At 0.02 s a frame, 40 frames are 0.8 s; gravity of about 9.81 takes some 7.8 off the climb
    // of 8, well past the 5 asked for.
    EXPECT_LT(later.y, 8.0f - 5.0f);
    EXPECT_NEAR(glm::distance(m->transform().forward(), -glm::normalize(later)), 0.0f, 0.05f);
}

TEST_F(MissleManagerTest, MissilesPassThroughEnemiesUnheard) {
    // A missile and a shell launched inside a car, with no road to burst on:
    // no relay or body hears them, and they hear nothing.
    Build(false);
    EnemyCar* car = SpawnCar("SportsCar", {2, 0, Car().z + 20});
    ASSERT_TRUE(car);
    car->isStop = true;
    const Vec3 inside = car->collisionScript->ColPosition();
    MissleCon* missile = Launch(kMissile, inside);
    MissleCon* shell = Launch(kShell, inside);
    ASSERT_TRUE(missile && shell);
    std::vector<TouchedObjects*> listeners;
    // Listeners go on both parties before the first step after the launch, so a contact reported
    // to either side is caught.
    for (GameObject* g : {&car->gameObject(), &car->collisionScript->gameObject(),
                          &missile->gameObject(), &shell->gameObject()}) {
        listeners.push_back(g->AddComponent<TouchedObjects>());
    }
    Frames(2);
    for (const TouchedObjects* heard : listeners) EXPECT_TRUE(heard->others.empty());
    EXPECT_FALSE(missile->isFinish);
    EXPECT_FALSE(shell->isFinish);
}

struct LandingCase {
    const char* what;
    int id;
    float dx;    // beside the car
    float back;  // launched this far behind it
    // True for a sideways gap below 1.5, false at 1.5 itself.
    bool damages;
};

class MissleLandingTest : public MissleManagerTest,
                          public ::testing::WithParamInterface<LandingCase> {};

// The shell lands a few units ahead of the car, the missile right at it: the
// distance along the road does not count.
TEST_P(MissleLandingTest, ExplosionOnTheRoadDamagesOnlyWithinOneAndAHalfSideways) {
    const LandingCase& c = GetParam();
    Build();
    auto hits = CountPosts(GameConfig::M_DAMAGE_BY_MISSLE);
    MissleCon* m = Launch(c.id, Vec3(c.dx, 2.0f, Car().z + c.back));
    ASSERT_TRUE(m);
    // The end of the test outlives the missile, so it asks this Ref, which turns false on
    // destruction, and no longer touches m.
    Ref<GameObject> obj = &m->gameObject();
    const int key = m->InstanceID();
    for (int f = 0; f < 500 && !m->isFinish; ++f) Frames(1);
    ASSERT_TRUE(m->isFinish) << "it lands";
    const Vec3 at = m->transform().position();
    EXPECT_NEAR(at.y, 0.0f, 0.6f) << "on the road";
    EXPECT_NEAR(std::abs(at.x - Car().x), std::abs(c.dx), 0.05f);
    if (c.id == kShell) {
        // From height 2, thrown up at 8 under gravity of about 9.81, the shell flies for about
        // 1.85 s. Gaining 13 units a second on the car it covers about 24, so from 20 behind it
        // comes down about 4 ahead.
        EXPECT_GT(std::abs(at.z - Car().z), 2.0f) << "the shell lands well away along the road";
    }
    EXPECT_EQ(*hits, c.damages ? 1 : 0);
    EXPECT_EQ(missiles->dicMissles.count(key), 0u) << "forgotten on landing";
    // The burst stays where it hit.
    EXPECT_FALSE(m->modelTran->gameObject().activeSelf());
    EXPECT_FALSE(m->missleRigid->useGravity);
    EXPECT_EQ(m->transform().rotation(), Quat(1, 0, 0, 0));
    Frames(10);
    EXPECT_NEAR(glm::distance(m->transform().position(), at), 0.0f, 1e-3f);
    EXPECT_EQ(*hits, c.damages ? 1 : 0) << "one explosion";
    // The 10 frames above are 0.2 s, so this wait ends 3.9 s after landing and the next one at 4.3
    // s.
    Seconds(3.7f);
    EXPECT_TRUE(obj);
    Seconds(0.4f);
    EXPECT_FALSE(obj) << "gone 4 s after the explosion";
}

INSTANTIATE_TEST_SUITE_P(
    Sideways, MissleLandingTest,
    ::testing::Values(LandingCase{"missile 1.4 right", kMissile, 1.4f, 12, true},
                      LandingCase{"missile 1.5 right", kMissile, 1.5f, 12, false},
                      LandingCase{"missile 1.4 left", kMissile, -1.4f, 30, true},
                      LandingCase{"missile 1.5 left", kMissile, -1.5f, 30, false},
                      LandingCase{"shell 1.4 right", kShell, 1.4f, 20, true},
                      LandingCase{"shell 1.5 left", kShell, -1.5f, 20, false}),
    rg::test::NameByWhat());

TEST_F(MissleManagerTest, AMissileThatNeverLandsIsRemovedAfterAFewSeconds) {
    Build(false);
    MissleCon* m = Launch(kMissile, Vec3(0, 5, Car().z + 12));
    ASSERT_TRUE(m);
    Ref<GameObject> obj = &m->gameObject();
    auto hits = CountPosts(GameConfig::M_DAMAGE_BY_MISSLE);
    // The two waits stop 0.1 s before and 0.1 s after the limit. Running out of time also clears
    // the map entry, and it posts no damage.
    Seconds(MissleCon::kFlyOffSeconds - 0.1f);
    EXPECT_TRUE(obj);
    Seconds(0.2f);
    EXPECT_FALSE(obj);
    EXPECT_TRUE(missiles->dicMissles.empty());
    EXPECT_EQ(*hits, 0);
}

}  // namespace
}  // namespace rg::game::test
