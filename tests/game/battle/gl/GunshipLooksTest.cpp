// The flying boss as the battle camera sees it, under each of the road's four
// looks (city, desert, snow, neon night): its hull stands apart from the sky
// right beside it, so the player can pick it out in every one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleDrawing.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/battle/enemies/EnemyBoss.h"
#include "game/battle/player/GroundManager.h"
#include "tests/game/battle/EnemyContentTypes.h"
#include "tests/support/gl/GLTestContext.h"
#include "tests/support/gl/PixelProbes.h"

namespace rg::game {
namespace {

constexpr int kW = 540, kH = 960;

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST(GunshipLooks, TheHullStandsApartFromTheSkyInEveryLook) {
    test::RegisterEnemyContentTypes();
    test::NameEnemyLayers();
    EnableParticleDrawing();

    testsupport::GLTestContext context(kW, kH);
    ASSERT_TRUE(context.backend) << context.error;
    Screen::SetSize(kW, kH);
    std::string error;

    Engine engine;
    // The road's sun, ambient light and per-look settings, without laying
    // the road itself.
    auto roadTemplate = Resources::Load<Template>("Road/Road", &error);
    ASSERT_TRUE(roadTemplate) << error;
    GameObject* road = Instantiate(roadTemplate);
    auto* ground = road->GetComponent<GroundManager>();
    ASSERT_NE(ground, nullptr);
    ground->SetEnabled(false);
    Light* sun = ground->sceneLight.get();
    ASSERT_NE(sun, nullptr);
    auto* settings = road->GetComponentInChildren<RenderSettings>();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(ground->skyBoxs.size(), size_t(GroundManager::kLookCount));

    // The battle camera, looking back along the road; the gunship flies
    // above the road behind the player's car, nose toward the camera.
    GameObject* cam = engine.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 5.4f, -4.4f});
    cam->transform().SetEulerAngles({8, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Skybox;
    auto gunshipTemplate = Resources::Load<Template>("Enemy/Boss/Gunship", &error);
    ASSERT_TRUE(gunshipTemplate) << error;
    GameObject* gunship = Instantiate(gunshipTemplate);
    const Vec3 at(0, 8.5f, 20);
    gunship->transform().SetPosition(at);
    // Held still: only its looks are under test.
    auto* boss = gunship->GetComponent<EnemyBoss>();
    ASSERT_NE(boss, nullptr);
    boss->SetEnabled(false);

    RenderSystem rs(std::move(context.backend));
    engine.AddSystem(&rs);
    const char* names[] = {"city", "desert", "snow", "neon"};
    for (int look = 0; look < GroundManager::kLookCount; ++look) {
        SCOPED_TRACE(names[look]);
        ground->ApplyLook(look + 1);
        auto img = testsupport::DrawFrames(engine, rs);
        ASSERT_TRUE(img);
        if (const char* keep = std::getenv("RG_KEEP_SHOTS")) {
            rs.SaveScreenshot(std::string(keep) + "/gunship_" + names[look] + ".png");
        }
        // Sky clear of the wing tips at the ship's height; the hull's faces
        // seen nose on: the fuselage, the wing roots and the four engines.
        const Color sky =
            testsupport::Sample(*img, camera->WorldToScreenPoint(at + Vec3(6.5f, 0, 0)), 3);
        const Vec3 parts[] = {{0, 0, -2.4f},         {-1.4f, -0.1f, -0.6f}, {1.4f, -0.1f, -0.6f},
                              {-1.9f, -0.3f, -1.5f}, {1.9f, -0.3f, -1.5f},  {-3.1f, -0.3f, -1.5f},
                              {3.1f, -0.3f, -1.5f}};
        for (const Vec3& part : parts) {
            const Color hull = testsupport::Sample(*img, camera->WorldToScreenPoint(at + part), 1);
            SCOPED_TRACE(testing::Message()
                         << "part at x " << part.x << ": hull " << hull.r << "," << hull.g << ","
                         << hull.b << " sky " << sky.r << "," << sky.g << "," << sky.b);
            EXPECT_GT(Luminance(hull), 0.12f) << "shaded faces, not a black shape";
            EXPECT_GT(glm::length(Vec3(hull.r, hull.g, hull.b) - Vec3(sky.r, sky.g, sky.b)), 0.15f)
                << "apart from the sky";
        }
    }
    engine.RemoveSystem(&rs);
    Layers::Reset();
}

}  // namespace
}  // namespace rg::game
