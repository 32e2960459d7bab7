// The authored battle scene's view: a ram or a missile on the car shakes the
// camera the player looks through and the shake settles back where the camera
// rode before; the automatic sweep swings the gun wide while the reticle
// stays on screen.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/battle/enemies/EnemyCar.h"
#include "game/battle/player/ReticleInView.h"
#include "game/battle/player/RoleCarCon.h"
#include "game/battle/player/RoleOperation.h"
#include "tests/game/screens/BattleSceneFixture.h"

namespace rg::game::test {
namespace {

class BattleSceneView : public BattleSceneScreens {
  protected:
    Vec3 CameraOffset() {
        Camera* cam = Camera::main();
        auto* car = engine->FindObjectOfType<RoleCarCon>();
        EXPECT_NE(cam, nullptr);
        EXPECT_NE(car, nullptr);
        if (!cam || !car) return Vec3(0);
        return cam->transform().position() - car->transform().position();
    }
    // Runs `frames` frames; how far the camera's offset from the car got
    // from `from` at most.
    float LargestMove(int frames, Vec3 from) {
        float moved = 0;
        for (int i = 0; i < frames; ++i) {
            Frame();
            moved = std::max(moved, glm::length(CameraOffset() - from));
        }
        return moved;
    }
};

TEST_F(BattleSceneView, ARamShakesTheCameraAndItSettlesBack) {
    const Vec3 before = CameraOffset();
    OrbEvents::Instance().PostEvent(GameConfig::M_CAMERA_SHAKE);
    const float moved = LargestMove(30, before);
    EXPECT_GT(moved, 0.02f) << "the view the player sees must move";
    EXPECT_LT(moved, 0.3f) << "a shake, not a jump";
    const Vec3 after = CameraOffset();
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
}

TEST_F(BattleSceneView, AMissileOnTheCarJoltsTheCameraAndItEndsWhereItStarted) {
    const Vec3 before = CameraOffset();
    OrbEvents::Instance().PostEvent(GameConfig::M_DAMAGE_BY_MISSLE);
    const float moved = LargestMove(60, before);
    EXPECT_GT(moved, 0.05f) << "the view the player sees must move";
    EXPECT_LT(moved, 0.4f) << "a jolt, not a jump";
    const Vec3 after = CameraOffset();
    EXPECT_NEAR(glm::length(after - before), 0, 1e-4f);
}

TEST_F(BattleSceneView, EnemyHealthBarsTurnTheirFaceToTheCamera) {
    Ref<EnemyCar> car;
    for (int i = 0; i < 600 && !car; ++i) {
        Frame();
        car = engine->FindObjectOfType<EnemyCar>();
    }
    ASSERT_TRUE(car) << "an enemy car within 10 s";
    ASSERT_NE(car->bloodImage, nullptr);
    Ref<Transform> bar = car->bloodImage->transform().parent();
    Seconds(3);
    ASSERT_TRUE(car && bar) << "the car lived through the wait";
    const Vec3 toBar = glm::normalize(bar->position() - Camera::main()->transform().position());
    // The bar's forward runs from the camera to it, up to the few degrees
    // its easing lags behind a moving car: well under the angle of a
    // bar that kept the car's own rotation.
    auto degreesOff = [&](Vec3 forward) {
        return glm::degrees(std::acos(std::min(1.0f, glm::dot(glm::normalize(forward), toBar))));
    };
    const float barOff = degreesOff(bar->forward()),
                carOff = degreesOff(car->transform().forward());
    EXPECT_LT(barOff, 4.5f);
    EXPECT_LT(barOff, 0.75f * carOff) << "bar " << barOff << " car " << carOff;
}

TEST_F(BattleSceneView, TheSweepSwingsWideAndTheReticleStaysOnTheAimLineOnScreen) {
    auto* op = engine->FindObjectOfType<RoleOperation>();
    auto* reticle = engine->FindObjectOfType<ReticleInView>();
    ASSERT_NE(op, nullptr);
    ASSERT_NE(reticle, nullptr);
    ASSERT_TRUE(op->isAutoRotationX);
    Transform& aim = *reticle->transform().parent();
    float widest = 0;
    int pulledIn = 0;
    for (int i = 0; i < 900; ++i) {  // 15 s with no finger down
        Frame();
        if (op->isGameOver) break;
        const float yaw = op->targetRotation.y;
        widest = std::max(widest, std::fabs(yaw));
        const Vec3 v = Camera::main()->WorldToViewportPoint(reticle->transform().position());
        ASSERT_GT(v.z, 0) << "frame " << i;
        ASSERT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1)
            << "frame " << i << " yaw " << yaw << " viewport " << v.x << "," << v.y;
        const Vec3 along = reticle->transform().position() - aim.position();
        EXPECT_NEAR(glm::length(glm::cross(along, aim.forward())), 0, 1e-3f) << "on the aim line";
        if (reticle->transform().localPosition().z < reticle->distance - 0.01f) ++pulledIn;
    }
    EXPECT_GT(widest, 45) << "the sweep still turns from road edge to road edge";
    EXPECT_GT(pulledIn, 0) << "the wide swings are the ones the reticle had to follow in";
}

}  // namespace
}  // namespace rg::game::test
