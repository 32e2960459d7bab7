// A bullet mark as the player sees it: shot onto the front of an enemy car
// template through the battle's mark message, it darkens the red body at
// the hit and leaves the paint beside it alone; on a car painted near black
// its bright torn-metal ring still stands out. Both frames are read back in
// memory: files under the shared temporary folder could be overwritten by
// another run of the same test on the machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/battle/effects/MeshDecal.h"
#include "game/battle/effects/MeshDecalManager.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "tests/game/battle/EnemyContentTypes.h"
#include "tests/support/gl/GLTestContext.h"
#include "tests/support/gl/PixelProbes.h"

namespace rg::game {
namespace {

constexpr int kW = 540, kH = 960;
using testsupport::Sample;

float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3; }

// The brightest pixel within `radius` pixels of a screen point.
float BrightestAround(const Texture& img, Vec3 screen, int radius) {
    float best = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            best = std::max(best, Brightness(Sample(img, screen + Vec3(dx, dy, 0), 0)));
    return best;
}

class BulletMarkLooks : public ::testing::TestWithParam<bool> {};

TEST_P(BulletMarkLooks, MarkShowsOnTheCarBodyAtTheHit) {
    const bool darkPaint = GetParam();
    test::RegisterEnemyContentTypes();
    test::NameEnemyLayers();

    testsupport::GLTestContext context(kW, kH);
    ASSERT_TRUE(context.backend) << context.error;
    Screen::SetSize(kW, kH);
    std::string error;

    Engine engine;
    GameObject* cam = engine.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0.7f, 2.5f});  // close to the car's nose, looking +z
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 0, 1);
    GameObject* sun = engine.CreateObject("Sun");
    sun->transform().SetEulerAngles({30, 180, 0});
    sun->AddComponent<Light>();

    auto carTmpl = Resources::Load<Template>("Enemy/Car/SportsCar", &error);
    ASSERT_TRUE(carTmpl) << error;
    GameObject* car = Instantiate(carTmpl);
    car->transform().SetPosition({0, 0, 6});
    // Parked: without a battle around it the car's own behaviour would
    // drive it off between the two frames.
    for (Component* c : car->GetComponents<Component>())
        if (TypeName(*c) == "EnemyCar") c->SetEnabled(false);
    Transform* collision = car->transform().Find("Collision");
    ASSERT_NE(collision, nullptr);
    if (darkPaint)
        for (MeshRenderer* r : car->GetComponentsInChildren<MeshRenderer>())
            r->material()->SetColor(Color(0.05f, 0.05f, 0.06f, 1));

    GameObject* managerObj = engine.CreateObject("MeshDecalManager");
    auto* manager = managerObj->AddComponent<MeshDecalManager>();
    manager->decalTemplate = Resources::Load<Template>("Effects/BulletHole", &error);
    ASSERT_TRUE(manager->decalTemplate) << error;

    RenderSystem rs(std::move(context.backend));
    engine.AddSystem(&rs);
    auto imgBefore = testsupport::DrawFrames(engine, rs);

    // The front face of the collision box, as the shot ray meets it.
    const Vec3 hit(0.25f, 0.6f, 6 + 0.1f - 4.1f * 0.5f);
    const Vec3 onScreen = camera->WorldToScreenPoint(hit);
    const Vec3 beside = camera->WorldToScreenPoint(hit + Vec3(-0.5f, 0, 0));

    DecalInfo info;
    info.listRenderers = MeshDecalManager::RenderersToMark(collision->gameObject());
    info.normalDir = Vec3(0, 0, -1);
    info.position = hit;
    info.parentTran = collision;
    OrbEvents::Instance().PostEvent(MeshDecalManager::M_ADD_DECAL, info);
    ASSERT_EQ(manager->LiveDecalCount(), 1) << "the mark reached the body";
    auto imgAfter = testsupport::DrawFrames(engine, rs);
    if (const char* keep = std::getenv("RG_KEEP_SHOTS"))
        rs.SaveScreenshot(std::string(keep) +
                          (darkPaint ? "/bullet_mark_dark.png" : "/bullet_mark.png"));
    engine.RemoveSystem(&rs);

    ASSERT_TRUE(imgBefore && imgAfter);
    const Color paint = Sample(*imgBefore, onScreen, 1);
    if (darkPaint) {
        EXPECT_LT(Brightness(paint), 0.15f) << "fixture: the dark body is at the hit";
        EXPECT_GT(BrightestAround(*imgAfter, onScreen, 14), Brightness(paint) + 0.3f)
            << "the ring around the hole stands out on dark paint";
    } else {
        EXPECT_GT(paint.r, paint.g + 0.2f) << "fixture: the red body is at the hit";
        const Color hole = Sample(*imgAfter, onScreen, 1);
        EXPECT_LT(hole.r, paint.r * 0.5f) << "the hole darkens the paint";
    }
    const Color side = Sample(*imgAfter, beside, 1);
    const Color sideBefore = Sample(*imgBefore, beside, 1);
    EXPECT_NEAR(side.r, sideBefore.r, 0.02f) << "half a unit away the paint is untouched";
    Layers::Reset();
}

INSTANTIATE_TEST_SUITE_P(Paints, BulletMarkLooks, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DarkPaint" : "RedPaint"; });

}  // namespace
}  // namespace rg::game
