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
bool Shown(const GameObject* obj) { return obj && obj->activeInHierarchy(); }
}  // namespace

void BattleBackKey::Update() {
    if (Input::backPressedThisFrame()) Back();
}

void BattleBackKey::Back() {
    GameCon* con = GameCon::Instance();
    if (!con) return;
    if (con->shopUI && con->shopUI->IsShowing()) {
        con->shopUI->OnClickClose();
        return;
    }
    if (con->pauseUI && Shown(&con->pauseUI->gameObject())) {
        con->pauseUI->OnClickContinue();
        return;
    }
    if (con->tipNoBulletUI && con->tipNoBulletUI->IsShowing()) {
        con->tipNoBulletUI->OnClickClose();
        return;
    }
    BattleUI* hud = con->battleUI.get();
    if (hud && Shown(hud->continueObj.get())) {
        if (Shown(hud->continueCancleBtn.get())) hud->OnClickCloseContinue();
        return;
    }
    if (con->gameOverUI && con->gameOverUI->isShowGameOver) {
        if (con->gameOverUI->IsShowing()) con->gameOverUI->OnClickLingQuCoin();
        return;
    }
    if (hud && !hud->isGameOver && Shown(hud->pauseObj.get())) hud->OnClickPause();
}

}  // namespace rg::game
