#pragma once
// The trimmed headless battle of the enemy fixture, extended for aircraft,
// bosses and missiles: their templates (and the bullet's, for the last
// shot) are copied into the test's own content folder, and the battle can
// hold the bullet manager and the missile manager beside the spawner.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/render/anim/AnimationTypes.h"
#include "game/battle/enemies/BossTypes.h"
#include "game/battle/enemies/EnemyAirPlay.h"
#include "game/battle/enemies/EnemyBoss.h"
#include "game/battle/enemies/MissleManager.h"
#include "game/battle/player/BulletManager.h"
#include "game/battle/player/GunTypes.h"
#include "tests/game/battle/EnemyBattleFixture.h"

namespace rg::game::test {

class BossBattle : public EnemyBattle {
  protected:
    void SetUp() override {
        EnemyBattle::SetUp();
        TypeRegistry& reg = TypeRegistry::Global();
        RegisterAnimationTypes(reg);
        RegisterGunTypes(reg);
        RegisterBossTypes(reg);
        namespace fs = std::filesystem;
        const fs::path source = Resources::DefaultContentRoots().front();
        for (const char* folder : {"Enemy/AirPlane", "Enemy/Boss", "Enemy/Missle", "Meshes/Boss",
                                   "Materials/Boss", "Textures/Boss", "Bullet", "Materials/Gun"}) {
            fs::create_directories(content.path() / folder);
            fs::copy(source / folder, content.path() / folder, fs::copy_options::recursive);
        }
        Resources::ClearCache();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        EnemyBattle::TearDown();
    }

    struct Parts {
        bool manager = true;
        bool bullets = false;
        bool missiles = false;
        float enemyTime = 100.0f;  // no spawning unless a test wants it
    };

    // The battle with the chosen managers, all created in one batch so the
    // controller finds them.
    void BuildBossBattle(int level, Parts parts) {
        engine->BeginCreationBatch();
        BuildBattle(level, parts.manager, parts.enemyTime);
        if (parts.manager) {
            manager->roleDistancePlanes = 14;
            manager->initDistance = 40;
        }
        if (parts.bullets) {
            GameObject* obj = engine->CreateObject("BulletManager");
            bullets = obj->AddComponent<BulletManager>();
            bullets->bulletTemplate = Resources::Load<Template>("Bullet/Bullet");
            bullets->bulletTargetTemplate = Resources::Load<Template>("Bullet/TargetPoint");
            aim = engine->CreateObject("AimOrigin");
            bullets->bulletOriginTran = &aim->transform();
            muzzle = engine->CreateObject("Muzzle");
            bullets->gunBulletInit = &muzzle->transform();
        }
        if (parts.missiles) {
            GameObject* obj = engine->CreateObject("MissleManager");
            missiles = obj->AddComponent<MissleManager>();
        }
        engine->EndCreationBatch();
    }

    // Creates the boss template `id` as the spawner does, once its
    // templates are loaded.
    EnemyBoss* SpawnBoss(int id) {
        manager->CreatEnemy(id);
        for (const auto& [key, boss] : manager->enemyBosses) {
            if (boss && boss->ID == id) return boss.get();
        }
        ADD_FAILURE() << "no boss " << id;
        return nullptr;
    }
    EnemyAirPlay* SpawnPlane(int id) {
        const size_t before = manager->enemyPlanes.size();
        manager->CreatEnemy(id);
        EXPECT_EQ(manager->enemyPlanes.size(), before + 1);
        EnemyAirPlay* found = nullptr;
        for (const auto& [key, plane] : manager->enemyPlanes) {
            if (plane && plane->ID == id && !plane->isDie) found = plane.get();
        }
        return found;
    }

    // Turns the aim origin to look at `target`.
    void AimAt(Vec3 target) {
        const Vec3 from = roleCar->CarPosition() + Vec3(0, 1.8f, 0);
        aim->transform().SetPosition(from);
        aim->transform().SetForward(glm::normalize(target - from));
        muzzle->transform().SetPosition(from + Vec3(0, 0, 0.5f));
    }

    // Records the payloads of `name` from now on.
    template <class T>
    std::shared_ptr<std::vector<T>> RecordPosts(const char* name) {
        auto out = std::make_shared<std::vector<T>>();
        OrbEvents::Instance().AddAction(name, PelAction::Free([out](const std::any& data) {
                                            if (const T* v = std::any_cast<T>(&data))
                                                out->push_back(*v);
                                        }));
        return out;
    }

    BulletManager* bullets = nullptr;
    MissleManager* missiles = nullptr;
    GameObject* aim = nullptr;
    GameObject* muzzle = nullptr;
};

}  // namespace rg::game::test
