#include "game/battle/GameCon.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/player/GroundManager.h"
#include "game/battle/player/RoleManager.h"
#include "game/core/progress/GameData.h"

// The managers and screens are written alongside this controller; each piece
// is wired in as soon as its class exists in the tree.
#if __has_include("game/battle/player/BulletManager.h")
#include "game/battle/player/BulletManager.h"
#define RG_HAS_BULLET_MANAGER 1
#endif
#if __has_include("game/battle/player/GunManager.h")
#include "game/battle/player/GunManager.h"
#define RG_HAS_GUN_MANAGER 1
#endif
#if __has_include("game/screens/BattleUI.h")
#include "game/screens/BattleUI.h"
#define RG_HAS_BATTLE_UI 1
#endif
#if __has_include("game/screens/GameOverUI.h")
#include "game/screens/GameOverUI.h"
#define RG_HAS_GAME_OVER_UI 1
#endif
#if __has_include("game/screens/TipNoBulletUI.h")
#include "game/screens/TipNoBulletUI.h"
#define RG_HAS_TIP_NO_BULLET_UI 1
#endif
#if __has_include("game/screens/PauseUI.h")
#include "game/screens/PauseUI.h"
#define RG_HAS_PAUSE_UI 1
#endif
#if __has_include("game/menu/ShopUI.h")
#include "game/menu/ShopUI.h"
#define RG_HAS_SHOP_UI 1
#endif

namespace rg::game {

void GameCon::OnCreate() {
    instance = this;
    FindManagers();
    InitScreens();
    CreateShop();
    GameData::Instance().LevelRewardCoin(0);
}

void GameCon::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void GameCon::FindManagers() {
    Engine& engine = Engine::Current();
#ifdef RG_HAS_BULLET_MANAGER
    bulletManager = engine.FindObjectOfType<BulletManager>();
#endif
    groundManager = engine.FindObjectOfType<GroundManager>();
    enemyManager = engine.FindObjectOfType<EnemyManager>();
    roleManager = engine.FindObjectOfType<RoleManager>();
#ifdef RG_HAS_BATTLE_UI
    battleUI = engine.FindObjectOfType<BattleUI>();
#endif
#ifdef RG_HAS_GUN_MANAGER
    gunManager = engine.FindObjectOfType<GunManager>();
#endif
    // The screens start hidden, so they are looked for among inactive
    // objects too when the scene did not name them.
#ifdef RG_HAS_GAME_OVER_UI
    if (!gameOverUI) gameOverUI = engine.FindObjectOfType<GameOverUI>(true);
#endif
#ifdef RG_HAS_TIP_NO_BULLET_UI
    if (!tipNoBulletUI) tipNoBulletUI = engine.FindObjectOfType<TipNoBulletUI>(true);
#endif
#ifdef RG_HAS_PAUSE_UI
    if (!pauseUI) pauseUI = engine.FindObjectOfType<PauseUI>(true);
#endif
}

void GameCon::InitScreens() {
    // In this order: the end screen, the out-of-ammo prompt, the pause screen.
#ifdef RG_HAS_GAME_OVER_UI
    if (gameOverUI) gameOverUI->InitData();
    else log::Warn("battle scene has no GameOverUI");
#endif
#ifdef RG_HAS_TIP_NO_BULLET_UI
    if (tipNoBulletUI) tipNoBulletUI->InitData();
    else log::Warn("battle scene has no TipNoBulletUI");
#endif
#ifdef RG_HAS_PAUSE_UI
    if (pauseUI) pauseUI->InitData();
    else log::Warn("battle scene has no PauseUI");
#endif
}

void GameCon::CreateShop() {
#ifdef RG_HAS_SHOP_UI
    auto tmpl = Resources::Load<Template>("Shop/ShopUI");
    if (!tmpl) {
        log::Warn("shop panel template Shop/ShopUI is missing");
        return;
    }
    GameObject* obj = Instantiate(tmpl);
    if (!obj) return;
    shopUI = obj->GetComponentInChildren<ShopUI>(true);
    if (shopUI) shopUI->InitData();
    obj->SetActive(false);
#endif
}

float GameCon::MoveWidth() const {
    return groundManager ? groundManager->moveWidth : 0.0f;
}

void GameCon::PauseGame() {
    log::Info("暂停游戏~~~11111111111");
#ifdef RG_HAS_BATTLE_UI
    if (battleUI) battleUI->isEnbaleAiming = false;
#endif
    Time::SetTimeScale(0.0f);
}

void GameCon::ResumeGame() {
#ifdef RG_HAS_BATTLE_UI
    if (battleUI) battleUI->isEnbaleAiming = true;
#endif
    Time::SetTimeScale(1.0f);
    log::Info("恢复游戏~~~11111111111");
}

}  // namespace rg::game
