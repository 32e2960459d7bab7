// The battle scene's warm-up: one staged hit on its hidden target when the
// scene is made (impact placed, mark cut on the target's layer), then gone
// after three seconds; a target on another layer is left alone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/battle/effects/EffectTypes.h"
#include "game/battle/effects/InitObject.h"
#include "game/battle/effects/MeshDecal.h"
#include "game/battle/player/BulletCon.h"
#include "game/services/GameState.h"

namespace rg::game::test {
namespace {

// Runs the warm-up component inside a real engine and physics world and checks its traces on the
// target, the bullet and itself. Each test calls BuildScene with a layer name and then ticks,
// because nothing is staged until the first tick. The name is what separates the two tests;
// geometry and wiring are the same. The raw pointers in the fixture point to things the engine
// owns, so they must not be used after it removes them.
class InitObjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TypeRegistry& reg = TypeRegistry::Global();
        RegisterRenderTypes(reg);
        RegisterPhysicsTypes(reg);
        RegisterEffectTypes(reg);
        ResetGameState();
        // BuildScene looks layers up by name, so both names have to be set before it runs.
        Layers::SetName(8, "EnemyCar");
        Layers::SetName(11, "InitObject");
        engine = std::make_unique<Engine>();
        physics = std::make_unique<PhysicsWorld>(*engine);
    }
    void TearDown() override {
        // The physics world was built on a reference to the engine, so it has to go first.
        physics.reset();
        engine.reset();
        ResetGameState();
    }

    // The scene's part, made in one batch as a scene load makes it.
    void BuildScene(const char* targetLayer) {
        engine->BeginCreationBatch();
        target = engine->CreateObject("Target");
        target->SetTag("Enemy");
        target->SetLayer(Layers::NameToLayer(targetLayer));
        // The box is 2 deep and centred at z = 10, so its near face lies at 10 - 1 = 9, the depth
        // the first test expects.
        target->transform().SetPosition(Vec3(0, 0, 10));
        target->AddComponent<BoxCollider>(Vec3(2, 2, 2));
        GameObject* model = engine->CreateObject("Model", &target->transform());
        model->AddComponent<MeshFilter>(Mesh::Box(Vec3(2, 2, 2)));
        model->AddComponent<MeshRenderer>();

        GameObject* origin = engine->CreateObject("Begin");
        // Off the target's axis but well inside its face, which reaches from -1 to 1 in x and y.
        origin->transform().SetPosition(Vec3(0.3f, 0.2f, 0));

        GameObject* bulletObj = engine->CreateObject("Bullet");
        bullet = bulletObj->AddComponent<BulletCon>();

        GameObject* warm = engine->CreateObject("InitObject");
        warmUp = warm->AddComponent<InitObject>();
        // These fields are filled in after AddComponent, so they must be set before the first
        // tick, when the component starts and uses them.
        warmUp->beginObj = &origin->transform();
        warmUp->_bullet = bullet;
        warmUp->decalTemplate = Template::FromText(
            R"({"name": "Mark", "transform": {"scale": [0.4, 0.4, 0.4]},
                "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                               {"type": "MeshDecal"}]})",
            "Mark.prefab.json", "Test/Mark");
        engine->EndCreationBatch();
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> physics;
    GameObject* target = nullptr;
    BulletCon* bullet = nullptr;
    InitObject* warmUp = nullptr;
};

TEST_F(InitObjectTest, StagesOneHitOnItsTargetThenRemovesItself) {
    BuildScene("InitObject");
    engine->Tick(0.02f);  // staged when it starts
    MeshDecal* mark = target->GetComponentInChildren<MeshDecal>();
    ASSERT_NE(mark, nullptr) << "mark under the hit object";
    ASSERT_TRUE(mark->currMesh);
    EXPECT_GT(mark->currMesh->triangleCount(), 0u);
    const int layer = Layers::NameToLayer("InitObject");
    EXPECT_EQ(mark->gameObject().layer(), layer);
    EXPECT_NEAR(mark->transform().position().z, 9.0f, 1e-3f) << "on the near face";
    EXPECT_NEAR(mark->transform().up().z, -1.0f, 1e-5f) << "up axis against the ray";

    EXPECT_TRUE(bullet->isFinishMove) << "body cleared";
    EXPECT_NEAR(bullet->transform().position().z, 9.0f, 1e-3f);
    EXPECT_NEAR(bullet->transform().forward().z, 1.0f, 1e-5f);

    // A Ref turns false once its object is destroyed, while the raw pointer would dangle and could
    // not be tested.
    Ref<InitObject> self = warmUp;
    for (int i = 0; i < 139; ++i) engine->Tick(0.02f);  // 2.8 s
    EXPECT_TRUE(self) << "still there before three seconds";
    // With the first tick that makes 155 ticks, or 3.1 s. Staying 0.2 s short of the limit and
    // then 0.1 s past it keeps float rounding from deciding the result.
    for (int i = 0; i < 15; ++i) engine->Tick(0.02f);
    EXPECT_FALSE(self) << "gone after three seconds";
}

TEST_F(InitObjectTest, IgnoresTargetsOnOtherLayers) {
    // This is a named layer too, so the lookup works as before and the layer alone keeps the hit
    // away.
    BuildScene("EnemyCar");
    engine->Tick(0.02f);
    EXPECT_EQ(target->GetComponentInChildren<MeshDecal>(), nullptr);
    EXPECT_FALSE(bullet->isFinishMove);
}

}  // namespace
}  // namespace rg::game::test
