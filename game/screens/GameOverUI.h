#pragma once
// The level end panel of the battle scene. This version records the
// outcome the way the finished screen will (once per battle: the level
// numbers, analytics, the leaderboard, the failure streak, the gift of gun
// 2, the level advanced on a win), fills in the level's figures and opens
// after 0.8 seconds (2.0 on boss levels, at once on M_UI_SHOW_GAME_OVER).
// Its buttons log what the finished screen will do; collect pays the plain
// reward and returns to the garage without the coin fly-in, next and replay
// reload the battle, home returns to the garage.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rg::ui {
class Text;
}

namespace rg::game {

class LocalText;

class GameOverUI : public Component {
public:
    std::string TypeName() const override { return "GameOverUI"; }

    static constexpr float kShowDelay = 0.8f;
    static constexpr float kShowDelayBossLevel = 2.0f;

    // --- scene ----------------------------------------------------------
    LocalText* levelText = nullptr;
    LocalText* levelFailText = nullptr;
    ui::Text* bulletText = nullptr;
    ui::Text* coinsText = nullptr;
    ui::Text* coinsLevelText = nullptr;
    GameObject* vedioObj = nullptr;
    // --- run time -------------------------------------------------------
    int vedioReward = 0;
    // --- scene ----------------------------------------------------------
    ui::Text* vedioText = nullptr;
    GameObject* winObj = nullptr;
    GameObject* failureObj = nullptr;
    GameObject* tipNormal = nullptr;
    GameObject* tipFailure = nullptr;
    // --- run time -------------------------------------------------------
    bool isShowGameOver = false;
    bool isCoinsTipFinish = false;
    int lingQuStage = 0;
    bool isFinishRewardVedio = false;
    // The outcome recorded at the level's end (true: won).
    bool isWin = false;

    // Called by the battle controller when the scene is created.
    void InitData();
    void ShowUI();
    void HideUI();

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
    void ShowUIForWait();

    static void RegisterActions();
};

}  // namespace rg::game
