// The authored battle scene's view: a ram shakes the camera the player looks
// through and the shake settles back where the camera rode before; the
// automatic sweep swings the gun wide while the reticle stays on screen.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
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
};

TEST_F(BattleSceneView, ARamShakesTheCameraAndItSettlesBack) {
    const Vec3 before = CameraOffset();
    OrbEvents::Instance().PostEvent(GameConfig::M_CAMERA_SHAKE);
    float moved = 0;
    for (int i = 0; i < 30; ++i) {
        Frame();
        moved = std::max(moved, glm::length(CameraOffset() - before));
    }
    EXPECT_GT(moved, 0.02f) << "the view the player sees must move";
    EXPECT_LT(moved, 0.3f) << "a shake, not a jump";
    const Vec3 after = CameraOffset();
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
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
