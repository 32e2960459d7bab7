#pragma once
// The level end panel of the battle scene. On the level's end (once per
// battle) it records the outcome: level numbers, analytics, the leaderboard,
// the failure streak, the gift of gun 2 and, on a win, the next level. It
// fills in the level's figures and opens 0.8 seconds later (2.0 on boss
// levels, at once on M_UI_SHOW_GAME_OVER). Collect pays the level's coins,
// the video button three times as many after a rewarded video; both fly the
// coins into the HUD's counter and then load the garage. Next and replay
// reload the battle, home goes to the garage through the clearing scene
// without paying; leaderboard, share and rate go to the platform services.
#include <any>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"

namespace rg::ui {
class Text;
}

namespace rg::game {

class LocalText;

class GameOverUI : public Component {
  public:
    static constexpr float kShowDelay = 0.8f;
    static constexpr float kShowDelayBossLevel = 2.0f;
    // Game seconds after a video close before it counts as unrewarded.
    static constexpr float kCheckVedioDelay = 0.5f;
    // At most this many coin icons fly in, whatever the amount.
    static constexpr int kMaxTipCoins = 20;

    // --- scene ----------------------------------------------------------
    Ref<LocalText> levelText;
    Ref<LocalText> levelFailText;
    Ref<ui::Text> bulletText;
    Ref<ui::Text> coinsText;
    Ref<ui::Text> coinsLevelText;
    Ref<GameObject> vedioObj;
    // --- run time -------------------------------------------------------
    int vedioReward = 0;
    // --- scene ----------------------------------------------------------
    Ref<ui::Text> vedioText;
    Ref<GameObject> winObj;
    Ref<GameObject> failureObj;
    Ref<GameObject> tipNormal;
    Ref<GameObject> tipFailure;
    // --- run time -------------------------------------------------------
    bool isShowGameOver = false;
    bool isCoinsTipFinish = false;
    // 0 nothing collected yet, 1 collecting the plain amount, 2 collecting
    // through the video.
    int lingQuStage = 0;
    bool isFinishRewardVedio = false;

    // Called by the battle controller when the scene is created.
    void InitData();
    void ShowUI();
    void HideUI();
    bool IsShowing() const;

    void OnClickLingQuCoin();
    void OnClickVedio();
    void OnClickNext();
    void OnClickReplay();
    void OnClickHome();
    void OnClickRank();
    void OnClickShare();
    void OnClickEvalution();

    // Message handlers.
    void GameOver(const std::any& won);
    void ShowGameOverNow();
    void CoinsTipFlyFinish();
    void AdmobAdsClose();

    // Delayed steps.
    void ShowUIForWait();
    void CheckRewardVedio();

    // The coin sequence: announce the icons, pay `_addCoin`, wait for the
    // counter's fly-in, then load the garage. Nothing to pay loads it at once.
    Coroutine ShowCoinsTip(int _addCoin);
    void FinishCoinsTip();

  private:
    // Starts the coin sequence unless the level's coins were paid already
    // (a late reward report after the unrewarded close has paid).
    void PayCoins(int amount);
    // The unpaid coins as they stand once this level's are collected or
    // given up.
    PrefsBatch CollectedOffer() const;
    void GiveUpCoins();
    void RewardVedioFinished();

    // Shared with the video's reward callback, which may run after this
    // screen has gone.
    std::shared_ptr<bool> coinsPaid_ = std::make_shared<bool>(false);
    // Stored as unpaid when this level ended (see GameData::UnpaidLevelCoins).
    int unpaidBefore_ = 0;
};

}  // namespace rg::game
