// Each road look drawn from the battle's point of view (a camera over the
// car looking back at the road) on a portrait screen: the car, the road, its
// verges and the sky come out where the camera puts them and read apart.
// Every look is also written to road-look-N.png in the build folder.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "game/battle/GameCon.h"
#include "game/battle/player/GroundManager.h"
#include "game/battle/player/RoadTypes.h"
#include "game/battle/player/RoleCarCon.h"
#include "game/core/progress/GameData.h"
#include "game/uikit/UikitTypes.h"
#include "tests/game/battle/ContentRoad.h"
#include "tests/game/services/ServiceFixture.h"
#include "tests/support/gl/GLTestContext.h"
#include "tests/support/gl/PixelProbes.h"

namespace rg::game::test {
namespace {

// The same size goes to the GL context and to Screen, because points from WorldToScreenPoint are
// used directly as positions in the captured image.
constexpr int kW = 360, kH = 640;

using testsupport::Sample;

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
// Straight-line distance in RGB with alpha left out, so two colours of equal brightness but
// different hue still count as apart.
float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// The first random draw of a fresh engine picks the look: find a seed that
// gives look n.
uint64_t SeedForLook(int n) {
    // The loop has no upper bound, so n must be a value that Range(1, 5) can return. The test asks
    // for 1 to 4.
    for (uint64_t seed = 1;; ++seed) {
        RandomSource r(seed);
        if (r.Range(1, 5) == n) return seed;
    }
}

// Builds a complete engine with physics, test services and a GL render system for one look. The
// test also calls SetUp and TearDown itself between looks, so both must work repeatedly on the
// same object.
class RoadLook : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGameState();
        Layers::SetName(9, "Ground");
        TypeRegistry& reg = TypeRegistry::Global();
        RegisterRenderTypes(reg);
        RegisterRenderAssets();
        RegisterGameUikitTypes(reg);
        ui::RegisterUITypes(reg);
        ui::RegisterUILoaders();
        RegisterPhysicsTypes(reg);
        RegisterRoadTypes(reg);
        Prefs::Use(PrefsStore::OpenInMemory());
        context = std::make_unique<testsupport::GLTestContext>(kW, kH);
        ASSERT_TRUE(context->backend) << context->error;
        Screen::SetSize(kW, kH);
        engine = std::make_unique<Engine>();
        physics = std::make_unique<PhysicsWorld>(*engine);
        services = Services::InstallTest();
        // The backend is moved out of the context here, so later drawing goes through rs. The
        // context itself stays alive as a member until the renderer is gone.
        rs = std::make_unique<RenderSystem>(std::move(context->backend));
        engine->AddSystem(rs.get());
    }
    void TearDown() override {
        // gtest runs TearDown even when SetUp stopped at its assertion, and then neither rs nor
        // engine exists yet. The engine was given a raw pointer, so the system is removed before
        // rs is destroyed.
        if (rs && engine) engine->RemoveSystem(rs.get());
        rs.reset();
        // Physics was built on a reference to the engine and therefore goes first. The GL context
        // is released after everything that was set up on top of it.
        physics.reset();
        engine.reset();
        context.reset();
        ResetGameState();
    }

    std::unique_ptr<testsupport::GLTestContext> context;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<RenderSystem> rs;
    TestServices services;
};

TEST_F(RoadLook, EachLookShowsCarRoadVergeAndItsOwnSky) {
    Color skies[4];
    for (int look = 1; look <= 4; ++look) {
        SCOPED_TRACE(look);
        // gtest has already called SetUp for look 1. Each later look needs a fresh engine, since
        // the seed search assumes that the look is the first random draw.
        if (look > 1) {
            TearDown();
            SetUp();
        }
        GameData::Instance().Level(2);
        // Seeding has to come before the road is made and ticked, or the look could be drawn from
        // another sequence. The check of look() after the ticks confirms the choice.
        engine->random().Seed(SeedForLook(look));
        const ContentRoad made = MakeContentRoad(*engine);
        GameObject* road = made.road;
        ASSERT_TRUE(road && made.role);
        RoleCarCon* car = made.car();
        // The camera is a child of the car, so its offset follows wherever the car stands. It sits
        // at local z -4.5 and faces +z, which puts the samples at z +22 in front of it.
        GameObject* camObj = engine->CreateObject("Main Camera", &car->transform());
        camObj->SetTag("MainCamera");
        camObj->transform().SetLocalPosition({0, 3.8f, -4.5f});
        camObj->transform().SetLocalEulerAngles({13, 0, 0});
        auto* cam = camObj->AddComponent<Camera>();
        cam->farClipPlane = 400;
        // A third of a second of game time passes before the look is checked and the frame is
        // captured.
        for (int i = 0; i < 20; ++i) engine->Tick(1.0f / 60);
        ASSERT_EQ(road->GetComponent<GroundManager>()->look(), look);

        auto img = rs->CaptureFrame();
        ASSERT_TRUE(img);
        img->SavePNG("road-look-" + std::to_string(look) + ".png");

        const Vec3 carAt = car->transform().position();
        const Color paint = Sample(*img, cam->WorldToScreenPoint(carAt + Vec3(0.55f, 0.9f, -1.0f)));
        // Blue is compared with red rather than with a fixed value, so the scene's light may vary:
        // with red at 0.2, blue must exceed 0.3.
        EXPECT_GT(paint.b, paint.r + 0.1f) << "the car's blue bonnet";
        // Road and verge 22 units behind the car read apart.
        const Vec3 roadPt = cam->WorldToScreenPoint(carAt + Vec3(1.0f, 0, 22));
        // The x here is a world coordinate, unlike the road point's, which is an offset from the
        // car. Only z follows the car.
        const Vec3 vergePt = cam->WorldToScreenPoint({-8.2f, 0, carAt.z + 22});
        // A positive z means the point lies in front of the camera; otherwise its screen position
        // would say nothing about the road.
        ASSERT_GT(roadPt.z, 0);
        const Color asphalt = Sample(*img, roadPt), verge = Sample(*img, vergePt);
        // The absolute difference lets either surface be the brighter one, as that may change from
        // look to look.
        EXPECT_GT(std::fabs(Luma(asphalt) - Luma(verge)), 0.05f)
            << "road " << asphalt.r << "," << asphalt.g << "," << asphalt.b << " verge " << verge.r
            << "," << verge.g << "," << verge.b;
        // The top of the screen is sky.
        skies[look - 1] = Sample(*img, {kW / 2.0f, kH - 6.0f, 0});
    }
    // Looks 1 to 4 are stored at 0 to 3. Starting b at a + 1 compares each of the six pairs once
    // and never a sky with itself.
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            EXPECT_GT(Distance(skies[a], skies[b]), 0.1f) << "looks " << a + 1 << " and " << b + 1;
        }
    }
}

}  // namespace
}  // namespace rg::game::test
