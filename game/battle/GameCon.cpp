/*
 * Publishes the battle's controller, gathers its managers from the scene, and pauses or resumes
 * the game. OnCreate fills the references, and PauseGame and ResumeGame later use the screens
 * pointer found there, skipping the aiming switch when it is null.
 */
#include "game/battle/GameCon.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/player/BulletManager.h"
#include "game/battle/player/GroundManager.h"
#include "game/battle/player/GunManager.h"
#include "game/battle/player/RoleManager.h"
#include "game/core/progress/GameData.h"

namespace rg::game {

void GameCon::OnCreate() {
    instance = this;
    FindManagers();
    // Must follow FindManagers, which sets this pointer; it stays null in a battle without a HUD.
    if (screens) screens->AttachTo(*this);
    GameData::Instance().LevelRewardCoin(0);
}

void GameCon::OnDestroy() {
    // If another controller has already taken the slot, it stays published.
    if (instance.get() == this) instance = nullptr;
}

void GameCon::FindManagers() {
    Engine& engine = Engine::Current();
    bulletManager = engine.FindObjectOfType<BulletManager>();
    groundManager = engine.FindObjectOfType<GroundManager>();
    enemyManager = engine.FindObjectOfType<EnemyManager>();
    roleManager = engine.FindObjectOfType<RoleManager>();
    gunManager = engine.FindObjectOfType<GunManager>();
    screens = engine.FindObjectOfType<BattleScreens>();
}

float GameCon::MoveWidth() const {
    const GroundManager* ground = groundManager.get();
    return ground ? ground->moveWidth : 0.0f;
}

void GameCon::PauseGame() {
    log::Info("暂停游戏~~~11111111111");
    if (screens) screens->SetAimingEnabled(false);
    Time::SetTimeScale(0.0f);
}

void GameCon::ResumeGame() {
    if (screens) screens->SetAimingEnabled(true);
    // Sets a fixed 1, whatever the scale was before the pause.
    Time::SetTimeScale(1.0f);
    log::Info("恢复游戏~~~11111111111");
}

}  // namespace rg::game
