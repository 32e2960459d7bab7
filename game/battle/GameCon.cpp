#include "game/battle/GameCon.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/player/BulletManager.h"
#include "game/battle/player/GroundManager.h"
#include "game/battle/player/GunManager.h"
#include "game/battle/player/RoleManager.h"
#include "game/core/progress/GameData.h"
#include "game/menu/ShopUI.h"
#include "game/screens/BattleUI.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/PauseUI.h"
#include "game/screens/TipNoBulletUI.h"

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
    bulletManager = engine.FindObjectOfType<BulletManager>();
    groundManager = engine.FindObjectOfType<GroundManager>();
    enemyManager = engine.FindObjectOfType<EnemyManager>();
    roleManager = engine.FindObjectOfType<RoleManager>();
    battleUI = engine.FindObjectOfType<BattleUI>();
    gunManager = engine.FindObjectOfType<GunManager>();
    // The screens start hidden, so they are looked for among inactive
    // objects too when the scene did not name them.
    if (!gameOverUI) gameOverUI = engine.FindObjectOfType<GameOverUI>(true);
    if (!tipNoBulletUI) tipNoBulletUI = engine.FindObjectOfType<TipNoBulletUI>(true);
    if (!pauseUI) pauseUI = engine.FindObjectOfType<PauseUI>(true);
}

void GameCon::InitScreens() {
    // In this order: the end screen, the out-of-ammo prompt, the pause screen.
    if (gameOverUI) gameOverUI->InitData();
    else log::Warn("battle scene has no GameOverUI");
    if (tipNoBulletUI) tipNoBulletUI->InitData();
    else log::Warn("battle scene has no TipNoBulletUI");
    if (pauseUI) pauseUI->InitData();
    else log::Warn("battle scene has no PauseUI");
}

void GameCon::CreateShop() {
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
}

float GameCon::MoveWidth() const {
    return groundManager ? groundManager->moveWidth : 0.0f;
}

void GameCon::PauseGame() {
    log::Info("暂停游戏~~~11111111111");
    if (battleUI) battleUI->isEnbaleAiming = false;
    Time::SetTimeScale(0.0f);
}

void GameCon::ResumeGame() {
    if (battleUI) battleUI->isEnbaleAiming = true;
    Time::SetTimeScale(1.0f);
    log::Info("恢复游戏~~~11111111111");
}

}  // namespace rg::game
