#pragma once
// The battle's heads-up display and the place where touches become battle
// commands. It never turns or fires the gun itself: the aim pad and the shot
// button post the operation messages that RoleOperation acts on. It shows the
// life bar, the level progress, the level numbers, the ammunition counter
// and the reload bar, runs the reload timer (the magazine is refilled only
// when that timer posts M_UI_CHANGE_DANJIA_END), shows the damage vignette
// and the warnings, and runs the one continue offer of a battle: paused game,
// a countdown in real time, a rewarded video, and the 0.5-second check that
// tells an unrewarded close from a rewarded one.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/battle/BattleScreens.h"

namespace rg {
class Animation;
namespace ui {
class Image;
class Text;
struct PointerEventData;
}  // namespace ui
}  // namespace rg

namespace rg::game {

class CoinsCon;
class LocalText;
class TeachUI;

// The HUD is also the battle's window on the screens (BattleScreens).
class BattleUI : public Component, public BattleScreens {
  public:
    // Seconds after the offer opens before its decline button appears.
    static constexpr float kShowCancleDelay = 1.0f;
    // Real seconds after a video close before it counts as unrewarded.
    static constexpr float kCheckVedioDelay = 0.5f;
    static constexpr float kBossTipSeconds = 2.0f;
    static constexpr float kAirplaneTipSeconds = 4.0f;

    // --- scene ----------------------------------------------------------
    Ref<CoinsCon> coinsCon;
    Ref<ui::Image> bloodImage;
    Ref<ui::Text> bloodPercentText;
    Ref<ui::Image> levelImage;
    Ref<ui::Text> curLvText;
    Ref<ui::Text> nextLvText;
    Ref<LocalText> lvEnemyNum;
    Ref<ui::Text> bulletText;
    Ref<ui::Image> huandanImage;
    // --- run time -------------------------------------------------------
    float huandanTime = 0;
    bool isInHuanDan = false;
    float curHuandanTime = 0;
    bool isGameOver = false;
    // --- scene ----------------------------------------------------------
    Ref<TeachUI> helpObj;
    bool isEnbaleAiming = true;
    bool isEnableShot = true;
    bool isEnableHunDan = true;
    Ref<GameObject> pauseObj;
    Ref<GameObject> amingSpeedTipKuai;
    Ref<GameObject> amingSpeedTipMan;
    Ref<GameObject> continueObj;
    Ref<GameObject> continueCancleBtn;
    float showCancleTime = 0;
    Ref<ui::Image> continueProgress;
    Ref<ui::Text> continueProgressText;
    float continueWaitTime = 5;
    float curContinueWaitTime = 0;
    bool isInContinueWait = false;
    Ref<GameObject> noDamageTip;
    Ref<Animation> redTip;
    Ref<GameObject> bossTip;
    Ref<GameObject> airplaneTip;
    // --- run time -------------------------------------------------------
    bool isFinishRewardVedio = false;
    bool isCheckVedio = false;
    float checkVedioTime = 0;
    bool isInLastBullet = false;
    int amingDownCount = 0;

    // --- controls (bound in the scene) ------------------------------------
    void AmingRotationDown();
    void AmingRotationUp();
    void DragRotation(ui::PointerEventData& data);
    void ShotDown(ui::PointerEventData& data);
    void ShotUp(ui::PointerEventData& data);
    void OnClickHuanDanBtn();
    void OnClickPause();
    void OnAmingSpeed();
    void OnClickContinue();
    void OnClickCloseContinue();

    // --- for other components ----------------------------------------------
    void AttachTo(GameCon& con) override;
    void SetAimingEnabled(bool enabled) override { isEnbaleAiming = enabled; }
    void UpdateBulletNumber(int _cur, int _total) override;
    void ShowCoinsObejct();
    void HideCoinsObject();
    bool IsInHuanDan() const override { return isInHuanDan; }

    // --- message handlers and their parts ---------------------------------
    void UpdateHuanDanTime(const std::any& seconds);
    void BeginHuanDan();
    void UpdateBloodPecent(float _pecent);
    void ShowRedTip(float _pecent);
    void UpdateLevelPecent();
    void UpdateAmingSpeedTip();
    void GameOver(const std::any& won);
    void ShowContinueUI();
    void EndNoDamage();
    void ShowBossTip();
    void HideBossTip();
    void ShowAirplaneTip();
    void HideAirplaneTip();
    void AdmobAdsClose();
    void CheckRewardVedio();
    void LastBulletBegin();
    void LastBulletEnd();

    void Start() override;
    void Update() override;

  private:
    void RewardVedioFinished();
    void HideHuanDanBar();
    void PlayButtonSound() const;
};

}  // namespace rg::game
