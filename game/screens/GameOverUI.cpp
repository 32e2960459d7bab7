#include "game/screens/GameOverUI.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIActions.h"
#include "game/battle/GameCon.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/core/text/LocalText.h"
#include "game/screens/BattleUI.h"
#include "game/screens/ScreenCommon.h"
#include "game/services/OrbAdmob.h"
#include "game/services/OrbGameCenter.h"

namespace rg::game {

using screens::SetShown;

void GameOverUI::InitData() {
    SetShown(tipNormal, true);
    SetShown(tipFailure, false);
    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(GameConfig::M_UI_GAME_OVER, this, &GameOverUI::GameOver);
    bus.AddAction(GameConfig::M_UI_SHOW_GAME_OVER, this, &GameOverUI::ShowGameOverNow);
    bus.AddAction(GameConfig::M_COINS_TIP_FLY_FINISH, this, &GameOverUI::CoinsTipFlyFinish);
    bus.AddAction(OrbAdmob::M_ADMOB_CLOSE_REWARD, this, &GameOverUI::AdmobAdsClose);
}

void GameOverUI::GameOver(const std::any& won) {
    // A second end in the same battle (a loss after the win) is ignored.
    if (isShowGameOver) return;
    GameData& data = GameData::Instance();
    const int level = data.Level();
    if (levelText) levelText->UpdateText(level);
    if (levelFailText) levelFailText->UpdateText(level);
    isShowGameOver = true;
    isWin = screens::AnyBool(won);

    if (isWin) {
        screens::EventCustom("Level_Complete", "Level", level);
        screens::PlayEffect(GameConfig::Effect_Game_Win, 1);
        if (auto* games = OrbGameCenter::Instance()) games->ReportScore(GameData::Rank_Level(), level);
        SetShown(winObj, true);
        SetShown(failureObj, false);
        if (level == 5 && !data.IsGunUnlock(2)) Prefs::SetBool("TipGetGun2", true);
        data.Level(level + 1);
    } else {
        screens::EventCustom("Level_Failure", "Level", level);
        screens::PlayEffect(GameConfig::Effect_Game_Failure, 1);
        SetShown(winObj, false);
        SetShown(failureObj, true);
        if (level == 3) data.Level3Failure();
        if (level == data.failureLevel) {
            ++data.failureLevelNumber;
            if (data.failureLevelNumber > 2) {
                SetShown(tipFailure, true);
                SetShown(tipNormal, false);
            }
        } else {
            data.failureLevel = level;
            data.failureLevelNumber = 1;
        }
    }

    const int coins = data.LevelRewardCoin();
    if (bulletText) bulletText->SetText(std::to_string(data.BulletUse()));
    if (coinsText) coinsText->SetText(std::to_string(coins));
    vedioReward = 3 * coins;
    if (coinsLevelText) coinsLevelText->SetText(std::to_string(coins));
    if (vedioText) vedioText->SetText(fmt::format("{}x3", coins));
    isCoinsTipFinish = false;
    lingQuStage = 0;
    log::Info("level {} {}: {} of {} enemies, {} bullets fired, {} coins earned; level is now {}", level,
              isWin ? "won" : "lost", data.EnemyCurrent(), data.EnemyTotal(), data.BulletUse(), coins,
              data.Level());
    CallLater(&GameOverUI::ShowUIForWait, level % 3 == 0 ? kShowDelayBossLevel : kShowDelay);
}

void GameOverUI::ShowGameOverNow() {
    CancelCall(&GameOverUI::ShowUIForWait);
    ShowUIForWait();
}

void GameOverUI::ShowUIForWait() {
    OrbAdmob* admob = OrbAdmob::Instance();
    SetShown(vedioObj, admob && admob->IsVedioLoaded());
    ShowUI();
}

void GameOverUI::ShowUI() {
    if (GameCon* con = GameCon::Instance(); con && con->battleUI) con->battleUI->ShowCoinsObejct();
    gameObject().SetActive(true);
}

void GameOverUI::HideUI() {
    if (GameCon* con = GameCon::Instance(); con && con->battleUI) con->battleUI->HideCoinsObject();
    gameObject().SetActive(false);
}

void GameOverUI::CoinsTipFlyFinish() { isCoinsTipFinish = true; }

void GameOverUI::AdmobAdsClose() {
    if (isShowGameOver) log::Info("GameOverUI: a video closed; the finished screen pays the plain reward if unrewarded");
}

// The finished screen flies the coins into the counter before it leaves;
// this one pays them and leaves at once.
void GameOverUI::OnClickLingQuCoin() {
    if (lingQuStage > 0) return;
    lingQuStage = 1;
    const int coins = GameData::Instance().LevelRewardCoin();
    log::Info("GameOverUI: collect {} coins (the finished screen flies {} coin icons first), then the garage",
              coins, std::min(coins, 20));
    if (coins > 0) GameData::Instance().AddCoins(coins, true);
    Engine::Current().scenes().LoadScene(GameConfig::S_MAIN);
}

void GameOverUI::OnClickVedio() {
    screens::PlayEffect(GameConfig::EffectBtn, 1);
    log::Info("GameOverUI: would show a rewarded video for {} coins (not built yet)", vedioReward);
}

void GameOverUI::OnClickNext() {
    log::Info("GameOverUI: next level {}", GameData::Instance().Level());
    Engine::Current().scenes().LoadScene(Engine::Current().scenes().activeSceneName());
    screens::PlayEffect(GameConfig::EffectBtn, 1);
}

void GameOverUI::OnClickReplay() {
    log::Info("GameOverUI: replay level {}", GameData::Instance().Level());
    Engine::Current().scenes().LoadScene(Engine::Current().scenes().activeSceneName());
    screens::PlayEffect(GameConfig::EffectBtn, 1);
}

void GameOverUI::OnClickHome() {
    log::Info("GameOverUI: home without collecting (the finished screen goes through the clearing scene)");
    Engine::Current().scenes().LoadScene(GameConfig::S_MAIN);
    screens::PlayEffect(GameConfig::EffectBtn, 1);
}

void GameOverUI::OnClickRank() {
    screens::PlayEffect(GameConfig::EffectBtn, 1);
    log::Info("GameOverUI: would open the leaderboards (not built yet)");
}

void GameOverUI::OnClickShare() {
    screens::PlayEffect(GameConfig::EffectBtn, 1);
    log::Info("GameOverUI: would share the game (not built yet)");
}

void GameOverUI::OnClickEvalution() {
    screens::PlayEffect(GameConfig::EffectBtn, 1);
    log::Info("GameOverUI: would open the store page (not built yet)");
}

void GameOverUI::RegisterActions() {
    using ui::UIActions;
    UIActions::Register<GameOverUI>("OnClickLingQuCoin", &GameOverUI::OnClickLingQuCoin);
    UIActions::Register<GameOverUI>("OnClickVedio", &GameOverUI::OnClickVedio);
    UIActions::Register<GameOverUI>("OnClickNext", &GameOverUI::OnClickNext);
    UIActions::Register<GameOverUI>("OnClickReplay", &GameOverUI::OnClickReplay);
    UIActions::Register<GameOverUI>("OnClickHome", &GameOverUI::OnClickHome);
    UIActions::Register<GameOverUI>("OnClickRank", &GameOverUI::OnClickRank);
    UIActions::Register<GameOverUI>("OnClickShare", &GameOverUI::OnClickShare);
    UIActions::Register<GameOverUI>("OnClickEvalution", &GameOverUI::OnClickEvalution);
}

}  // namespace rg::game
