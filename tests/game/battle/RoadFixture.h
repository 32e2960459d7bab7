#pragma once
// A trimmed, headless battle for the player side: the battle controller, the
// road manager (with segment templates written into a content folder of the
// test's own), the player's car under its role manager, the test advert
// service and a recorder of bus messages. A seed fixes every random draw;
// one frame is exactly one physics step.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "game/battle/GameCon.h"
#include "game/battle/player/GroundManager.h"
#include "game/battle/player/RoadTypes.h"
#include "game/battle/player/RoleCarCon.h"
#include "game/battle/player/RoleManager.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/services/ads/TestMobileAds.h"
#include "game/uikit/UikitTypes.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/game/services/ServiceFixture.h"
#include "tests/support/EngineSteps.h"

namespace rg::game::test {

// Every post of the watched names, in order, with float and bool payloads
// kept for checks.
struct PostRecord {
    std::string name;
    std::any payload;
    float AsFloat() const { return std::any_cast<float>(payload); }
    bool AsBool() const { return std::any_cast<bool>(payload); }
};

class RoadBattle : public ::testing::Test, public rg::test::EngineSteps {
  protected:
    static constexpr float kStep = 0.02f;
    RoadBattle() : rg::test::EngineSteps(kStep) {}
    static constexpr float kRoadHalfWidth = 5.0f;

    void SetUp() override {
        posts.clear();
        ResetGameState();
        Layers::SetName(8, "EnemyCar");
        Layers::SetName(9, "Ground");
        Layers::SetName(10, "EnemyCarDie");
        TypeRegistry& reg = TypeRegistry::Global();
        RegisterRenderTypes(reg);
        RegisterRenderAssets();
        RegisterGameUikitTypes(reg);
        ui::RegisterUITypes(reg);
        RegisterPhysicsTypes(reg);
        RegisterRoadTypes(reg);
        Resources::ClearCache();
        Resources::SetContentRoots({content.path()});
        Prefs::Use(PrefsStore::OpenInMemory());
        engine = std::make_unique<Engine>();
        engine->random().Seed(11);
        physics = std::make_unique<PhysicsWorld>(*engine);
        services = Services::InstallTest();
    }
    void TearDown() override {
        physics.reset();
        engine.reset();
        ResetGameState();
    }

    // A road segment template: a GroundInfo at the root, a road slab on the
    // "Ground" layer and a marker across the road near the segment's +z end
    // (where the car, driving toward -z, enters it).
    void WriteSegment(int look, const std::string& file, int index, float length, float width) {
        const std::filesystem::path dir = content.path() / ("Ground/Scene" + std::to_string(look));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / (file + ".prefab.json"))
            << R"({
  "name": ")"
            << file << R"(",
  "components": [{"type": "GroundInfo", "groundIndex": )"
            << index << R"(, "groundLength": )" << length << R"(, "groundWidth": )" << width
            << R"(}],
  "children": [
    {"name": "Slab", "tag": "Ground", "layer": 9, "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "BoxCollider", "size": [)"
            << 2 * width + 4 << R"(, 1, )" << length << R"(]}]},
    {"name": "Marker", "transform": {"position": [0, 1, )"
            << length * 0.5f - 1 << R"(]},
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [)"
            << 2 * width + 4 << R"(, 3, 0.4]}, {"type": "GroundTrigger"}]}
  ]
})";
    }
    // The same three segments (indices 0, 1, 2; files named out of order) in
    // all four looks, so the random look does not matter.
    void WriteThreeSegmentRoad(float length = 20, float width = kRoadHalfWidth) {
        for (int look = 1; look <= 4; ++look) {
            WriteSegment(look, "B_Middle", 1, length, width);
            WriteSegment(look, "C_First", 0, length, width);
            WriteSegment(look, "A_Last", 2, length, width);
        }
    }

    // The battle's objects, created in one batch as a scene load does, with
    // the controller first. Without segment templates the road keeps
    // `roadHalfWidth` as its width.
    void BuildBattle(int level, Vec3 carStart = {0, 0, 0}, float roadHalfWidth = kRoadHalfWidth) {
        GameData::Instance().Level(level);
        engine->BeginCreationBatch();
        gameCon = engine->CreateObject("GameCon")->AddComponent<GameCon>();
        GameObject* road = engine->CreateObject("Road");
        ground = road->AddComponent<GroundManager>();
        ground->moveWidth = roadHalfWidth;
        GameObject* roleObj = engine->CreateObject("RoleManager");
        roleManager = roleObj->AddComponent<RoleManager>();
        carObj = engine->CreateObject("PlayerCar", &roleObj->transform());
        carObj->SetTag("Player");
        carObj->transform().SetPosition(carStart);
        body = carObj->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        carObj->AddComponent<BoxCollider>(Vec3(1.8f, 1.2f, 4.0f))->center = Vec3(0, 0.6f, 0);
        roleCar = carObj->AddComponent<RoleCarCon>();
        roleCar->speedZ = -10;
        roleCar->speedX = 4;
        engine->EndCreationBatch();
    }

    void SetVideoLoaded(bool loaded) {
        if (loaded) {
            services.ads->video.CompleteLoad();
        } else {
            services.ads->video.FailLoad("no fill");
        }
    }

    // Records every post of `names` from now on, in order.
    void Watch(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            std::string name = n;
            OrbEvents::Instance().AddAction(n, PelAction::Free([this, name](const std::any& p) {
                                                posts.push_back({name, p});
                                            }));
        }
    }
    int CountOf(const std::string& name) const {
        int n = 0;
        for (const PostRecord& r : posts) n += r.name == name ? 1 : 0;
        return n;
    }

    void Post(const char* name, const std::any& payload = {}) {
        OrbEvents::Instance().PostEvent(name, payload);
    }

    ::rg::test::TempDir content;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> physics;
    TestServices services;
    log::Capture logs;
    std::vector<PostRecord> posts;

    GameCon* gameCon = nullptr;
    GroundManager* ground = nullptr;
    RoleManager* roleManager = nullptr;
    GameObject* carObj = nullptr;
    Rigidbody* body = nullptr;
    RoleCarCon* roleCar = nullptr;
};

}  // namespace rg::game::test
