#pragma once
// A trimmed, headless battle for the enemy side: the battle controller, a
// road band of known half-width, the player's car under its role manager,
// and (when asked) the enemy manager, with the real enemy car templates
// copied into a content folder of their own so that no other content takes
// part. A seed fixes every random draw.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/GameCon.h"
#include "game/battle/enemies/EnemyCar.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/player/GroundManager.h"
#include "game/battle/player/RoleCarCon.h"
#include "game/battle/player/RoleManager.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/game/battle/EnemyContentTypes.h"
#include "tests/game/services/ServiceFixture.h"
#include "tests/support/EngineSteps.h"

namespace rg::game::test {

class EnemyBattle : public ::testing::Test, public rg::test::EngineSteps {
  protected:
    static constexpr float kStep = 0.02f;  // one frame = one physics step
    EnemyBattle() : rg::test::EngineSteps(kStep) {}
    static constexpr float kRoadHalfWidth = 4.5f;
    static constexpr float kPlayerSpeed = -10.0f;

    void SetUp() override {
        ResetGameState();
        Layers::SetName(8, "EnemyCar");
        Layers::SetName(9, "Ground");
        Layers::SetName(10, "EnemyCarDie");
        RegisterTypes();
        CopyEnemyContent();
        Prefs::Use(PrefsStore::OpenInMemory());
        engine = std::make_unique<Engine>();
        engine->random().Seed(7);
        physics = std::make_unique<PhysicsWorld>(*engine);
        services = Services::InstallTest();
    }
    void TearDown() override {
        physics.reset();
        engine.reset();
        ResetGameState();
    }

    static void RegisterTypes() { RegisterEnemyContentTypes(); }

    // Only the enemy cars, their meshes and materials are visible content.
    void CopyEnemyContent() {
        namespace fs = std::filesystem;
        const fs::path source = Resources::DefaultContentRoots().front();
        for (const char* folder : {"Enemy/Car", "Meshes/Enemy", "Materials/Enemy", "Config"}) {
            fs::create_directories(content.path() / folder);
            fs::copy(source / folder, content.path() / folder, fs::copy_options::recursive);
        }
        Resources::ClearCache();
        Resources::SetContentRoots({content.path()});
    }

    // The battle scene's objects, created in one batch as a scene load does,
    // with the controller first.
    void BuildBattle(int level, bool withManager, float enemyTime = 2.5f) {
        GameData::Instance().Level(level);
        engine->BeginCreationBatch();
        GameObject* con = engine->CreateObject("GameCon");
        gameCon = con->AddComponent<GameCon>();

        GameObject* road = engine->CreateObject("Road");
        ground = road->AddComponent<GroundManager>();
        ground->moveWidth = kRoadHalfWidth;

        GameObject* roleObj = engine->CreateObject("RoleManager");
        roleManager = roleObj->AddComponent<RoleManager>();
        GameObject* car = engine->CreateObject("PlayerCar", &roleObj->transform());
        car->SetTag("Player");
        auto* body = car->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        car->AddComponent<BoxCollider>(Vec3(1.8f, 1.2f, 4.0f))->center = Vec3(0, 0.6f, 0);
        roleCar = car->AddComponent<RoleCarCon>();
        roleCar->speedZ = kPlayerSpeed;

        if (withManager) {
            GameObject* enemies = engine->CreateObject("EnemyManager");
            manager = enemies->AddComponent<EnemyManager>();
            manager->enemyTime = enemyTime;
            manager->roleDistance = 12;
            manager->initDistance = 40;
        }
        engine->EndCreationBatch();
    }

    // A car copied from one of the authored templates, set up as the spawner
    // does, standing still until its first physics step.
    EnemyCar* SpawnCar(const std::string& templ, Vec3 position, float roleDistance = 12) {
        auto tmpl = Resources::Load<Template>("Enemy/Car/" + templ);
        EXPECT_TRUE(tmpl) << templ;
        if (!tmpl) return nullptr;
        GameObject* obj = Instantiate(tmpl);
        auto* car = obj->GetComponent<EnemyCar>();
        car->InitData();
        car->UpdateLife(14);
        car->UpdatePosition(position);
        car->UpdateSpeed(roleCar->speedZ, roleDistance, false);
        return car;
    }

    // Posts a hit as a bullet does.
    void Hit(int key, int damage) {
        OrbEvents::Instance().PostEvent(GameConfig::M_BULLET_CAR, BulletCarDamage{key, damage});
    }

    // Counts posts of `name` from now on.
    std::shared_ptr<int> CountPosts(const char* name) {
        auto count = std::make_shared<int>(0);
        OrbEvents::Instance().AddAction(name, PelAction::Free([count] { ++*count; }));
        return count;
    }

    ::rg::test::TempDir content;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> physics;
    TestServices services;
    log::Capture logs;

    GameCon* gameCon = nullptr;
    GroundManager* ground = nullptr;
    RoleManager* roleManager = nullptr;
    RoleCarCon* roleCar = nullptr;
    EnemyManager* manager = nullptr;
};

}  // namespace rg::game::test
