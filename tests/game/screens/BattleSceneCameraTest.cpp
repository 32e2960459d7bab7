// The authored battle scene's view: a ram shakes the camera the player looks
// through, and the shake settles back where the camera rode before.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/battle/player/RoleCarCon.h"
#include "tests/game/screens/BattleSceneFixture.h"

namespace rg::game::test {
namespace {

class BattleSceneCamera : public BattleSceneScreens {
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

TEST_F(BattleSceneCamera, ARamShakesTheCameraAndItSettlesBack) {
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

}  // namespace
}  // namespace rg::game::test
