/*
 * Turns a back press or a return from the background into at most one action per frame. Both walk
 * the same ordered list of panels, and the first open one takes the input; only when none is open
 * does the battle get paused. Panels are reached through the battle controller and answered by
 * their own click handlers.
 */
#include "game/screens/BattleBackKey.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "game/battle/GameCon.h"
#include "game/menu/ShopUI.h"
#include "game/screens/BattleUI.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/PauseUI.h"
#include "game/screens/TipNoBulletUI.h"

namespace rg::game {

namespace {
// A missing object counts as hidden.
bool Shown(const GameObject* obj) { return obj && obj->activeInHierarchy(); }
}  // namespace

void BattleBackKey::Update() {
    if (Input::backPressedThisFrame()) {
        Back();
    } else if (Input::returnedFromBackgroundThisFrame()) {
        // Back from another app or tab: the battle waits on the pause panel
        // while the player gets a grip again, rather than going on at once.
        if (!AnswerOpenPanel(false)) PauseRunningBattle();
    }
}

void BattleBackKey::Back() {
    if (!AnswerOpenPanel(true)) PauseRunningBattle();
}

bool BattleBackKey::AnswerOpenPanel(bool close) {
    GameCon* con = GameCon::Instance();
    // Without a controller there is nothing to pause, so the input counts as answered.
    if (!con) return true;
    if (con->shopUI && con->shopUI->IsShowing()) {
        if (close) con->shopUI->OnClickClose();
        return true;
    }
    if (con->pauseUI && Shown(&con->pauseUI->gameObject())) {
        if (close) con->pauseUI->OnClickContinue();
        return true;
    }
    if (con->tipNoBulletUI && con->tipNoBulletUI->IsShowing()) {
        if (close) con->tipNoBulletUI->OnClickClose();
        return true;
    }
    BattleUI* hud = con->battleUI.get();
    if (hud && Shown(hud->continueObj.get())) {
        // Returns true even while the decline button is hidden, so an early press is swallowed
        // instead of reaching the pause.
        if (close && Shown(hud->continueCancleBtn.get())) hud->OnClickCloseContinue();
        return true;
    }
    if (con->gameOverUI && con->gameOverUI->isShowGameOver) {
        // The flag can be set before the screen shows; a press in between does nothing.
        if (close && con->gameOverUI->IsShowing()) con->gameOverUI->OnClickLingQuCoin();
        return true;
    }
    return false;
}

void BattleBackKey::PauseRunningBattle() {
    GameCon* con = GameCon::Instance();
    BattleUI* hud = con ? con->battleUI.get() : nullptr;
    if (hud && !hud->isGameOver && Shown(hud->pauseObj.get())) hud->OnClickPause();
}

}  // namespace rg::game
