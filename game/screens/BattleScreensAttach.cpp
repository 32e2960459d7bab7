/*
 * Links the battle controller with its HUD and screens in one pass: store the HUD, look up what is
 * absent, initialise, then create the shop panel. The lookup must come first, because initialising
 * skips a screen that is still null.
 */
#include "game/screens/BattleScreensAttach.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/battle/GameCon.h"
#include "game/menu/ShopUI.h"
#include "game/screens/BattleUI.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/PauseUI.h"
#include "game/screens/TipNoBulletUI.h"

namespace rg::game {

namespace {

void FindScreens(GameCon& con) {
    // The screens start hidden, so they are looked for among inactive
    // objects too when the scene did not name them.
    Engine& engine = Engine::Current();
    // A screen the scene already assigned is kept; the search only fills empty references.
    if (!con.gameOverUI) con.gameOverUI = engine.FindObjectOfType<GameOverUI>(true);
    if (!con.tipNoBulletUI) con.tipNoBulletUI = engine.FindObjectOfType<TipNoBulletUI>(true);
    if (!con.pauseUI) con.pauseUI = engine.FindObjectOfType<PauseUI>(true);
}

// A missing screen is logged and skipped, so the others still get initialised.
void InitScreens(GameCon& con) {
    if (con.gameOverUI)
        con.gameOverUI->InitData();
    else
        log::Warn("battle scene has no GameOverUI");
    if (con.tipNoBulletUI)
        con.tipNoBulletUI->InitData();
    else
        log::Warn("battle scene has no TipNoBulletUI");
    if (con.pauseUI)
        con.pauseUI->InitData();
    else
        log::Warn("battle scene has no PauseUI");
}

}  // namespace

void AttachBattleScreens(GameCon& con, BattleUI& hud) {
    con.battleUI = &hud;
    FindScreens(con);
    InitScreens(con);
    con.shopUI = ShopUI::Create();
}

}  // namespace rg::game
