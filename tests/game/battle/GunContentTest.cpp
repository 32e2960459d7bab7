// The authored gun side: the ten guns' catalogue values, their models and
// sounds, and the turret rig working with a real gun.
#include <fstream>
#include <set>
#include <sstream>

#include "engine/render/anim/Animator.h"
#include "game/battle/enemies/BossTypes.h"
#include "game/battle/enemies/EnemyAirPlay.h"
#include "game/battle/enemies/EnemyCar.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemyTypes.h"
#include "game/battle/player/GunManager.h"
#include "game/battle/player/RoleGun.h"
#include "game/battle/player/RoleOperation.h"
#include "game/core/guns/GunParameter.h"
#include "tests/game/battle/GunBattleFixture.h"

namespace rg::game::test {
namespace {

class GunContentTest : public GunBattle {};

// Returns the sound recipes as raw text, because the test only searches it for quoted names. If
// the file cannot be opened the text is empty, and each search then fails.
std::string RecipeText() {
    std::ifstream in(Resources::DefaultContentRoots().front() / "Sounds" / "recipes.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(GunContentTest, TenGunsWithSoundProgressions) {
    const std::string recipes = RecipeText();
    std::set<std::string> sounds;
    std::set<std::vector<std::string>> models;
    int lastPrice = 0;
    for (int id = 1; id <= 10; ++id) {
        SCOPED_TRACE(id);
        auto tmpl = Resources::Load<Template>("Gun/Gun" + std::to_string(id));
        ASSERT_TRUE(tmpl);
        // Prototype reads the component from the template itself, so the catalogue values are
        // checked without creating an object. The copy made further down is for the model and its
        // links.
        const GunParameter* p = tmpl->Prototype<GunParameter>();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->gunID, id);
        EXPECT_FALSE(p->gunName.empty());
        for (const GPara* g : {&p->damage, &p->huanDan, &p->DanJia, &p->shotTime}) {
            // At least two levels are needed for the strict comparisons between the first and the
            // last level below.
            EXPECT_GE(g->maxLv, 2);
            EXPECT_GT(g->originCoin, 0);
        }
        // Values stay sensible up to the last level.
        for (int lv = 1; lv <= 10; ++lv) {
            EXPECT_GT(p->GunDamage(lv), 0);
            EXPECT_GT(p->GunHuanDan(lv), 0);
            EXPECT_GE(p->GunDanJia(lv), 1);
            // Shot time is in milliseconds, and a frame at 60 per second lasts about 16.7 of them.
            EXPECT_GT(p->GunShotTime(lv), 16) << "faster than one frame would waste shots";
        }
        // The upgrades pull in different directions: damage rises with the level, while reload
        // time and shot interval shrink.
        EXPECT_GT(p->GunDamage(p->damage.maxLv), p->GunDamage(1));
        EXPECT_LT(p->GunHuanDan(p->huanDan.maxLv), p->GunHuanDan(1));
        EXPECT_LT(p->GunShotTime(p->shotTime.maxLv), p->GunShotTime(1));

        if (id <= 2) {
            EXPECT_EQ(p->unlockType, GunParameter::UnlockType::LEVEL);
        } else {
            EXPECT_EQ(p->unlockType, GunParameter::UnlockType::COINS);
            // The last price is carried only across the guns for sale. Guns 1 and 2 unlock by
            // level and leave it at 0, so gun 3 merely has to cost something, and each later gun
            // must cost more than the one before.
            EXPECT_GT(p->unlockPrice, lastPrice) << "dearer guns come later";
            lastPrice = p->unlockPrice;
        }

        const RoleGun* gun = tmpl->Prototype<RoleGun>();
        ASSERT_TRUE(gun);
        // The name is searched together with its closing quote, so a name that is only the
        // beginning of another recipe does not count as found.
        EXPECT_NE(recipes.find("\"Effect/" + gun->effectName + "\""), std::string::npos)
            << gun->effectName << " is not among the synthesised sounds";
        sounds.insert(gun->effectName);

        GameObject* copy = Instantiate(tmpl);
        ASSERT_TRUE(copy);
        Transform* model = copy->transform().Find("Model");
        ASSERT_TRUE(model);
        // The names of the model's direct children, in order, serve as its fingerprint. Two guns
        // with the same part list would fall into one set entry and leave the count below ten.
        std::vector<std::string> parts;
        for (Transform* c : model->children()) parts.push_back(c->gameObject().name());
        models.insert(parts);
        // The links are checked on the instantiated copy, where they must lead to live objects.
        const RoleGun* live = copy->GetComponent<RoleGun>();
        EXPECT_TRUE(live->bulletInit);
        EXPECT_TRUE(live->shotFire);
        EXPECT_TRUE(live->danKeObjTran);
        EXPECT_TRUE(copy->GetComponent<Animator>());
    }
    EXPECT_EQ(sounds.size(), 10u) << "each gun sounds its own";
    EXPECT_EQ(models.size(), 10u) << "each gun has its own model";

    // The level-5 gift.
    const GunParameter* gift = Resources::Load<Template>("Gun/Gun2")->Prototype<GunParameter>();
    EXPECT_EQ(gift->unlockLevel, 5);

    // Bullets cost coins: no gun that comes after the pistol (the level-5
    // gift, those for sale) may make a player who takes it poorer per shot
    // than a half-upgraded pistol.
    const GunParameter* pistol = Resources::Load<Template>("Gun/Gun1")->Prototype<GunParameter>();
    // This is damage per coin for the pistol at level 5. The other guns are measured at level 1,
    // so they must reach this bar before any upgrade. Both numbers become floats first, since
    // integer division would drop the fraction.
    const float pistolPerCoin = float(pistol->GunDamage(5)) / float(pistol->bulletPrice);
    for (int id = 2; id <= 10; ++id) {
        const GunParameter* g =
            Resources::Load<Template>("Gun/Gun" + std::to_string(id))->Prototype<GunParameter>();
        EXPECT_GE(float(g->GunDamage(1)) / float(g->bulletPrice), pistolPerCoin) << g->gunName;
    }
}

// A kill pays for the bullets it takes: at every level up to 30, with any
// gun at its first level, the bullets that destroy the level's average enemy
// (its templates weighted as the spawner draws them) cost no more than the
// least a car pays (level + 5).
TEST_F(GunContentTest, AKillPaysForItsBullets) {
    // Holds what the weighted average needs from an enemy template: its life scale, its spawn
    // weight and the first level at which it counts.
    struct Kind {
        float lifeScale;
        int proportion, lvFrom;
    };
    // The fixture's own registration does not list the enemy and boss types, so they are added
    // before the enemy templates are loaded.
    RegisterEnemyTypes(TypeRegistry::Global());
    RegisterBossTypes(TypeRegistry::Global());
    std::vector<Kind> kinds;
    for (const char* path : {"Enemy/Car/SportsCar", "Enemy/Car/Pickup", "Enemy/Car/Truck"}) {
        const EnemyCar* car = Resources::Load<Template>(path)->Prototype<EnemyCar>();
        ASSERT_TRUE(car) << path;
        kinds.push_back({car->lifeScale, car->proportion, car->LvFrom});
    }
    // Planes carry a different component from cars, so they need a loop of their own to fill the
    // same list.
    for (const char* path : {"Enemy/AirPlane/Fighter", "Enemy/AirPlane/Bomber"}) {
        const EnemyAirPlay* plane = Resources::Load<Template>(path)->Prototype<EnemyAirPlay>();
        ASSERT_TRUE(plane) << path;
        kinds.push_back({plane->lifeScale, plane->proportion, plane->LvFrom});
    }
    for (int id = 1; id <= 10; ++id) {
        const GunParameter* g =
            Resources::Load<Template>("Gun/Gun" + std::to_string(id))->Prototype<GunParameter>();
        for (int level = 1; level <= 30; ++level) {
            float coins = 0;
            int weight = 0;
            for (const Kind& k : kinds) {
                if (k.lvFrom > level) continue;
                // The scaled blood is cut to a whole number before it is tripled. A scale of 1.5
                // on a blood of 5 gives 7.5, then 7, then a life of 21.
                const int life = int(k.lifeScale * float(EnemyManager::LevelBlood(level))) * 3;
                // This division rounds up, because a bullet that is only partly needed is still
                // paid for. A life of 21 at 10 damage takes (21 + 10 - 1) / 10 = 3 bullets.
                const int bullets = (life + g->GunDamage(1) - 1) / g->GunDamage(1);
                coins += float(k.proportion * bullets * g->bulletPrice);
                weight += k.proportion;
            }
            // A level without enemies would leave the weight at 0 and make the average below
            // meaningless.
            ASSERT_GT(weight, 0);
            // Dividing by the summed weights gives the mean cost of a kill. Costs of 4 and 8 coins
            // with weights 3 and 1 make (12 + 8) / 4 = 5, which is within the 6 coins allowed at
            // level 1.
            EXPECT_LE(coins / float(weight), float(level + 5))
                << g->gunName << " at level " << level;
        }
    }
}

TEST_F(GunContentTest, TurretRigAimsFiresAndReloadsWithARealGun) {
    GameData::Instance().GunID(1);
    GameData::Instance().SavaGunBullet(1, 100);
    GameObject* rig = nullptr;
    // Recording starts before the battle exists, so posts made while it is being created are
    // caught as well.
    auto damage = Record(GameConfig::M_BULLET_CAR);
    auto lines = Record(GameConfig::M_BULLET_LINE);
    auto reloads = Record(GameConfig::M_ANI_HUANDAN);
    withBulletManager = false;  // the rig brings its own
    auto rigTemplate = Resources::Load<Template>("Turret/GunTurret");
    ASSERT_TRUE(rigTemplate);
    BuildBattle(Vec3(0, -50, 0), [&] {
        // The rig is created inside the same batch as the controller, which is expected to pick up
        // the rig's own bullet manager.
        rig = Instantiate(rigTemplate);
        // A wide enemy across the road, where the sight line meets it.
        GameObject* wall = AddEnemy(Vec3(0, 0, 10.8f));
        // AddEnemy returns the collision relay, not the body, so the size and offset apply to the
        // relay. The box then spans y from 0 to 2, and its near face is at z = 10.3.
        wall->GetComponent<BoxCollider>()->size = Vec3(30, 2, 1);
        wall->transform().SetLocalPosition(Vec3(0, 1, 0));
    });
    ASSERT_TRUE(rig);
    auto* op = rig->GetComponentInChildren<RoleOperation>();
    ASSERT_TRUE(op);
    EXPECT_TRUE(op->amingTran && op->amingLeft && op->amingRight && op->checkEnemy &&
                op->miaozhunquan);
    auto* rigBullets = rig->GetComponent<BulletManager>();
    ASSERT_TRUE(rigBullets);
    EXPECT_EQ(gameCon->bulletManager, rigBullets);
    EXPECT_TRUE(rigBullets->bulletTemplate && rigBullets->bulletTargetTemplate);
    EXPECT_TRUE(rigBullets->bulletOriginTran && rigBullets->miaoZhunAni);

    const GunParameter* pistol = Resources::Load<Template>("Gun/Gun1")->Prototype<GunParameter>();
    const int magazine = pistol->GunDanJia(1);
    Frames(2);
    EXPECT_EQ(op->danjiaNumber, magazine);
    // The loaded rounds are already taken off the store: a magazine of 12 would read 12/88.
    EXPECT_EQ(BulletText(), std::to_string(magazine) + "/" + std::to_string(100 - magazine));
    Post(GameConfig::M_OPERATION_ROTATION_BEGIN);
    // The loop waits for the first reload instead of a fixed time. The limit of 600 frames, 10 s,
    // makes a gun that never empties fail the test instead of hanging it.
    for (int i = 0; i < 600 && reloads->count() == 0; ++i) Frames(1);
    EXPECT_EQ(damage->count(), size_t(magazine)) << "the whole magazine hit";
    EXPECT_EQ(reloads->count(), 1u);
    ASSERT_GT(lines->count(), 0u);
    // The length depends on where the tilted sight line meets the wall, so a range is checked and
    // not an exact value.
    EXPECT_GT(lines->At<float>(0), 8.0f);
    EXPECT_LT(lines->At<float>(0), 12.0f);
    // The HUD's timer of the pistol's reload refills the magazine.
    Frames(int((pistol->GunHuanDan(1) * 0.001f + 0.1f) / kFrame));
    // Two magazines have left the store by now, one loaded at the start and one by the reload.
    EXPECT_EQ(op->totalBullets, 100 - 2 * magazine);
}

}  // namespace
}  // namespace rg::game::test
