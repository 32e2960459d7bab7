/*
 * Steps a live Engine one fixed frame at a time to check how the camera watches the last bullet,
 * how light fills that shot, and how two decoration components behave. The fixture makes a camera
 * and a bullet with no gun or boss: a test announces the bullet by event, moves it by setting
 * speed, and reads the camera's pose after some ticks. The camera is placed, waits, then trails,
 * and the wait runs on game time, so frame counts depend on the time scale in force. That scale is
 * global, so teardown puts it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/anim/Animator.h"
#include "engine/render/particles/ParticleSystem.h"
#include "game/battle/effects/ParticleEffect.h"
#include "game/battle/effects/UVMove.h"
#include "game/battle/player/BulletCon.h"
#include "game/battle/player/CameraFollowBullet.h"
#include "game/battle/player/LastBulletFill.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "tests/game/services/ServiceFixture.h"

namespace rg::game::test {
namespace {

// Real seconds per tick. The time scale turns them into game time: at 0.2 a tick is 0.02 real but
// only 0.004 game seconds.
constexpr float kFrame = 1.0f / 50;

class CameraFollowBulletTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGameState();
        engine = std::make_unique<Engine>();
        GameObject* cam = engine->CreateObject("Camera");
        cam->transform().SetPosition(Vec3(0, 4, -5));
        follow = cam->AddComponent<CameraFollowBullet>();
        GameObject* b = engine->CreateObject("Bullet");
        b->transform().SetPosition(Vec3(0, 2, 0));
        // Tilted off the world axes, so an offset taken along those instead of the bullet's own
        // axes would miss the expected points.
        b->transform().SetForward(glm::normalize(Vec3(0.2f, 0.1f, 1)));
        bullet = b->AddComponent<BulletCon>();
        Tick(1);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        engine.reset();
        ResetGameState();
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The bullet flies 1 unit per real frame along its forward axis.
            if (bullet) bullet->transform().Translate(Vec3(0, 0, speed * kFrame), Space::Self);
            // The bullet has moved before the engine ticks, so the camera reacts to the same
            // position the test reads afterwards. At speed 5 that is 0.1 units a frame.
            engine->Tick(kFrame);
        }
    }
    void Announce() {
        OrbEvents::Instance().PostEvent(GameConfig::M_CAMERA_FOLLOW_BULLET, bullet.get());
    }
    Vec3 Cam() const { return follow->transform().position(); }
    // How far off the camera's view is from the point ahead of the bullet.
    float LookError() const {
        // The gap between two unit vectors is 0 when they align and, for small errors, about the
        // angle in radians.
        const Vec3 to = glm::normalize(follow->lookAtPos - Cam());
        return glm::distance(follow->transform().forward(), to);
    }

    std::unique_ptr<Engine> engine;
    CameraFollowBullet* follow = nullptr;
    // Turns null once the bullet is destroyed, which also stops Tick from moving it.
    Ref<BulletCon> bullet;
    float speed = 0;
};

TEST_F(CameraFollowBulletTest,
       JumpsBesideTheBulletAndTrailsAfterOnePointFiveRealSecondsInSlowMotion) {
    Time::SetTimeScale(0.2f);
    Announce();
    EXPECT_EQ(follow->followBullet.get(), bullet.get());
    Tick(1);
    const Transform& b = bullet->transform();
    const Vec3 u = glm::normalize(b.up() - b.right());
    EXPECT_NEAR(glm::distance(Cam(), b.position() + 1.1f * u + 0.17f * b.forward()), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(follow->lookAtPos, b.position() + 0.17f * b.forward()), 0, 1e-4f);
    EXPECT_LT(LookError(), 1e-3f);

    // Placed: it turns to watch the bullet but does not move.
    speed = 5;
    const Vec3 placed = Cam();
    Tick(70);  // 1.4 real seconds
    EXPECT_FALSE(follow->isFollow);
    EXPECT_EQ(Cam(), placed);
    EXPECT_LT(LookError(), 1e-3f);
    // The 71 frames so far make 1.42 s and these six bring it to 1.54 s, so the switch must fall
    // between the two checks.
    Tick(6);  // past 1.5 real seconds: 0.3 s of game time
    EXPECT_TRUE(follow->isFollow);
    EXPECT_NE(Cam(), placed);

    // Trailing: 1 % per frame toward the point 2 units behind the bullet.
    const Vec3 before = Cam();
    Tick(1);
    const Vec3 goal = b.position() - 2.0f * b.forward();
    EXPECT_NEAR(glm::distance(Cam(), before + (goal - before) * 0.01f), 0, 0.02f);
}

TEST_F(CameraFollowBulletTest, StopsTrailingWhenTheBulletArrivesAndStaysWhenItIsGone) {
    Announce();
    Tick(20);
    // At scale 1 the same 0.3 s of game time pass in 15 frames, so 20 are enough here.
    ASSERT_TRUE(follow->isFollow);
    speed = 3;
    Tick(5);
    // Set by hand, as there is nothing here to hit. The bullet keeps moving at speed 3, so a
    // camera that still trailed it would shift.
    bullet->isLastBulletFinish = true;
    Tick(1);
    EXPECT_FALSE(follow->isFollow);
    const Vec3 watching = Cam();
    Tick(5);
    EXPECT_EQ(Cam(), watching) << "it keeps looking without moving";
    EXPECT_LT(LookError(), 1e-3f);

    Destroy(&bullet->gameObject());
    Tick(5);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(Cam(), watching);
}

TEST_F(CameraFollowBulletTest, DestroyedBulletWhileTrailingLeavesTheCameraStill) {
    Announce();
    speed = 4;
    Tick(30);
    ASSERT_TRUE(follow->isFollow);
    Destroy(&bullet->gameObject());
    // One frame passes before the pose is sampled, so the frame of the removal is not part of the
    // comparison.
    Tick(1);
    const Vec3 at = Cam();
    const Quat facing = follow->transform().rotation();
    Tick(10);
    EXPECT_EQ(Cam(), at);
    EXPECT_EQ(follow->transform().rotation(), facing);
}

TEST_F(CameraFollowBulletTest, EndBeforeTheWaitStillSwitchesFollowOnWithNothingToFollow) {
    Announce();
    // Two frames are 0.04 s, well inside the wait, so the end message comes while the switch to
    // trailing is still pending.
    Tick(2);
    const Vec3 placed = Cam();
    OrbEvents::Instance().PostEvent(GameConfig::M_BOSS_LAST_BULLET_END);
    EXPECT_FALSE(follow->followBullet);
    // The bullet moves on, so a camera still tied to it would leave its place once isFollow turns
    // on.
    speed = 5;
    Tick(20);
    EXPECT_TRUE(follow->isFollow);
    EXPECT_EQ(Cam(), placed);
}

TEST_F(CameraFollowBulletTest, TheLastShotIsFilledWithLightInRealTimeUntilTheSceneGoes) {
    auto* settings = engine->CreateObject("RenderSettings")->AddComponent<RenderSettings>();
    const Color scene = settings->ambientLight;
    auto* sun = engine->CreateObject("Sun")->AddComponent<Light>();
    sun->transform().SetEulerAngles(Vec3(50, 30, 0));
    const Vec3 sunDir = sun->direction();
    auto* fill = follow->gameObject().AddComponent<LastBulletFill>();
    fill->fillAmbient = Color(0.9f, 0.9f, 0.9f, 1);
    fill->fadeSeconds = 0.4f;
    Tick(2);
    EXPECT_EQ(settings->ambientLight.r, scene.r) << "no fill before the shot";

    Time::SetTimeScale(0.2f);  // the slow motion of the shot
    Announce();
    Tick(10);  // 0.2 real seconds: half way
    // The fade is linear in real time. On game time only 0.04 of the 0.4 seconds would have
    // passed, a tenth instead of half.
    EXPECT_NEAR(settings->ambientLight.r, (scene.r + 0.9f) / 2, 0.03f);
    Tick(15);
    EXPECT_NEAR(settings->ambientLight.r, 0.9f, 1e-4f);
    EXPECT_NEAR(settings->ambientLight.b, 0.9f, 1e-4f);
    EXPECT_NEAR(glm::distance(sun->direction(), follow->transform().forward()), 0, 1e-3f)
        << "the sun shines along the camera's view";
    EXPECT_NEAR(sun->intensity, fill->fillIntensity, 1e-4f);
    OrbEvents::Instance().PostEvent(GameConfig::M_BOSS_LAST_BULLET_END);
    Tick(5);
    EXPECT_NEAR(settings->ambientLight.r, 0.9f, 1e-4f) << "the boss dies in the light";

    // The fill sits on the camera's object, so follow goes with it; neither pointer may be used
    // below. Removing the fill must give back the ambient colour and the sun's direction and
    // intensity.
    engine->Destroy(&fill->gameObject());
    Tick(1);
    EXPECT_EQ(settings->ambientLight.r, scene.r);
    EXPECT_EQ(settings->ambientLight.b, scene.b);
    EXPECT_NEAR(glm::distance(sun->direction(), sunDir), 0, 1e-4f);
    EXPECT_EQ(sun->intensity, 1.0f);
}

TEST(BossDecorations, TreadsScrollWhileEnabledAndEffectPlaysEveryChildSystem) {
    ResetGameState();
    Engine engine;
    GameObject* tread = engine.CreateObject("Tread");
    auto* renderer = tread->AddComponent<MeshRenderer>(Material::Create("lit"));
    auto* uv = tread->AddComponent<UVMove>();
    uv->SpeedX = 0.5f;
    uv->SpeedY = -2.0f;
    GameObject* flash = engine.CreateObject("Flash");
    auto* effect = flash->AddComponent<ParticleEffect>();
    std::vector<ParticleSystem*> systems;
    for (const char* name : {"Fire", "Smoke"}) {
        auto* ps = engine.CreateObject(name, &flash->transform())->AddComponent<ParticleSystem>();
        // Off, so that a system found playing later can only have been started by PlayEffect.
        ps->playOnAwake = false;
        ps->looping = false;
        systems.push_back(ps);
    }
    // Taken before the first tick, while the renderer still holds the material it was given.
    const std::shared_ptr<Material> shared = renderer->sharedMaterials.front();
    for (int i = 0; i < 50; ++i) engine.Tick(0.02f);
    ASSERT_TRUE(uv->material);
    EXPECT_NE(uv->material, shared) << "scrolls its own copy";
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vec2(0, 0));
    const Vec2 offset = uv->material->GetTextureOffset("_MainTex");
    // 50 ticks of 0.02 are one second, so the offset equals the speed. The tolerances leave room
    // for one frame more or less: 0.01 in x and 0.04 in y.
    EXPECT_NEAR(offset.x, 0.5f, 0.02f);
    EXPECT_NEAR(offset.y, -2.0f, 0.05f);
    uv->SetEnabled(false);
    for (int i = 0; i < 10; ++i) engine.Tick(0.02f);
    EXPECT_EQ(uv->material->GetTextureOffset("_MainTex"), offset);

    // The test never fills this list: the effect has to collect the systems from its children
    // itself.
    EXPECT_EQ(effect->particles.size(), 2u);
    for (ParticleSystem* ps : systems) EXPECT_FALSE(ps->isPlaying());
    effect->PlayEffect();
    for (ParticleSystem* ps : systems) EXPECT_TRUE(ps->isPlaying());
    ResetGameState();
}

}  // namespace
}  // namespace rg::game::test
