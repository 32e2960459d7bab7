/*
 * Checks the tutorial overlay against the HUD it steers. The first tests build level one or two
 * through the HUD fixture and look at which objects and switches are on. The guided tests then run
 * the whole sequence: messages posted on the bus stand in for the player's drag and shot, and
 * frames are stepped by hand so that the overlay can react. State moves from AIMING to SHOOT to
 * END, and the HUD's aiming and shooting switches change with it.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/screens/TeachUI.h"
#include "tests/game/screens/HudFixture.h"

namespace rg::game::test {

using GC = GameConfig;

TEST_F(HudTest, LevelOneShowsTheAimHintUntilTheFirstTouchAndLocksTheManualReload) {
    Build(1);
    EXPECT_TRUE(teach->gameObject().activeSelf());
    EXPECT_TRUE(teach->aimingObj->activeSelf());
    EXPECT_FALSE(ui->pauseObj->activeSelf());
    EXPECT_FALSE(ui->isEnableHunDan);
    EXPECT_EQ(teach->tipText->text, TeachUI::Teaching3Text(false));
    EXPECT_EQ(teach->teachState, TeachState::BEGIN);

    // The first touch on the aiming area is what hides the hint.
    ui->AmingRotationDown();
    EXPECT_FALSE(teach->gameObject().activeSelf());
    Record({GC::M_ANI_HUANDAN});
    ui->OnClickHuanDanBtn();
    // The second press comes five seconds later and still posts nothing, so the reload lock is not
    // a cooldown that wears off.
    Seconds(5);
    ui->OnClickHuanDanBtn();
    EXPECT_TRUE(posts.empty());
}

TEST_F(HudTest, LevelTwoHasNoOverlayAndKeepsThePauseButton) {
    Build(2);
    EXPECT_FALSE(teach->gameObject().activeSelf());
    EXPECT_TRUE(ui->pauseObj->activeSelf());
    EXPECT_TRUE(ui->isEnableHunDan);
    Record({GC::M_SHOW_PAUSE});
    ui->OnClickPause();
    EXPECT_EQ(Count(GC::M_SHOW_PAUSE), 1);
}

TEST(TeachTexts, ChineseAndEnglish) {
    EXPECT_STREQ(TeachUI::Teaching3Text(false), "AIM AT ENEMY,AUTOMATIC SHOOTING");
    EXPECT_STREQ(TeachUI::Teaching3Text(true),
                 "敌方车辆正在公路上追杀你\n按住移动,瞄准高速行驶中的敌方车辆\n自动射击");
    EXPECT_STREQ(TeachUI::Teaching2Text(true), "瞄准敌方车辆,自动射击");
    EXPECT_STREQ(TeachUI::Teaching2Text(false), "Aiming at enemy vehicles, automatic shooting");
}

// The guided sequence: a camera looks down +z at the target (no enemy car:
// the target is (0, 0.5, 0)) and the gun's aim indicator sits 14 pixels to
// its right on screen.
class GuidedTeach : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        // Level two starts with the overlay off, so the set-up switches it on and starts the
        // sequence itself.
        Build(2);
        GameObject* camObj = engine->CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform().SetPosition(Vec3(0, 0.5f, -10));
        cam = camObj->AddComponent<Camera>();
        GameObject* aim = engine->CreateObject("AimIndicator");
        // The target is projected to the screen, moved sideways there and projected back at the
        // same depth, so the offset is exactly 14 pixels whatever the world scale.
        const Vec3 centre = cam->WorldToScreenPoint(Vec3(0, 0.5f, 0));
        aim->transform().SetPosition(
            cam->ScreenToWorldPoint(Vec3(centre.x + 14, centre.y, centre.z)));
        teach->playAimingImage = &aim->transform();
        teach->gameObject().SetActive(true);
        teach->StartSequence("Teaching");
        EXPECT_FALSE(ui->isEnbaleAiming);
        EXPECT_FALSE(ui->isEnableShot);
        // Long enough to reach AIMING, where the time scale is 0. The frames stepped afterwards
        // must still advance the sequence although game time stands still.
        Seconds(3.6f);
    }
    Camera* cam = nullptr;
};

TEST_F(GuidedTeach, WaitsForADragBeforeTheAimCountsThenForAPressedShot) {
    EXPECT_EQ(teach->teachState, TeachState::AIMING);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(ui->isEnbaleAiming);
    Frame(3);
    EXPECT_EQ(teach->teachState, TeachState::AIMING);  // 14 px off, but no drag yet

    // With a drag posted, the unchanged 14 pixel offset now counts, being within the limit of 15.
    OrbEvents::Instance().PostEvent(GC::M_OPERATION_ROTATION, Vec2(3, 0));
    Frame();
    EXPECT_EQ(teach->teachState, TeachState::SHOOT);
    EXPECT_FALSE(ui->isEnbaleAiming);
    EXPECT_TRUE(ui->isEnableShot);
    EXPECT_TRUE(teach->fireObj->activeSelf());
    EXPECT_EQ(teach->tipText->text, "Shoot them!");

    OrbEvents::Instance().PostEvent(GC::M_OPERATION_SHOT, false);  // a release is no shot
    Frame(2);
    EXPECT_EQ(teach->teachState, TeachState::SHOOT);
    OrbEvents::Instance().PostEvent(GC::M_OPERATION_SHOT, true);
    Frame();
    EXPECT_EQ(teach->teachState, TeachState::END);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(ui->isEnbaleAiming && ui->isEnableShot && ui->isEnableHunDan);
    // The overlay takes itself away within about two seconds of END.
    Seconds(2.1f);
    EXPECT_FALSE(teach->gameObject().activeSelf());
}

TEST_F(GuidedTeach, AnAimFartherThanFifteenPixelsDoesNotCount) {
    const Vec3 centre = cam->WorldToScreenPoint(Vec3(0, 0.5f, 0));
    // Replaces the set-up's 14 pixels to the side with 16 pixels upwards. The drag is the same as
    // in the passing test, so the distance decides the result.
    teach->playAimingImage->SetPosition(
        cam->ScreenToWorldPoint(Vec3(centre.x, centre.y + 16, centre.z)));
    OrbEvents::Instance().PostEvent(GC::M_OPERATION_ROTATION, Vec2(3, 0));
    Frame(3);
    EXPECT_EQ(teach->teachState, TeachState::AIMING);
}

}  // namespace rg::game::test
