/*
 * Translates touches into battle messages and turns battle messages into display changes, with a
 * few flags deciding which touches count. Start subscribes the handlers and sets the first
 * display; Update then drives three countdowns: the check after a video close, the continue offer
 * and the reload. The first two use unscaled time because the offer pauses the game, while the
 * reload uses game time. Once the game-over flag is set, Update does nothing, so handlers that end
 * the battle must also leave no reload bar behind.
 */
#include "game/screens/BattleUI.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/anim/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/battle/GameCon.h"
#include "game/battle/player/CoinsCon.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/core/text/LocalText.h"
#include "game/screens/BattleScreensAttach.h"
#include "game/screens/ScreenCommon.h"
#include "game/screens/TeachUI.h"
#include "game/services/OrbAdmob.h"

namespace rg::game {

using screens::SetShown;

namespace {

void Post(const char* name, const std::any& data = {}) {
    OrbEvents::Instance().PostEvent(name, data);
}

// Without a controller the time scale is set directly, so the offer still freezes the scene;
// Resume mirrors this.
void Pause() {
    if (GameCon* con = GameCon::Instance())
        con->PauseGame();
    else
        Time::SetTimeScale(0);
}

void Resume() {
    if (GameCon* con = GameCon::Instance())
        con->ResumeGame();
    else
        Time::SetTimeScale(1);
}

// "{0:F0}": no decimals, halves rounded away from zero.
std::string WholeNumber(float v) { return fmt::format("{}", std::lround(v)); }

}  // namespace

void BattleUI::Start() {
    OrbEvents& bus = OrbEvents::Instance();
    UpdateAmingSpeedTip();
    isGameOver = false;
    isInHuanDan = false;
    bus.AddAction(GameConfig::M_UPDATE_HUANDAN_TIME, this, &BattleUI::UpdateHuanDanTime);
    bus.AddAction(GameConfig::M_UI_CHANGE_DANJIA_BEGIN, this, &BattleUI::BeginHuanDan);

    const int level = GameData::Instance().Level();
    if (curLvText) curLvText->SetText(std::to_string(level));
    // Widened: the level after the last int is still a number to show.
    if (nextLvText) nextLvText->SetText(std::to_string(static_cast<long long>(level) + 1));

    // The handler takes a float, so the message's payload is converted here before the call.
    bus.AddAction(GameConfig::M_UI_UPDATE_BLOODPECENT,
                  PelAction::Bind(this, [this](const std::any& p) {
                      UpdateBloodPecent(screens::AnyFloat(p));
                  }));
    bus.AddAction(GameConfig::M_UI_UPDATE_LEVELPECENT, this, &BattleUI::UpdateLevelPecent);
    bus.AddAction(GameConfig::M_UI_GAME_OVER, this, &BattleUI::GameOver);
    bus.AddAction(GameConfig::M_UI_CONTINUE, this, &BattleUI::ShowContinueUI);
    bus.AddAction(GameConfig::M_END_NO_DAMAGE, this, &BattleUI::EndNoDamage);

    TeachUI* help = helpObj.get();
    if (level == 1) {
        if (help) {
            help->gameObject().SetActive(true);
            help->StartTeaching();
        }
        // With the pause button hidden the back key cannot pause either, as it checks that this
        // button is visible.
        SetShown(pauseObj.get(), false);
    } else if (help) {
        help->gameObject().SetActive(false);
    }

    if (CoinsCon* coins = coinsCon.get()) {
        ui::Canvas* canvas = gameObject().GetComponentInParent<ui::Canvas>();
        // A null camera is passed when the HUD has no canvas above it.
        coins->InitData(canvas ? canvas->rootCanvas()->eventCamera() : nullptr);
        coins->gameObject().SetActive(false);
    }

    screens::EventCustom("Level_Start", "Level", level);

    bus.AddAction(GameConfig::M_SHOW_BOSSTIP, this, &BattleUI::ShowBossTip);
    bus.AddAction(GameConfig::M_SHOW_AIRPLANETIP, this, &BattleUI::ShowAirplaneTip);
    bus.AddAction(OrbAdmob::M_ADMOB_CLOSE_REWARD, this, &BattleUI::AdmobAdsClose);
    bus.AddAction(GameConfig::M_BOSS_LAST_BULLET_BEGIN, this, &BattleUI::LastBulletBegin);
    bus.AddAction(GameConfig::M_BOSS_LAST_BULLET_END, this, &BattleUI::LastBulletEnd);
    isInContinueWait = false;
}

void BattleUI::Update() {
    if (isGameOver) return;
    const float realDt = Time::unscaledDeltaTime();

    // The check after an unrewarded video close counts real time.
    if (isCheckVedio && checkVedioTime > 0) {
        checkVedioTime -= realDt;
        // At or below zero: a countdown that lands exactly on 0 must still end.
        if (checkVedioTime <= 0) CheckRewardVedio();
    }

    // The continue countdown runs in real time: the game is paused under it.
    GameObject* offer = continueObj.get();
    if (offer && offer->activeSelf() && curContinueWaitTime > 0) {
        curContinueWaitTime -= realDt;
        ui::Image* ring = continueProgress.get();
        if (curContinueWaitTime <= 0) {
            OnClickCloseContinue();
        } else if (ring && continueWaitTime > 0) {
            // With a wait of 5 seconds and 3.2 left, the ring is filled to 0.64 and the label
            // below rounds up to 4. The last step may fall below zero, so the label is clamped to
            // 0.
            ring->SetFillAmount(curContinueWaitTime / continueWaitTime);
        }
        if (ui::Text* seconds = continueProgressText.get())
            seconds->SetText(WholeNumber(std::ceil(std::max(curContinueWaitTime, 0.0f))));
        showCancleTime -= realDt;
        // Tested against its own timer, which starts at 1 second, so the offer cannot be declined
        // by a stray tap as it opens.
        if (showCancleTime < 0) SetShown(continueCancleBtn.get(), true);
    }

    // The reload runs in game time, so it stops while the game is paused.
    if (isInHuanDan) {
        curHuandanTime -= Time::deltaTime();
        ui::Image* bar = huandanImage.get();
        // A reload time of 0 ends here on the first update, so the division below is not reached.
        if (curHuandanTime <= 0) {
            if (bar) bar->SetFillAmount(1);
            HideHuanDanBar();
            // Cleared before the message goes out, so a listener that asks IsInHuanDan already
            // hears that the reload is over.
            isInHuanDan = false;
            Post(GameConfig::M_UI_CHANGE_DANJIA_END);
        } else if (bar && huandanTime > 0) {
            // The bar fills as time runs down: 0.5 seconds left of 2 gives 0.75.
            bar->SetFillAmount(1 - curHuandanTime / huandanTime);
        }
    }
}

// --- aim pad and shot button ------------------------------------------------

void BattleUI::AmingRotationDown() {
    // Counted before the checks, as in AmingRotationUp, so that presses and lifts stay balanced
    // even while aiming is disabled.
    ++amingDownCount;
    if (isGameOver || !isEnbaleAiming || isInLastBullet) return;
    Post(GameConfig::M_OPERATION_ROTATION_BEGIN);
}

void BattleUI::AmingRotationUp() {
    --amingDownCount;
    // With two fingers on the pad, lifting one does not end the aiming.
    if (isGameOver || !isEnbaleAiming || amingDownCount > 0 || isInLastBullet) return;
    Post(GameConfig::M_OPERATION_ROTATION_END);
}

void BattleUI::DragRotation(ui::PointerEventData& data) {
    if (isGameOver || !isEnbaleAiming || isInLastBullet) return;
    Post(GameConfig::M_OPERATION_ROTATION, Vec2(data.delta.x, data.delta.y));
}

void BattleUI::ShotDown(ui::PointerEventData&) {
    if (isGameOver || !isEnableShot || isInHuanDan) return;
    Post(GameConfig::M_OPERATION_SHOT, true);
}

void BattleUI::ShotUp(ui::PointerEventData&) {
    // A release during a reload is not posted; OnClickHuanDanBtn has already posted the release
    // itself.
    if (isInHuanDan) return;
    Post(GameConfig::M_OPERATION_SHOT, false);
}

// --- reload ----------------------------------------------------------------------

void BattleUI::UpdateHuanDanTime(const std::any& seconds) {
    // Sets the length for the next reload. One that is running keeps its remaining seconds, but
    // its bar is measured against the new length.
    huandanTime = screens::AnyFloat(seconds);
}

// Reached from the reload button and from the battle's own message. There is no check for a
// running reload here, so a second message starts the timer again from the full length.
void BattleUI::BeginHuanDan() {
    isInHuanDan = true;
    curHuandanTime = huandanTime;
    if (ui::Image* bar = huandanImage.get()) {
        bar->SetFillAmount(0);
        bar->gameObject().SetActive(true);
    }
    Post(GameConfig::M_ANI_HUANDAN);
}

void BattleUI::OnClickHuanDanBtn() {
    if (isInHuanDan || !isEnableHunDan || isInLastBullet) return;
    BeginHuanDan();
    // Lets go of the trigger, because lifting the finger during the reload posts nothing and the
    // shot would otherwise stay held.
    Post(GameConfig::M_OPERATION_SHOT, false);
    PlayButtonSound();
}

void BattleUI::HideHuanDanBar() {
    if (huandanImage) huandanImage->gameObject().SetActive(false);
}

// --- status displays ---------------------------------------------------------

void BattleUI::AttachTo(GameCon& con) { AttachBattleScreens(con, *this); }

void BattleUI::UpdateBulletNumber(int _cur, int _total) {
    if (bulletText) bulletText->SetText(fmt::format("{}/{}", _cur, _total));
}

void BattleUI::ShowCoinsObejct() {
    if (coinsCon) coinsCon->gameObject().SetActive(true);
}

void BattleUI::HideCoinsObject() {
    if (coinsCon) coinsCon->gameObject().SetActive(false);
}

void BattleUI::UpdateBloodPecent(float _pecent) {
    // The share is 0 to 1 for the bar but is shown times 100: 0.256 reads 26%.
    if (bloodPercentText) bloodPercentText->SetText(WholeNumber(_pecent * 100) + "%");
    if (bloodImage) bloodImage->SetFillAmount(_pecent);
    ShowRedTip(_pecent);
}

// Above 0.98 the vignette is hidden and below 0.25 it loops. Exactly 0.25 or 0.98 falls in the
// middle case.
void BattleUI::ShowRedTip(float _pecent) {
    if (!redTip) return;
    if (_pecent > 0.98f)
        redTip->Play("RedTipHide");
    else if (_pecent < 0.25f)
        redTip->Play("RedTipLoop");
    else
        redTip->Play("RedTip");
}

void BattleUI::UpdateLevelPecent() {
    const GameData& data = GameData::Instance();
    const int cur = data.EnemyCurrent();
    const int total = data.EnemyTotal();
    if (lvEnemyNum) lvEnemyNum->UpdateText(cur, total);
    // 3 of 12 enemies fills a quarter; a total of 0 gives an empty bar instead of a division by
    // zero.
    if (levelImage) levelImage->SetFillAmount(total > 0 ? float(cur) / float(total) : 0.0f);
}

// --- aim speed and pause ------------------------------------------------------

void BattleUI::OnAmingSpeed() {
    PlayButtonSound();
    GameData& data = GameData::Instance();
    // The setting is flipped in the saved data first, since both the tip and listeners to the
    // message may read it from there.
    data.IsAmingSlow(!data.IsAmingSlow());
    UpdateAmingSpeedTip();
    Post(GameConfig::M_UPDATE_AMING_SPEED);
}

void BattleUI::UpdateAmingSpeedTip() {
    const bool slow = GameData::Instance().IsAmingSlow();
    SetShown(amingSpeedTipKuai.get(), !slow);
    SetShown(amingSpeedTipMan.get(), slow);
}

void BattleUI::OnClickPause() {
    // The back key also comes through here, so this check covers it as well as the button.
    if (isInLastBullet) return;
    Post(GameConfig::M_SHOW_PAUSE);
    PlayButtonSound();
    screens::EventCustom("Click_Pause");
}

// --- warnings -------------------------------------------------------------------

void BattleUI::ShowBossTip() {
    SetShown(bossTip.get(), true);
    CallLater(&BattleUI::HideBossTip, kBossTipSeconds);
    screens::PlayEffect(GameConfig::Effect_Warning, 1);
}

void BattleUI::HideBossTip() { SetShown(bossTip.get(), false); }

void BattleUI::ShowAirplaneTip() {
    SetShown(airplaneTip.get(), true);
    CallLater(&BattleUI::HideAirplaneTip, kAirplaneTipSeconds);
}

void BattleUI::HideAirplaneTip() { SetShown(airplaneTip.get(), false); }

void BattleUI::EndNoDamage() { SetShown(noDamageTip.get(), false); }

// --- continue offer ------------------------------------------------------------------

void BattleUI::ShowContinueUI() {
    Post(GameConfig::M_OPERATION_ROTATION_END);
    isInContinueWait = true;
    Pause();
    SetShown(continueObj.get(), true);
    SetShown(continueCancleBtn.get(), false);
    curContinueWaitTime = continueWaitTime;
    if (continueProgress) continueProgress->SetFillAmount(1);
    if (continueProgressText)
        continueProgressText->SetText(WholeNumber(std::ceil(continueWaitTime)));
    showCancleTime = kShowCancleDelay;
}

// Serves the decline button, the back key and the countdown running out. The game is resumed
// before the loss is posted, so the end of the level does not play out on a frozen clock.
void BattleUI::OnClickCloseContinue() {
    isInContinueWait = false;
    PlayButtonSound();
    SetShown(continueObj.get(), false);
    Resume();
    Post(GameConfig::M_UI_GAME_OVER, false);
    Post(GameConfig::M_UI_SHOW_GAME_OVER);
}

void BattleUI::OnClickContinue() {
    PlayButtonSound();
    SetShown(continueObj.get(), false);
    // Reset before the video opens, so that the flag speaks for this video only when its close is
    // checked.
    isFinishRewardVedio = false;
    OrbAdmob* admob = OrbAdmob::Instance();
    if (!admob || !admob->IsVedioLoaded()) {
        // The video went away between the offer and the press: nothing would
        // ever resume the battle, so the offer counts as declined.
        log::Warn(
            "continue pressed but no rewarded video can be shown; the offer counts as declined");
        isInContinueWait = false;
        Resume();
        Post(GameConfig::M_UI_GAME_OVER, false);
        Post(GameConfig::M_UI_SHOW_GAME_OVER);
        return;
    }
    // The video outlives this call and the HUD may be gone when the reward comes, so the callback
    // holds a reference it can test instead of a bare pointer.
    Ref<BattleUI> self(this);
    admob->WatchAds(OrbAdmob::Once([self](bool) {
        if (BattleUI* ui = self.get()) ui->RewardVedioFinished();
    }));
    screens::EventCustom("Click_RewardAds_Revive", "Count", 1);
}

// Runs when the reward is reported, before or after the close message. Setting the finished flag
// covers a close that comes later; clearing the check flag cancels one already counting.
void BattleUI::RewardVedioFinished() {
    Resume();
    SetShown(noDamageTip.get(), true);
    Post(GameConfig::M_GAME_CONTINUE, false);
    isFinishRewardVedio = true;
    isCheckVedio = false;
}

void BattleUI::AdmobAdsClose() {
    // Closes outside a continue offer are ignored, and a repeated close does not restart the
    // running check.
    if (!isInContinueWait || isCheckVedio) return;
    if (!isFinishRewardVedio) {
        // The reward may arrive just after the close. If it comes 0.3 seconds later, the check is
        // dropped; if nothing has come after 0.5 seconds, CheckRewardVedio posts the loss.
        checkVedioTime = kCheckVedioDelay;
        isCheckVedio = true;
    }
}

void BattleUI::CheckRewardVedio() {
    isCheckVedio = false;
    if (isFinishRewardVedio) return;
    Resume();
    Post(GameConfig::M_UI_GAME_OVER, false);
}

// --- level end and the boss's last bullet ---------------------------------------

void BattleUI::GameOver(const std::any&) {
    Post(GameConfig::M_OPERATION_SHOT, false);
    isInHuanDan = false;
    HideHuanDanBar();
    isGameOver = true;
    if (redTip) redTip->Play("RedTipHide");
}

// Releases the shot and drops a running reload, again without the end message. The last-bullet
// flag then blocks aiming, the reload button and pausing until LastBulletEnd clears it.
void BattleUI::LastBulletBegin() {
    isEnbaleAiming = false;
    isInLastBullet = true;
    isEnableHunDan = false;
    Post(GameConfig::M_OPERATION_SHOT, false);
    isInHuanDan = false;
    HideHuanDanBar();
}

void BattleUI::LastBulletEnd() { isInLastBullet = false; }

void BattleUI::PlayButtonSound() const { screens::PlayEffect(GameConfig::EffectBtn, 1); }

}  // namespace rg::game
