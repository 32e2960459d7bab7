/*
 * Drives the battle HUD through its button handlers and through posted OrbEvents, then checks the
 * events, texts, fill amounts and time scale that result. A test builds the HUD for a level and,
 * where it checks events, names them with Record, which fills posts from then on, so the order of
 * Build, set-up events and Record decides what is counted. Seconds and Frame move real time on
 * even while the time scale is 0, which is how a timer that stops with the game is told from one
 * that runs through a pause.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/PointerEventData.h"
#include "game/screens/BattleUI.h"
#include "tests/game/screens/HudFixture.h"

namespace rg::game::test {

using GC = GameConfig;

TEST_F(HudTest, TwoFingersOnTheAimPadEndTheAimOnlyWhenTheLastLifts) {
    Build(2);
    Record({GC::M_OPERATION_ROTATION_BEGIN, GC::M_OPERATION_ROTATION_END});
    ui->AmingRotationDown();
    ui->AmingRotationDown();
    ui->AmingRotationUp();
    EXPECT_EQ(Count(GC::M_OPERATION_ROTATION_END), 0);
    ui->AmingRotationUp();
    EXPECT_EQ(Count(GC::M_OPERATION_ROTATION_BEGIN), 2);
    EXPECT_EQ(Count(GC::M_OPERATION_ROTATION_END), 1);
}

// The press and lift made in the pause leave nothing behind: the drag after the resume posts its
// rotation without a press that was accepted before it.
TEST_F(HudTest, AimPadIsSilentWhilePausedOrAfterTheLevelEnds) {
    Build(2);
    Record({GC::M_OPERATION_ROTATION_BEGIN, GC::M_OPERATION_ROTATION});
    ui::PointerEventData drag;
    drag.delta = Vec2(5, 3);
    con->PauseGame();
    ui->AmingRotationDown();
    ui->DragRotation(drag);
    ui->AmingRotationUp();
    con->ResumeGame();
    ui->DragRotation(drag);
    EXPECT_EQ(posts, std::vector<std::string>{GC::M_OPERATION_ROTATION});
    OrbEvents::Instance().PostEvent(GC::M_UI_GAME_OVER, true);
    // Drops the rotation posted by the drag after the resume, so that what follows the level's end
    // is checked alone.
    posts.clear();
    ui->AmingRotationDown();
    ui->DragRotation(drag);
    EXPECT_TRUE(posts.empty());
}

TEST_F(HudTest, ReloadBlocksShotPressAndReleaseUntilItsTimeHasRun) {
    Build(2);
    // The reload takes its length from this event, so it has to come before the reload begins.
    // Here it is one second.
    OrbEvents::Instance().PostEvent(GC::M_UPDATE_HUANDAN_TIME, 1.0f);
    Record({GC::M_OPERATION_SHOT, GC::M_UI_CHANGE_DANJIA_END, GC::M_ANI_HUANDAN});
    OrbEvents::Instance().PostEvent(GC::M_UI_CHANGE_DANJIA_BEGIN);
    EXPECT_TRUE(ui->IsInHuanDan());
    EXPECT_TRUE(ui->huandanImage->gameObject().activeSelf());
    ui::PointerEventData none;
    ui->ShotDown(none);
    ui->ShotUp(none);
    EXPECT_EQ(posts, std::vector<std::string>{GC::M_ANI_HUANDAN});

    Seconds(0.5f);
    // Half of the one second has run. The tolerance leaves room for the length of a frame.
    EXPECT_NEAR(ui->huandanImage->FillAmount(), 0.5f, 0.05f);
    // Paused, the reload does not advance.
    con->PauseGame();
    Seconds(2.0f);
    EXPECT_TRUE(ui->IsInHuanDan());
    con->ResumeGame();
    // Unpaused time is now 0.5 + 0.55 = 1.05 seconds, just past the reload's one second; the two
    // paused seconds do not count.
    Seconds(0.55f);
    EXPECT_FALSE(ui->IsInHuanDan());
    EXPECT_FALSE(ui->huandanImage->gameObject().activeSelf());
    EXPECT_EQ(Count(GC::M_UI_CHANGE_DANJIA_END), 1);
    ui->ShotDown(none);
    // The count of one also shows that the press refused during the reload was not kept and posted
    // later.
    EXPECT_EQ(Count(GC::M_OPERATION_SHOT), 1);
}

TEST_F(HudTest, ManualReloadStopsFireAndIsRefusedDuringAReloadOrTheLastBullet) {
    Build(2);
    Record({GC::M_OPERATION_SHOT, GC::M_ANI_HUANDAN});
    ui->OnClickHuanDanBtn();
    ui->OnClickHuanDanBtn();  // already reloading
    // The first click posts the animation and then the shot event by itself; the second adds
    // neither.
    EXPECT_EQ(posts, (std::vector<std::string>{GC::M_ANI_HUANDAN, GC::M_OPERATION_SHOT}));
    Frame(2);  // no reload time announced: it ends on the next frame
    EXPECT_FALSE(ui->IsInHuanDan());
    posts.clear();
    OrbEvents::Instance().PostEvent(GC::M_BOSS_LAST_BULLET_BEGIN);
    // Cleared a second time because the last bullet's start may post a recorded event of its own,
    // and the check below is about the two clicks.
    posts.clear();
    ui->OnClickHuanDanBtn();
    ui->OnClickPause();
    EXPECT_TRUE(posts.empty());
    EXPECT_FALSE(ui->isEnbaleAiming);
}

TEST_F(HudTest, LifeUpdatesWriteThePercentAndPickTheVignetteClip) {
    Build(2);
    struct Case {
        float life;
        const char* text;
        const char* clip;
    };
    // The values sit at the edges of the clips: anything short of full life shows the tip, and 0.2
    // already loops while 0.25 does not. One HUD goes through all five, so the clip has to change
    // from case to case and stay when the last two agree.
    for (const Case& c : {Case{1.0f, "100%", "RedTipHide"}, Case{0.98f, "98%", "RedTip"},
                          Case{0.25f, "25%", "RedTip"}, Case{0.2f, "20%", "RedTipLoop"},
                          Case{0.0f, "0%", "RedTipLoop"}}) {
        OrbEvents::Instance().PostEvent(GC::M_UI_UPDATE_BLOODPECENT, c.life);
        EXPECT_EQ(ui->bloodPercentText->text, c.text) << c.life;
        EXPECT_FLOAT_EQ(ui->bloodImage->FillAmount(), c.life);
        EXPECT_EQ(ui->redTip->currentClipName(), c.clip) << c.life;
    }
}

TEST_F(HudTest, ContinueCountdownRunsInRealTimeWhilePausedAndDeclinesAtTheEnd) {
    Build(2);
    Record({GC::M_OPERATION_ROTATION_END, GC::M_UI_GAME_OVER, GC::M_UI_SHOW_GAME_OVER});
    float scaleAtGameOver = -1;
    // The scale is read inside the event, because once the countdown is over it is 1 in either
    // order. The starting -1 would show that the loss was never posted.
    OrbEvents::Instance().AddAction(GC::M_UI_GAME_OVER,
                                    PelAction::Free([&] { scaleAtGameOver = Time::timeScale(); }));
    OrbEvents::Instance().PostEvent(GC::M_UI_CONTINUE, false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(ui->continueObj->activeSelf());
    EXPECT_FALSE(ui->continueCancleBtn->activeSelf());
    EXPECT_EQ(ui->continueProgressText->text, "3");
    EXPECT_EQ(posts, std::vector<std::string>{GC::M_OPERATION_ROTATION_END});

    Seconds(0.9f);
    EXPECT_FALSE(ui->continueCancleBtn->activeSelf());
    Seconds(0.2f);
    // The decline button appears about one second in: it is hidden at 0.9 and there at 1.1
    // seconds.
    EXPECT_TRUE(ui->continueCancleBtn->activeSelf());
    EXPECT_EQ(ui->continueProgressText->text, "2");
    // At 1.1 seconds 1.9 of the 3 are left, so the bar stands at 1.9 / 3 and the text, rounded up,
    // reads 2.
    EXPECT_NEAR(ui->continueProgress->FillAmount(), 1.9f / 3.0f, 0.02f);
    EXPECT_EQ(Count(GC::M_UI_GAME_OVER), 0);

    Seconds(1.95f);  // 3.05 real seconds in all
    EXPECT_EQ(posts, (std::vector<std::string>{GC::M_OPERATION_ROTATION_END, GC::M_UI_GAME_OVER,
                                               GC::M_UI_SHOW_GAME_OVER}));
    EXPECT_EQ(scaleAtGameOver, 1.0f);  // resumed before the loss is posted
    EXPECT_FALSE(ui->continueObj->activeSelf());
    EXPECT_FALSE(ui->isInContinueWait);
}

TEST_F(HudTest, AcceptedVideoClosedWithoutRewardLosesHalfASecondAfterTheClose) {
    Build(2);
    LoadVideo();
    OrbEvents::Instance().PostEvent(GC::M_UI_CONTINUE, false);
    Record({GC::M_UI_GAME_OVER, GC::M_UI_SHOW_GAME_OVER, GC::M_GAME_CONTINUE});
    ui->OnClickContinue();
    EXPECT_FALSE(ui->continueObj->activeSelf());
    EXPECT_EQ(services.ads->video.showCount(), 1);
    // Twice the length of the countdown, so a countdown still running would have posted the loss
    // by now.
    Seconds(6);  // watching: still paused, no countdown
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(posts.empty());

    services.ads->video.Close();
    Seconds(0.4f);
    EXPECT_TRUE(posts.empty());
    // 0.6 seconds after the close, past the half second in which a reward could still arrive.
    Seconds(0.2f);
    EXPECT_EQ(posts,
              std::vector<std::string>{GC::M_UI_GAME_OVER});  // the end screen keeps its delay
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudTest, RewardedVideoResumesWithTheNoDamageTipAndNoLoss) {
    Build(2);
    LoadVideo();
    OrbEvents::Instance().PostEvent(GC::M_UI_CONTINUE, false);
    Record({GC::M_UI_GAME_OVER, GC::M_GAME_CONTINUE});
    ui->OnClickContinue();
    services.ads->video.Close();  // the close may come before the reward
    Frame();
    services.ads->video.GrantReward("coins", 1);
    // Longer than the half second after the close, so a loss that the reward had not called off
    // would be in posts.
    Seconds(1);
    EXPECT_EQ(posts, std::vector<std::string>{GC::M_GAME_CONTINUE});
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(ui->noDamageTip->activeSelf());
    OrbEvents::Instance().PostEvent(GC::M_END_NO_DAMAGE);
    EXPECT_FALSE(ui->noDamageTip->activeSelf());
}

TEST_F(HudTest, AcceptingWhenTheVideoIsGoneCountsAsDeclined) {
    Build(2);
    OrbEvents::Instance().PostEvent(GC::M_UI_CONTINUE, false);
    Record({GC::M_UI_GAME_OVER, GC::M_UI_SHOW_GAME_OVER});
    ui->OnClickContinue();  // no video loaded
    // Both events come within the click itself. With no video there is no reward to wait for, and
    // the end screen is asked to open at once, unlike after an unrewarded close.
    EXPECT_EQ(posts, (std::vector<std::string>{GC::M_UI_GAME_OVER, GC::M_UI_SHOW_GAME_OVER}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudTest, LevelEndStopsFireAndTheReloadAndIgnoresPresses) {
    Build(2);
    OrbEvents::Instance().PostEvent(GC::M_UI_CHANGE_DANJIA_BEGIN);
    Record({GC::M_OPERATION_SHOT, GC::M_UI_CHANGE_DANJIA_END});
    OrbEvents::Instance().PostEvent(GC::M_UI_GAME_OVER, false);
    EXPECT_TRUE(ui->isGameOver);
    EXPECT_FALSE(ui->IsInHuanDan());
    ui::PointerEventData none;
    ui->ShotDown(none);
    ui->ShotUp(none);  // a release still posts
    Seconds(1);
    // One shot event comes from the level's end and one from the release; the press adds none. The
    // reload was dropped rather than finished, so its end event is missing.
    EXPECT_EQ(posts, (std::vector<std::string>{GC::M_OPERATION_SHOT, GC::M_OPERATION_SHOT}));
}

// A level of 2147483647 would need 2147483648 as the next one, which an int cannot hold, so the
// sum is made in a wider type here too.
TEST_F(HudTest, TheLevelAfterTheLargestIsShownWithoutOverflow) {
    Build(std::numeric_limits<int>::max());
    // Whatever level the store keeps for this, the next one is one more.
    const long long level = std::stoll(ui->curLvText->text);
    EXPECT_EQ(ui->nextLvText->text, std::to_string(level + 1));
}

TEST_F(HudTest, StartShowsTheLevelNumbersAndLevelProgress) {
    Build(7);
    EXPECT_EQ(ui->curLvText->text, "7");
    EXPECT_EQ(ui->nextLvText->text, "8");
    // The level bar borrows the life bar's image. No life event follows, so the fill read below
    // comes from the level event.
    ui->levelImage = ui->bloodImage;
    GameData::Instance().EnemyTotal(8);
    GameData::Instance().EnemyCurrent(2);
    OrbEvents::Instance().PostEvent(GC::M_UI_UPDATE_LEVELPECENT);
    // Current 2 of total 8 gives 0.25.
    EXPECT_FLOAT_EQ(ui->levelImage->FillAmount(), 0.25f);
    ui->UpdateBulletNumber(7, 12);
    EXPECT_EQ(ui->bulletText->text, "7/12");
}

TEST_F(HudTest, AimSpeedToggleFlipsTheStoredSettingAndAnnouncesIt) {
    Build(2);
    Record({GC::M_UPDATE_AMING_SPEED});
    const bool before = GameData::Instance().IsAmingSlow();
    ui->OnAmingSpeed();
    EXPECT_EQ(GameData::Instance().IsAmingSlow(), !before);
    // The fallback of -1 tells a setting that was not stored from a stored 0.
    EXPECT_EQ(Prefs::GetInt("AmingSpeedSlow", -1), before ? 0 : 1);
    EXPECT_EQ(Count(GC::M_UPDATE_AMING_SPEED), 1);
}

}  // namespace rg::game::test
