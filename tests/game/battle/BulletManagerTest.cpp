// Shot resolution: the instant hit on an enemy or the ground, the tracer,
// the aim test, and the boss's flying last bullet.
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/player/BulletCon.h"
#include "game/battle/player/BulletLine.h"
#include "tests/game/battle/GunBattleFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

class BulletManagerTest : public GunBattle {
  protected:
    void SetUp() override {
        GunBattle::SetUp();
        damage = Record(GameConfig::M_BULLET_CAR);
        lines = Record(GameConfig::M_BULLET_LINE);
        decals = Record(ForeignMessages::M_ADD_DECAL);
        lastBegin = Record(GameConfig::M_BOSS_LAST_BULLET_BEGIN);
        lastEnd = Record(GameConfig::M_BOSS_LAST_BULLET_END);
        follow = Record(GameConfig::M_CAMERA_FOLLOW_BULLET);
    }
    // The tracer placed as the gun places it: in front of a muzzle.
    BulletLine* AddTracer() {
        auto tmpl = Resources::Load<Template>("Bullet/BulletLine");
        EXPECT_TRUE(tmpl);
        GameObject* line = Instantiate(tmpl);
        return line ? line->GetComponent<BulletLine>() : nullptr;
    }
    void Shoot(int bulletDamage) {
        Post(GameConfig::M_UPDATE_BULLET_DAMAGE, bulletDamage);
        Post(GameConfig::M_GUN_SHOT);
    }
    std::vector<BulletCon*> Bullets() { return engine->FindObjectsOfType<BulletCon>(true); }
    // Where the shown tracer line ends: its length is its z scale.
    static Vec3 TracerEnd(const BulletLine& line) {
        const Transform& t = line.transform();
        return t.position() + t.forward() * t.lossyScale().z;
    }

    std::shared_ptr<PostLog> damage, lines, decals, lastBegin, lastEnd, follow;
};

TEST_F(BulletManagerTest, EnemyHitPostsDamageTracerAndMark) {
    GameObject* enemy = nullptr;
    BulletLine* tracer = nullptr;
    // The relay box's near face 40 units down the ray.
    BuildBattle(Vec3(0, 1, 0), [&] {
        enemy = AddEnemy(Vec3(0, 1, 41));
        GameObject* body = engine->CreateObject("Paint", &enemy->transform());
        body->AddComponent<MeshRenderer>();
        tracer = AddTracer();
    });
    Frames(1);
    ASSERT_FALSE(tracer->gameObject().activeSelf()) << "hidden until a hit";
    EXPECT_TRUE(bulletManager->IsAmingEnemyCar());

    Shoot(12);
    ASSERT_EQ(damage->count(), 1u);
    EXPECT_EQ(damage->At<BulletCarDamage>(0).carIdKey, enemy->GetInstanceID());
    EXPECT_EQ(damage->At<BulletCarDamage>(0).damage, 12);
    ASSERT_EQ(lines->count(), 1u);
    EXPECT_NEAR(lines->At<float>(0), 40.0f, 1e-3);
    ASSERT_EQ(decals->count(), 1u);
    const DecalInfo decal = decals->At<DecalInfo>(0);
    EXPECT_EQ(decal.listRenderers.size(), 1u);
    EXPECT_NEAR(decal.position.z, 40.0f, 1e-3);
    EXPECT_NEAR(decal.normalDir.z, -1.0f, 1e-5);
    EXPECT_EQ(decal.parentTran.get(), &enemy->transform());

    // The tracer: 39.2 by the aim distance, shown for 0.04 seconds, running
    // from where it stands to the hit on the aim line (0, 1, 40).
    EXPECT_TRUE(tracer->gameObject().activeSelf());
    EXPECT_NEAR(tracer->localScale.z, 39.2f, 1e-3);
    EXPECT_NEAR(glm::length(TracerEnd(*tracer) - Vec3(0, 1, 40)), 0, 1e-3);
    // The gun (and the tracer with it) moves on: the line still ends on the hit.
    tracer->transform().SetPosition(Vec3(0.5f, 0.2f, 0.3f));
    engine->Tick(0.02f);
    EXPECT_TRUE(tracer->gameObject().activeSelf());
    EXPECT_NEAR(glm::length(TracerEnd(*tracer) - Vec3(0, 1, 40)), 0, 1e-3);
    EXPECT_NEAR(glm::length(tracer->transform().position() - Vec3(0.5f, 0.2f, 0.3f)), 0, 1e-5)
        << "it starts at the muzzle";
    engine->Tick(0.03f);
    EXPECT_FALSE(tracer->gameObject().activeSelf());

    // The impact: a burst bullet under the enemy, its car effect on, its
    // body gone, itself gone after 2 seconds.
    auto impacts = Bullets();
    ASSERT_EQ(impacts.size(), 1u);
    BulletCon* impact = impacts[0];
    EXPECT_EQ(impact->transform().parent(), &enemy->transform());
    EXPECT_TRUE(impact->isFinish);
    EXPECT_TRUE(impact->carEffect->activeSelf());
    EXPECT_FALSE(impact->groundEffect->activeSelf());
    Frames(1);
    EXPECT_EQ(impact->gameObject().GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(impact->modelTran->gameObject().activeSelf());
    Frames(130);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(BulletManagerTest, TracerShowsOnlyBeyondItsTrim) {
    struct Case {
        float distance;
        bool shown;
    };
    BulletLine* tracer = nullptr;
    BuildBattle(Vec3(0, 1, 0), [&] { tracer = AddTracer(); });
    Frames(1);
    for (const Case c :
         {Case{0.5f, false}, Case{0.8f, false}, Case{0.81f, true}, Case{150, true}}) {
        SCOPED_TRACE(c.distance);
        Post(GameConfig::M_BULLET_LINE, c.distance);
        EXPECT_EQ(tracer->gameObject().activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_NEAR(tracer->localScale.z, c.distance - 0.8f, 1e-4);
            EXPECT_NEAR(glm::length(TracerEnd(*tracer) - Vec3(0, 1, c.distance)), 0, 1e-3);
        }
        Frames(5);
        EXPECT_FALSE(tracer->gameObject().activeSelf());
    }
}

TEST_F(BulletManagerTest, GroundBeforeTheEnemyTakesTheShot) {
    GameObject* ground = nullptr;
    BuildBattle(Vec3(0, 1, 0), [&] {
        AddEnemy(Vec3(0, 1, 30));
        ground = AddGround(Vec3(0, 1, 15), Vec3(10, 4, 1));
    });
    Frames(1);
    // The aim test sees only "EnemyCar": the enemy is still aimed at.
    EXPECT_TRUE(bulletManager->IsAmingEnemyCar());
    Shoot(12);
    EXPECT_EQ(damage->count(), 0u);
    EXPECT_EQ(lines->count(), 0u);
    EXPECT_EQ(decals->count(), 0u);
    auto impacts = Bullets();
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_EQ(impacts[0]->transform().parent(), &ground->transform());
    EXPECT_TRUE(impacts[0]->groundEffect->activeSelf());
    EXPECT_FALSE(impacts[0]->carEffect->activeSelf());
}

TEST_F(BulletManagerTest, ShotsIntoNothingOrOtherObjectsHaveNoEffect) {
    BuildBattle(Vec3(0, 1, 0), [&] {
        AddEnemy(Vec3(0, 1, 160));  // beyond the 150-unit reach
        // A ground-layer object that is no road, on the ray.
        AddGround(Vec3(0, 1, 20), Vec3(1, 1, 1))->SetTag("Untagged");
    });
    Frames(1);
    EXPECT_FALSE(bulletManager->IsAmingEnemyCar());
    Shoot(12);
    EXPECT_EQ(damage->count(), 0u);
    EXPECT_EQ(lines->count(), 0u);
    EXPECT_TRUE(Bullets().empty());
}

struct KillingShotCase {
    const char* what;
    int bossLife, bulletDamage;
    bool lastBullet;
};

class BulletManagerKillingShot : public BulletManagerTest,
                                 public ::testing::WithParamInterface<KillingShotCase> {};

TEST_P(BulletManagerKillingShot, OnABossBecomesTheLastBullet) {
    const KillingShotCase& c = GetParam();
    GameObject* boss = nullptr;
    GameObject* muzzle = nullptr;
    BuildBattle(Vec3(0, 1, 0), [&] {
        boss = AddEnemy(Vec3(0, 1, 21), c.bossLife);
        muzzle = engine->CreateObject("Muzzle");
        muzzle->transform().SetPosition(Vec3(0.5f, 0.8f, 0.5f));
    });
    Frames(1);
    Post(GameConfig::M_UPDATE_BULLET_INIT_TRAN, &muzzle->transform());
    Post(GameConfig::M_BOSS_IS_BOSS_TIME);
    Shoot(c.bulletDamage);
    EXPECT_EQ(bulletManager->isInLastBullet, c.lastBullet);
    EXPECT_EQ(lastBegin->count(), c.lastBullet ? 1u : 0u);
    if (!c.lastBullet) {
        EXPECT_EQ(damage->count(), 1u) << "an ordinary hit";
        return;
    }
    // No instant damage: the flying bullet carries the kill, homing on a
    // marker under the boss, announced to the camera.
    EXPECT_EQ(damage->count(), 0u);
    EXPECT_EQ(lines->count(), 0u);
    ASSERT_EQ(bulletManager->bullets.size(), 1u);
    BulletCon* bullet = bulletManager->bullets[0].get();
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(bullet->isLastBullet);
    ASSERT_TRUE(bullet->targetTran);
    EXPECT_EQ(bullet->targetTran->parent(), &boss->transform());
    EXPECT_NEAR(glm::distance(bullet->transform().position(), muzzle->transform().position()), 0,
                1e-4);
    ASSERT_EQ(follow->count(), 1u);
    EXPECT_EQ(follow->At<BulletCon*>(0), bullet);

    // Later shots change nothing.
    Shoot(c.bulletDamage);
    EXPECT_EQ(lastBegin->count(), 1u);
    EXPECT_EQ(bulletManager->bullets.size(), 1u);
    EXPECT_EQ(damage->count(), 0u);

    // The bullet flies to the boss and deals its damage on contact.
    for (int i = 0; i < 300 && damage->count() == 0; ++i) Frames(1);
    ASSERT_EQ(damage->count(), 1u);
    EXPECT_EQ(damage->At<BulletCarDamage>(0).carIdKey, boss->GetInstanceID());
    EXPECT_EQ(damage->At<BulletCarDamage>(0).damage, c.bulletDamage);
    EXPECT_EQ(lastEnd->count(), 1u);
    EXPECT_EQ(decals->count(), 1u);
    EXPECT_TRUE(bullet->isLastBulletFinish);
    // Its time-out no longer ends the sequence a second time.
    Frames(240);
    EXPECT_EQ(lastEnd->count(), 1u);
    EXPECT_TRUE(bulletManager->bullets.empty()) << "gone 2 seconds after bursting";
}

INSTANTIATE_TEST_SUITE_P(Damage, BulletManagerKillingShot,
                         ::testing::Values(KillingShotCase{"exactly the life", 30, 30, true},
                                           KillingShotCase{"one short", 30, 29, false},
                                           KillingShotCase{"more than the life", 30, 45, true}),
                         rg::test::NameByWhat());

TEST_F(BulletManagerTest, LastBulletThatNeverArrivesTimesOut) {
    GameObject* boss = nullptr;
    BuildBattle(Vec3(0, 1, 0), [&] { boss = AddEnemy(Vec3(0, 1, 21), 10); });
    Frames(1);
    Post(GameConfig::M_BOSS_IS_BOSS_TIME);
    Shoot(10);
    ASSERT_EQ(lastBegin->count(), 1u);
    Time::SetTimeScale(0.2f);
    // The boss and its marker vanish before the bullet arrives: the bullet
    // flies straight on and never touches anything.
    engine->Destroy(&boss->transform().parent()->gameObject());
    // 3 seconds of game time after the announcement: 15 real seconds at 0.2.
    Frames(int(14.5f / kFrame));
    EXPECT_EQ(lastEnd->count(), 0u);
    Frames(int(1.0f / kFrame));
    EXPECT_EQ(lastEnd->count(), 1u);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(damage->count(), 0u);
}

TEST_F(BulletManagerTest, ACarHitDuringBossTimeIsAnOrdinaryHit) {
    GameObject* car = nullptr;
    BuildBattle(Vec3(0, 1, 0), [&] {
        car = AddEnemy(Vec3(0, 1, 21));
        AddEnemy(Vec3(20, 1, 21), 30);  // the boss, elsewhere
    });
    Frames(1);
    Post(GameConfig::M_BOSS_IS_BOSS_TIME);
    Shoot(12);
    EXPECT_FALSE(bulletManager->isInLastBullet);
    EXPECT_EQ(lastBegin->count(), 0u);
    ASSERT_EQ(damage->count(), 1u);
    EXPECT_EQ(damage->At<BulletCarDamage>(0).carIdKey, car->GetInstanceID());
}

}  // namespace
}  // namespace rg::game::test
