#pragma once
// A headless battle for the gun side: the battle controller, an enemy
// manager that never starts (its registries are filled by hand), a bullet
// manager whose aim origin the test places, and static colliders standing
// in for enemy cars and the road. The content is the real content tree; a
// seed fixes every random draw.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/anim/AnimationTypes.h"
#include "engine/render/particles/ParticleTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "game/battle/GameCon.h"
#include "game/battle/enemies/EnemyBoss.h"
#include "game/battle/enemies/EnemyCar.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/player/BulletManager.h"
#include "game/battle/player/GunTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/screens/BattleUI.h"
#include "game/uikit/UikitTypes.h"
#include "tests/game/services/ServiceFixture.h"
#include "tests/support/EngineSteps.h"

namespace rg::game::test {

// Every post of one message name, with its payload.
struct PostLog {
    std::vector<std::any> payloads;
    size_t count() const { return payloads.size(); }
    template <class T>
    T At(size_t i) const {
        return std::any_cast<T>(payloads.at(i));
    }
};

class GunBattle : public ::testing::Test, public rg::test::EngineSteps {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ResetGameState();
        Layers::SetName(8, "EnemyCar");
        Layers::SetName(9, "Ground");
        Layers::SetName(10, "EnemyCarDie");
        RegisterTypes();
        Prefs::Use(PrefsStore::OpenInMemory());
        Screen::SetSize(1080, 1920);
        Screen::SetDpi(264);
        engine = std::make_unique<Engine>();
        engine->random().Seed(11);
        physics = std::make_unique<PhysicsWorld>(*engine);
        services = Services::InstallTest();
    }
    void TearDown() override {
        physics.reset();
        engine.reset();
        ResetGameState();
        Screen::SetDpi(0);
    }

    static void RegisterTypes() {
        TypeRegistry& reg = TypeRegistry::Global();
        RegisterRenderTypes(reg);
        RegisterRenderAssets();
        RegisterParticleTypes(reg);
        RegisterAnimationTypes(reg);
        RegisterAnimationLoaders();
        RegisterPhysicsTypes(reg);
        ui::RegisterUITypes(reg);
        RegisterGameCoreTypes(reg);
        RegisterGameUikitTypes(reg);
        RegisterGunTypes(reg);
    }

    // The controller, the (never started) enemy manager, a bare HUD (its
    // reload timer and ammunition counter) and a bullet manager with its aim
    // origin at `origin` looking along +z. `extra` adds objects inside the
    // same creation batch, as a scene load would. Level 2: no tutorial.
    template <class F>
    void BuildBattle(Vec3 origin, F&& extra) {
        GameData::Instance().Level(2);
        auto bulletTemplate = Resources::Load<Template>("Bullet/Bullet");
        auto targetTemplate = Resources::Load<Template>("Bullet/TargetPoint");
        engine->BeginCreationBatch();
        GameObject* con = engine->CreateObject("GameCon");
        gameCon = con->AddComponent<GameCon>();
        GameObject* enemies = engine->CreateObject("EnemyManager");
        enemyManager = enemies->AddComponent<EnemyManager>();
        enemyManager->SetEnabled(false);
        GameObject* hud = engine->CreateObject("BattleUI");
        battleUI = hud->AddComponent<BattleUI>();
        GameObject* counter = engine->CreateObject("BulletText", &hud->transform());
        battleUI->bulletText = counter->AddComponent<ui::Text>();
        aimOrigin = engine->CreateObject("AimOrigin");
        aimOrigin->transform().SetPosition(origin);
        if (withBulletManager) {
            GameObject* bulletsObj = engine->CreateObject("BulletManager");
            bulletManager = bulletsObj->AddComponent<BulletManager>();
            bulletManager->bulletTemplate = bulletTemplate;
            bulletManager->bulletTargetTemplate = targetTemplate;
            bulletManager->bulletOriginTran = &aimOrigin->transform();
        }
        extra();
        engine->EndCreationBatch();
    }
    void BuildBattle(Vec3 origin = Vec3(0, 1, 0)) {
        BuildBattle(origin, [] {});
    }

    // A static stand-in for an enemy car's collision relay: tagged "Enemy" on
    // the layer "EnemyCar", filed under its instance id as a car (or a boss
    // with `bossLife` > 0).
    GameObject* AddEnemy(Vec3 position, int bossLife = 0) {
        GameObject* body = engine->CreateObject("EnemyBody");
        body->transform().SetPosition(position);
        GameObject* relay = engine->CreateObject("Collision", &body->transform());
        relay->SetTag("Enemy");
        relay->SetLayer(8);
        relay->AddComponent<BoxCollider>(Vec3(2, 2, 2))->isTrigger = true;
        if (bossLife > 0) {
            auto* boss = body->AddComponent<EnemyBoss>();
            boss->SetEnabled(false);
            boss->life = bossLife;
            enemyManager->enemyBosses[relay->GetInstanceID()] = boss;
        } else {
            auto* car = body->AddComponent<EnemyCar>();
            car->SetEnabled(false);
            enemyManager->enemyCars[relay->GetInstanceID()] = car;
        }
        return relay;
    }
    // A road slab tagged "Ground" on the layer "Ground".
    GameObject* AddGround(Vec3 position, Vec3 size) {
        GameObject* g = engine->CreateObject("Ground");
        g->SetTag("Ground");
        g->SetLayer(9);
        g->transform().SetPosition(position);
        g->AddComponent<BoxCollider>(size);
        return g;
    }

    std::string BulletText() const { return battleUI->bulletText->text; }

    // Records posts of `name` from now on.
    std::shared_ptr<PostLog> Record(const char* name) {
        auto log = std::make_shared<PostLog>();
        OrbEvents::Instance().AddAction(
            name, PelAction::Free([log](const std::any& data) { log->payloads.push_back(data); }));
        return log;
    }
    // Records the order in which the named messages are posted.
    std::shared_ptr<std::vector<std::string>> RecordOrder(
        std::initializer_list<const char*> names) {
        auto order = std::make_shared<std::vector<std::string>>();
        for (const char* n : names) {
            std::string s = n;
            OrbEvents::Instance().AddAction(n,
                                            PelAction::Free([order, s] { order->push_back(s); }));
        }
        return order;
    }
    void Post(const char* name, const std::any& data = {}) {
        OrbEvents::Instance().PostEvent(name, data);
    }

    // False: the scene brings its own bullet manager.
    bool withBulletManager = true;

    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> physics;
    TestServices services;
    log::Capture logs;

    GameCon* gameCon = nullptr;
    EnemyManager* enemyManager = nullptr;
    BulletManager* bulletManager = nullptr;
    BattleUI* battleUI = nullptr;
    GameObject* aimOrigin = nullptr;
};

}  // namespace rg::game::test
