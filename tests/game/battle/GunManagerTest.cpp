// The gun loader and the gun: the announced values, the trial gun, the
// reticle style, the screen fit, the shot and reload effects and the tracer.
#include <map>

#include "engine/render/anim/Animator.h"
#include "engine/render/particles/ParticleSystem.h"
#include "game/battle/player/BulletLine.h"
#include "game/battle/player/GunManager.h"
#include "game/battle/player/RoleGun.h"
#include "game/core/guns/GunParameter.h"
#include "tests/game/battle/GunBattleFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

// Adds a gun manager on its own mount, with two reticle objects, to the gun battle. Tests must
// store gun ids, upgrade levels and the screen size before calling Build, because the manager
// takes them up as the battle starts.
class GunManagerTest : public GunBattle {
  protected:
    void Build() {
        BuildBattle(Vec3(0, 1, 0), [&] {
            GameObject* mount = engine->CreateObject("Mount");
            // The starting x of 9 lies far outside the 0.1 to 0.5 range set below, so a fit that
            // leaves x alone cannot pass. The y and z values must come through unchanged.
            mount->transform().SetLocalPosition(Vec3(9, 1, 2));
            gunManager = mount->AddComponent<GunManager>();
            gunManager->gunPosX_Min = 0.1f;
            gunManager->gunPosX_Max = 0.5f;
            gunManager->gunRotationZ_Min = 0;
            gunManager->gunRotationZ_Max = -10;
            style1 = engine->CreateObject("Style1");
            style2 = engine->CreateObject("Style2");
            gunManager->miaozhun1 = style1;
            gunManager->miaozhun2 = style2;
        });
    }
    // Searches the scene on each call instead of keeping a pointer, because the gun copy can be
    // destroyed during a test.
    RoleGun* Gun() const { return engine->FindObjectOfType<RoleGun>(); }
    // The gun's template values at given levels, read without a battle.
    static const GunParameter& Params(int id) {
        // The static map holds on to each loaded template, so the reference returned from inside
        // it stays valid after the call.
        static std::map<int, std::shared_ptr<Template>> keep;
        keep[id] = Resources::Load<Template>("Gun/Gun" + std::to_string(id));
        return *keep[id]->Prototype<GunParameter>();
    }

    GunManager* gunManager = nullptr;
    GameObject* style1 = nullptr;
    GameObject* style2 = nullptr;
};

TEST_F(GunManagerTest, PostsTheFourValuesOnceAfterTheFirstFrame) {
    GameData& data = GameData::Instance();
    data.GunID(3);
    // The four levels all differ, so a level applied to the wrong value is more likely to show.
    data.SavaGunDmageLv(3, 4);
    data.SavaGunHuanDanLv(3, 2);
    data.SavaGunDanJiaLv(3, 5);
    data.SavaGunSheJiLv(3, 3);
    // The listeners must be in place before Build, because the values are posted once and not
    // repeated.
    auto order = RecordOrder({GameConfig::M_UPDATE_BULLET_DAMAGE, GameConfig::M_UPDATE_HUANDAN_TIME,
                              GameConfig::M_UPDATE_DANJIA_NUMBER, GameConfig::M_UPDATE_SHEJI_TIME});
    auto dmg = Record(GameConfig::M_UPDATE_BULLET_DAMAGE);
    auto reload = Record(GameConfig::M_UPDATE_HUANDAN_TIME);
    auto mag = Record(GameConfig::M_UPDATE_DANJIA_NUMBER);
    auto interval = Record(GameConfig::M_UPDATE_SHEJI_TIME);
    Build();
    Frames(1);
    ASSERT_EQ(order->size(), 4u) << "posted at the end of the first frame";
    EXPECT_EQ(*order, (std::vector<std::string>{"M_UPDATE_BULLET_DAMAGE", "M_UPDATE_HUANDAN_TIME",
                                                "M_UPDATE_DANJIA_NUMBER", "M_UPDATE_SHEJI_TIME"}));
    const GunParameter& p = Params(3);
    // At throws unless the payload has exactly the requested type. These checks therefore also fix
    // damage and magazine size as int and the two times as float.
    EXPECT_EQ(dmg->At<int>(0), p.GunDamage(4));
    // Times are kept in milliseconds and posted in seconds, so 1500 would go out as 1.5.
    EXPECT_FLOAT_EQ(reload->At<float>(0), p.GunHuanDan(2) * 0.001f);
    EXPECT_EQ(mag->At<int>(0), p.GunDanJia(5));
    EXPECT_FLOAT_EQ(interval->At<float>(0), p.GunShotTime(3) * 0.001f);
    EXPECT_EQ(gunManager->DanjiaNumber(), p.GunDanJia(5));
    EXPECT_EQ(gunManager->BulleNumber(), p.bulletAdd);
    EXPECT_EQ(gunManager->BullePrice(), p.bulletPrice);
    // The listeners took them: the bullet manager's damage, the gun's reload.
    EXPECT_EQ(bulletManager->bulletDamage, p.GunDamage(4));
    ASSERT_TRUE(Gun());
    EXPECT_FLOAT_EQ(Gun()->huandanTime, p.GunHuanDan(2) * 0.001f);
    EXPECT_EQ(Gun()->gameObject().transform().parent(), &gunManager->transform());
    Frames(30);
    EXPECT_EQ(order->size(), 4u) << "once per battle";
}

TEST_F(GunManagerTest, OfferSellsNoBulletsOnceTheGunCopyIsGone) {
    GameData::Instance().GunID(3);
    Build();
    Frames(1);
    ASSERT_GT(gunManager->BulleNumber(), 0);
    ASSERT_TRUE(Gun());
    // Only the gun copy goes, while its manager stays. The manager's handle to the gun's
    // parameters must then read empty, and both offer values fall to 0.
    engine->Destroy(&Gun()->gameObject());
    Frames(1);
    EXPECT_FALSE(gunManager->gunParameter);
    EXPECT_EQ(gunManager->BulleNumber(), 0);
    EXPECT_EQ(gunManager->BullePrice(), 0);
}

TEST_F(GunManagerTest, TrialGunPlaysOneBattleAtFullUpgrade) {
    GameData& data = GameData::Instance();
    data.GunID(1);
    // Gun 6 is lent on top of the player's own gun 1. The test stores no upgrade levels for it, so
    // the full values must come from each value's maxLv.
    data.ExperienceGunID(6);
    const GunParameter& trial = Params(6);
    const GunParameter& own = Params(1);
    auto dmg = Record(GameConfig::M_UPDATE_BULLET_DAMAGE);
    auto mag = Record(GameConfig::M_UPDATE_DANJIA_NUMBER);
    Build();
    Frames(1);
    EXPECT_EQ(gunManager->gunParameter->gunID, 6);
    EXPECT_EQ(dmg->At<int>(0), trial.GunDamage(trial.damage.maxLv));
    EXPECT_EQ(mag->At<int>(0), trial.GunDanJia(trial.DanJia.maxLv));
    EXPECT_EQ(data.ExperienceGunID(), 0) << "the lend is used up";

    // The next battle: the player's own gun at its own levels.
    engine.reset();
    engine = std::make_unique<Engine>();
    physics = std::make_unique<PhysicsWorld>(*engine);
    // A new recorder is used so that entry 0 is the second battle's post and not the first one's.
    dmg = Record(GameConfig::M_UPDATE_BULLET_DAMAGE);
    Build();
    Frames(1);
    EXPECT_EQ(gunManager->gunParameter->gunID, 1);
    EXPECT_EQ(dmg->At<int>(0), own.GunDamage(1));
}

// Pairs two stored gun ids with the expected outcome: the gun that plays, the text the log must
// contain and the lent id left afterwards.
struct UnknownGunCase {
    const char* what;
    int lent, own;
    int plays;
    const char* key;  // named in the log
    int lentAfter;
};

class GunManagerUnknownGunTest : public GunManagerTest,
                                 public ::testing::WithParamInterface<UnknownGunCase> {};

TEST_P(GunManagerUnknownGunTest, AStoredGunIdThatNamesNoGunGivesWayWithALogLineNamingTheKey) {
    const UnknownGunCase& c = GetParam();
    GameData& data = GameData::Instance();
    // The ids go straight into the preferences and are then reloaded, without passing through the
    // GameData setters, so the battle meets them as stored values.
    ASSERT_TRUE(
        Prefs::Commit(PrefsBatch().SetInt("PlayerGunID", c.own).SetInt("ExperienceGunID", c.lent)));
    data.ReloadStoredValues();
    // The log is cleared after the reload, so the line looked for below must come from the
    // battle's start.
    logs.Clear();
    Build();
    Frames(1);
    ASSERT_TRUE(gunManager->gunParameter) << "the battle has a gun";
    EXPECT_EQ(gunManager->gunParameter->gunID, c.plays);
    EXPECT_TRUE(logs.Contains(c.key));
    // The lent id must be gone from memory and from the store alike, or a later reload would bring
    // it back.
    EXPECT_EQ(data.ExperienceGunID(), c.lentAfter);
    EXPECT_EQ(Prefs::GetInt("ExperienceGunID", 0), c.lentAfter);
}

// An unknown lent gun gives way to the player's own, gun 3 in the first row, and an unknown own
// gun gives way to gun 1. With both unknown the battle ends at gun 1, and the row looks only for
// the line about the player's own id.
INSTANTIATE_TEST_SUITE_P(
    StoredIds, GunManagerUnknownGunTest,
    ::testing::Values(UnknownGunCase{"lent gun unknown", 77, 3, 3, "'ExperienceGunID' = 77", 0},
                      UnknownGunCase{"own gun unknown", 0, 999, 1, "'PlayerGunID' = 999", 0},
                      UnknownGunCase{"both unknown", 77, 999, 1, "'PlayerGunID' = 999", 0}),
    rg::test::NameByWhat());

class GunManagerReticleTest : public GunManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(GunManagerReticleTest, ReticleStyleFollowsTheGunId) {
    const int id = GetParam();
    GameData::Instance().GunID(id);
    Build();
    Frames(1);
    // Guns 1 to 8 use the first style, 9 and 10 the second. The two conditions are exact opposites
    // for whole ids, so one style is active and the other is not.
    EXPECT_EQ(style1->activeSelf(), id < 9);
    EXPECT_EQ(style2->activeSelf(), id > 8);
    ASSERT_TRUE(gunManager->gunParameter);
    EXPECT_EQ(gunManager->gunParameter->gunID, id);
}

// Range leaves out its end value, so the ids run from 1 to 10.
INSTANTIATE_TEST_SUITE_P(Guns, GunManagerReticleTest, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Gun" + std::to_string(info.param);
                         });

struct AspectCase {
    const char* what;
    int width, height;
    float e;  // share of the way from the tall pose to the wide one
};

class GunManagerAspectTest : public GunManagerTest,
                             public ::testing::WithParamInterface<AspectCase> {};

TEST_P(GunManagerAspectTest, MountFitsTheScreenAspect) {
    const AspectCase& c = GetParam();
    // The factor is linear in width over height, with 0 at 750/1624 = 0.4618 and 1 at 3:4 = 0.75.
    // For 1080 by 1920 the ratio is 0.5625, which gives (0.5625 - 0.4618) / (0.75 - 0.4618), about
    // 0.349.
    EXPECT_NEAR(GunManager::AspectFactor(float(c.width), float(c.height)), c.e, 2e-3);
    Screen::SetSize(c.width, c.height);
    Build();
    Frames(1);
    const Transform& t = gunManager->transform();
    // The fixture's limits give x = 0.1 + 0.4 * e and a tilt of -10 * e degrees. At 9:16 that is
    // about 0.24 and -3.5.
    EXPECT_NEAR(t.localPosition().x, 0.1f + c.e * 0.4f, 2e-3);
    EXPECT_NEAR(t.localPosition().y, 1, 1e-5);
    EXPECT_NEAR(t.localPosition().z, 2, 1e-5);
    // DeltaAngle makes the comparison independent of the turn in which the angle is reported, so
    // 356.5 and -3.5 count as the same.
    EXPECT_NEAR(DeltaAngle(0, t.localEulerAngles().z), -10 * c.e, 0.05);
}

// The factor is not clamped at the top: a square screen gives 1.8676, which puts x at about 0.847,
// past the configured maximum of 0.5.
INSTANTIATE_TEST_SUITE_P(Screens, GunManagerAspectTest,
                         ::testing::Values(AspectCase{"9:16", 1080, 1920, 0.34936f},
                                           AspectCase{"the tallest supported", 750, 1624, 0.0f},
                                           AspectCase{"3:4", 1536, 2048, 1.0f},
                                           AspectCase{"wider than 3:4 lies beyond the wide pose",
                                                      1200, 1200, 1.8676f}),
                         rg::test::NameByWhat());

TEST_F(GunManagerTest, ShotAndReloadEffects) {
    GameData::Instance().GunID(3);
    auto muzzle = Record(GameConfig::M_UPDATE_BULLET_INIT_TRAN);
    Build();
    Frames(1);
    RoleGun* gun = Gun();
    ASSERT_TRUE(gun);
    ASSERT_EQ(muzzle->count(), 1u);
    EXPECT_EQ(muzzle->At<Transform*>(0), gun->bulletInit.get());
    EXPECT_EQ(bulletManager->gunBulletInit.get(), gun->bulletInit.get());

    // The tracer sits 0.6 in front of the muzzle, under the muzzle's parent.
    ASSERT_TRUE(gun->tracer());
    Transform& line = gun->tracer()->transform();
    EXPECT_EQ(line.parent(), gun->bulletInit->parent());
    EXPECT_NEAR(
        glm::distance(line.localPosition(), gun->bulletInit->localPosition() + Vec3(0, 0, 0.6f)), 0,
        1e-4);
    EXPECT_FALSE(gun->tracer()->activeSelf());

    // Two shots in consecutive frames: two casings, the recoil restarted.
    ASSERT_TRUE(gun->gunAni);
    // Casings are counted as children of their holder, so the number drops again as they remove
    // themselves.
    auto casings = [&] { return gun->danKeObjTran->childCount(); };
    Post(GameConfig::M_GUN_SHOT);
    // No frame runs between the post and these checks, so the casing and the muzzle effect must
    // come from within the post itself.
    EXPECT_EQ(casings(), 1);
    EXPECT_TRUE(gun->shotFire->isPlaying());
    Frames(3);
    EXPECT_TRUE(gun->gunAni->GetCurrentStateInfo().IsName("GunShot"));
    // This is how far the first recoil has run. The second shot must bring the clip time below it,
    // which shows a restart and not a continuation.
    const float into = gun->gunAni->GetCurrentStateInfo().normalizedTime;
    EXPECT_GT(into, 0.0f);
    Post(GameConfig::M_GUN_SHOT);
    EXPECT_EQ(casings(), 2);
    EXPECT_LT(gun->gunAni->GetCurrentStateInfo().normalizedTime, into);
    Frames(120);
    EXPECT_EQ(casings(), 0) << "casings remove themselves";

    // A reload of 2 s: the clip runs at 0.5 and the sound comes 0.6 s in.
    Post(GameConfig::M_UPDATE_HUANDAN_TIME, 2.0f);
    EXPECT_FLOAT_EQ(gun->gunAni->GetFloat("HuanSpeed"), 0.5f);
    Post(GameConfig::M_ANI_HUANDAN);
    EXPECT_TRUE(gun->gunAni->GetCurrentStateInfo().IsName("GunHuanDan"));
    EXPECT_TRUE(gun->IsCallPending(&RoleGun::HuanDanEffect));
    // The 0.6 s delay equals 36 frames. It is probed two frames before and one frame after, so
    // rounding in the summed frame times cannot tip the result.
    Frames(34);  // 0.567 s
    EXPECT_TRUE(gun->IsCallPending(&RoleGun::HuanDanEffect));
    Frames(3);  // 0.617 s
    EXPECT_FALSE(gun->IsCallPending(&RoleGun::HuanDanEffect));
    // After 37 frames, about 0.617 s, half speed gives an expected clip position of about 0.308.
    EXPECT_NEAR(gun->gunAni->GetCurrentStateInfo().normalizedTime, 37 * kFrame * 0.5f, 0.02f);
}

}  // namespace
}  // namespace rg::game::test
