#include "game/screens/GameOverUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/battle/GameCon.h"
#include "game/battle/player/CoinsCon.h"
#include "game/battle/player/RoleOperation.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/OrbConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/core/scenes/ClearSceneData.h"
#include "game/core/text/LocalText.h"
#include "game/screens/BattleUI.h"
#include "game/screens/ScreenCommon.h"
#include "game/services/OrbAdmob.h"
#include "game/services/OrbGameCenter.h"
#include "game/services/native/PelNative.h"

namespace rg::game {

using screens::SetShown;

namespace {

constexpr const char* kTipGetGun2 = "TipGetGun2";

BattleUI* Hud() {
    GameCon* con = GameCon::Instance();
    return con ? con->battleUI.get() : nullptr;
}

void LoadActiveSceneAgain() {
    SceneManager& scenes = Engine::Current().scenes();
    scenes.LoadScene(scenes.activeSceneName());
}

}  // namespace

void GameOverUI::InitData() {
    SetShown(tipNormal.get(), true);
    SetShown(tipFailure.get(), false);
    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(GameConfig::M_UI_GAME_OVER, this, &GameOverUI::GameOver);
    bus.AddAction(GameConfig::M_UI_SHOW_GAME_OVER, this, &GameOverUI::ShowGameOverNow);
    bus.AddAction(GameConfig::M_COINS_TIP_FLY_FINISH, this, &GameOverUI::CoinsTipFlyFinish);
    bus.AddAction(OrbAdmob::M_ADMOB_CLOSE_REWARD, this, &GameOverUI::AdmobAdsClose);
}

// --- the level's end ---------------------------------------------------------

void GameOverUI::GameOver(const std::any& won) {
    // A second end in the same battle (a loss after the win) is ignored.
    if (isShowGameOver) return;
    GameData& data = GameData::Instance();
    const int level = data.Level();
    if (levelText) levelText->UpdateText(level);
    if (levelFailText) levelFailText->UpdateText(level);
    isShowGameOver = true;

    const bool isWin = screens::AnyBool(won);
    // The bullets the battle used are stored with its outcome, so a crash
    // at the level's end cannot give them back.
    const RoleOperation* aiming = rg::FindObjectOfType<RoleOperation>();
    PrefsBatch outcome = aiming ? aiming->StoredStock() : PrefsBatch();
    // So are the coins the screen offers, until they are collected: a game
    // stopped on this screen pays them at its next start. Coins an earlier
    // collect of this run could not store stay beside them, for that start.
    const int coins = data.LevelRewardCoin();
    unpaidBefore_ = data.UnpaidLevelCoins();
    outcome.Add(GameData::StoredUnpaidLevelCoins(
        int(std::min<int64_t>(int64_t{unpaidBefore_} + std::max(coins, 0), INT_MAX))));
    if (isWin) {
        screens::EventCustom("Level_Complete", "Level", level);
        screens::PlayEffect(GameConfig::Effect_Game_Win, 1);
        SetShown(winObj.get(), true);
        SetShown(failureObj.get(), false);
        // The next level and the gift of gun 2 (the garage gives it away
        // when it sees the marker) join that commit; the board, which holds
        // levels won, hears of the win once it is stored.
        if (level == 5 && !data.IsGunUnlock(2)) outcome.SetBool(kTipGetGun2, true);
        if (data.Level(level + 1, std::move(outcome))) {
            if (auto* games = OrbGameCenter::Instance())
                games->ReportScore(GameData::Rank_Level(), level);
        }
    } else {
        screens::EventCustom("Level_Failure", "Level", level);
        screens::PlayEffect(GameConfig::Effect_Game_Failure, 1);
        SetShown(winObj.get(), false);
        SetShown(failureObj.get(), true);
        if (level == 3) {
            data.Level3Failure(std::move(outcome));
        } else {
            data.Commit(outcome);
        }
        // The streak of failures of one level; back in the garage a streak
        // above 2 opens the prize wheel.
        if (level == data.failureLevel) {
            ++data.failureLevelNumber;
            if (data.failureLevelNumber > 2) {
                SetShown(tipFailure.get(), true);
                SetShown(tipNormal.get(), false);
            }
        } else {
            data.failureLevel = level;
            data.failureLevelNumber = 1;
        }
    }

    if (bulletText) bulletText->SetText(std::to_string(data.BulletUse()));
    if (coinsText) coinsText->SetText(std::to_string(coins));
    vedioReward = 3 * coins;
    if (coinsLevelText) coinsLevelText->SetText(std::to_string(coins));
    if (vedioText) vedioText->SetText(fmt::format("{}x3", coins));
    isCoinsTipFinish = false;
    lingQuStage = 0;
    log::Info("level {} {}: {} of {} enemies, {} bullets fired, {} coins earned; level is now {}",
              level, isWin ? "won" : "lost", data.EnemyCurrent(), data.EnemyTotal(),
              data.BulletUse(), coins, data.Level());
    CallLater(&GameOverUI::ShowUIForWait, level % 3 == 0 ? kShowDelayBossLevel : kShowDelay);
}

void GameOverUI::ShowGameOverNow() {
    CancelCall(&GameOverUI::ShowUIForWait);
    ShowUIForWait();
}

void GameOverUI::ShowUIForWait() {
    // The offer is decided now and not refreshed while the panel is up.
    OrbAdmob* admob = OrbAdmob::Instance();
    SetShown(vedioObj.get(), admob && admob->IsVedioLoaded());
    ShowUI();
}

void GameOverUI::ShowUI() {
    if (BattleUI* hud = Hud()) hud->ShowCoinsObejct();
    gameObject().SetActive(true);
}

void GameOverUI::HideUI() {
    if (BattleUI* hud = Hud()) hud->HideCoinsObject();
    gameObject().SetActive(false);
}

bool GameOverUI::IsShowing() const { return gameObject().activeSelf(); }

// --- collecting ----------------------------------------------------------------

void GameOverUI::OnClickLingQuCoin() {
    if (lingQuStage > 0) return;
    lingQuStage = 1;
    PayCoins(GameData::Instance().LevelRewardCoin());
}

void GameOverUI::OnClickVedio() {
    if (lingQuStage > 0) return;
    screens::EventCustom("Click_RewardAds_GameOver", "Count", 1);
    lingQuStage = 2;
    screens::PlayEffect(GameConfig::EffectBtn, 1);
    SetShown(vedioObj.get(), false);
    isFinishRewardVedio = false;

    OrbAdmob* admob = OrbAdmob::Instance();
    if (!admob || !admob->IsVedioLoaded()) {
        // No video will show, so neither a reward nor a close will come:
        // pay the plain amount, as an unrewarded close does.
        log::Info("GameOverUI: the video is no longer available; paying the plain reward");
        PayCoins(GameData::Instance().LevelRewardCoin());
        return;
    }
    // The reward may arrive after this screen has gone (the player left by
    // a button after the close); it is paid all the same, without the
    // fly-in, unless the screen paid the level's coins before it went.
    const int reward = vedioReward;
    admob->WatchAds([self = Ref<GameOverUI>(this), paid = coinsPaid_, reward,
                     collected = CollectedOffer()](bool) {
        if (GameOverUI* screen = self.get()) {
            screen->RewardVedioFinished();
        } else if (!*paid) {
            *paid = GameData::Instance().AddCoins(reward, true, collected);
        }
    });
}

void GameOverUI::RewardVedioFinished() {
    isFinishRewardVedio = true;
    PayCoins(vedioReward);
}

void GameOverUI::AdmobAdsClose() {
    if (isShowGameOver) CallLater(&GameOverUI::CheckRewardVedio, kCheckVedioDelay);
}

void GameOverUI::CheckRewardVedio() {
    // Only this screen's own video counts; closes of other videos pay nothing.
    if (lingQuStage != 2 || isFinishRewardVedio) return;
    log::Info("GameOverUI: the video closed without a reward; paying the plain reward");
    PayCoins(GameData::Instance().LevelRewardCoin());
}

void GameOverUI::PayCoins(int amount) {
    if (*coinsPaid_) {
        log::Info("GameOverUI: the level's coins are paid already; {} more are not", amount);
        return;
    }
    *coinsPaid_ = true;
    StartCoroutine(ShowCoinsTip(amount));
}

Coroutine GameOverUI::ShowCoinsTip(int _addCoin) {
    if (_addCoin > 0) {
        // Cleared before paying: a counter with nothing to fly reports the
        // end of its fly-in at once, inside AddCoins.
        isCoinsTipFinish = false;
        if (!PayWithCoinTip(_addCoin, std::min(_addCoin, kMaxTipCoins), CollectedOffer())) {
            // Nothing could be stored (the player has been told): back to
            // the garage with the coins the store holds, no fly-in.
            FinishCoinsTip();
            co_return;
        }
        BattleUI* hud = Hud();
        if (hud && hud->coinsCon) {
            co_await Wait::Until([this] { return isCoinsTipFinish; });
        } else {
            log::Warn("GameOverUI: no coin counter to fly the coins into");
        }
    }
    FinishCoinsTip();
    co_await Wait::EndOfFrame();
}

void GameOverUI::FinishCoinsTip() {
    // Straight to the garage, not through the clearing scene.
    Engine::Current().scenes().LoadScene(GameConfig::S_MAIN);
}

void GameOverUI::CoinsTipFlyFinish() { isCoinsTipFinish = true; }

// --- leaving and the other buttons -----------------------------------------------

PrefsBatch GameOverUI::CollectedOffer() const {
    return GameData::StoredUnpaidLevelCoins(unpaidBefore_);
}

void GameOverUI::GiveUpCoins() {
    // Leaving by a button pays this level's coins neither now nor at the
    // next start.
    GameData::Instance().Commit(CollectedOffer());
}

void GameOverUI::OnClickNext() {
    log::Info("GameOverUI: next, level {}", GameData::Instance().Level());
    GiveUpCoins();
    LoadActiveSceneAgain();
    screens::PlayEffect(GameConfig::EffectBtn, 1);
}

void GameOverUI::OnClickReplay() {
    log::Info("GameOverUI: replay, level {}", GameData::Instance().Level());
    GiveUpCoins();
    LoadActiveSceneAgain();
    screens::PlayEffect(GameConfig::EffectBtn, 1);
}

void GameOverUI::OnClickHome() {
    GiveUpCoins();
    ClearSceneData::LoadLevel(GameConfig::S_MAIN);
    screens::PlayEffect(GameConfig::EffectBtn, 1);
}

void GameOverUI::OnClickRank() {
    screens::PlayEffect(GameConfig::EffectBtn, 1);
    if (auto* games = OrbGameCenter::Instance()) games->ShowLeaderboardUI();
}

void GameOverUI::OnClickShare() {
    screens::PlayEffect(GameConfig::EffectBtn, 1);
    if (auto* native = PelNative::Instance()) native->NativeShare(OrbConfig::ShareText(), nullptr);
}

void GameOverUI::OnClickEvalution() {
    screens::PlayEffect(GameConfig::EffectBtn, 1);
    if (auto* native = PelNative::Instance()) native->AppEvalution(OrbConfig::AppID());
}

}  // namespace rg::game
