// The three enemy car templates as the battle camera sees them: each one's
// body colour shows where the camera puts it, and their outlines differ.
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
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/game/battle/EnemyContentTypes.h"
#include "tests/support/gl/GLTestContext.h"
#include "tests/support/gl/PixelProbes.h"

namespace rg::game {
namespace {

constexpr int kW = 540, kH = 960;

using testsupport::CoveredRows;
using testsupport::Sample;

TEST(EnemyCarLooks, ThreeDistinctCarsSeenFromThePlayersGun) {
    test::RegisterEnemyContentTypes();
    test::NameEnemyLayers();
    EnableParticleDrawing();

    testsupport::GLTestContext context(kW, kH);
    ASSERT_TRUE(context.backend) << context.error;
    std::string error;
    Screen::SetSize(kW, kH);

    Engine engine;
    GameObject* cam = engine.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 3.2f, -6});
    cam->transform().SetEulerAngles({12, 0, 0});  // looking back along +z
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 0, 1);
    GameObject* sun = engine.CreateObject("Sun");
    sun->transform().SetEulerAngles({40, 160, 0});
    sun->AddComponent<Light>();

    struct Placed {
        const char* name;
        Vec3 pos;
        GameObject* obj = nullptr;
    } cars[] = {{"SportsCar", {-3.4f, 0, 9}}, {"Pickup", {0, 0, 12}}, {"Truck", {3.6f, 0, 16}}};
    for (Placed& p : cars) {
        auto tmpl = Resources::Load<Template>(std::string("Enemy/Car/") + p.name, &error);
        ASSERT_TRUE(tmpl) << error;
        p.obj = Instantiate(tmpl);
        p.obj->transform().SetPosition(p.pos);
    }
    RenderSystem rs(std::move(context.backend));
    engine.AddSystem(&rs);
    engine.Tick(1.0f / 60);
    // A folder of its own: parallel runs on the machine share the temp folder.
    ::rg::test::TempDir dir;
    const std::string path = (dir / "enemy_cars.png").string();
    ASSERT_TRUE(rs.SaveScreenshot(path));
    engine.RemoveSystem(&rs);
    auto img = Texture::LoadPNG(path);
    ASSERT_TRUE(img);
    if (const char* keep = std::getenv("RG_KEEP_SHOTS")) {
        rs.SaveScreenshot(std::string(keep) + "/enemy_cars.png");
    }

    // Body colours where the camera puts each car's front.
    const Color sports =
        Sample(*img, camera->WorldToScreenPoint(cars[0].pos + Vec3(0, 0.5f, -1.6f)), 3);
    EXPECT_GT(sports.r, sports.g + 0.2f) << "red sports car";
    const Color pickup =
        Sample(*img, camera->WorldToScreenPoint(cars[1].pos + Vec3(0.3f, 0.7f, -2.3f)), 3);
    EXPECT_GT(pickup.b, pickup.r + 0.1f) << "blue pickup";
    const Color truck =
        Sample(*img, camera->WorldToScreenPoint(cars[2].pos + Vec3(0.5f, 1.35f, -3.2f)), 3);
    EXPECT_GT(truck.r, truck.b + 0.2f) << "yellow truck cab";
    EXPECT_GT(truck.g, truck.b + 0.2f) << "yellow truck cab";

    // Silhouettes: the truck stands tallest on screen even though it is the
    // farthest, the sports car lowest although it is the nearest.
    const Color32 clear(0, 0, 0, 255);
    auto band = [&](const Placed& p) {
        const int x = int(camera->WorldToScreenPoint(p.pos).x);
        return CoveredRows(*img, x - 4, x + 4, clear);
    };
    const int low = band(cars[0]), mid = band(cars[1]), tall = band(cars[2]);
    EXPECT_LT(low, mid);
    EXPECT_LT(mid, tall);
    Layers::Reset();
}

}  // namespace
}  // namespace rg::game
