#pragma once
// The one controller of a battle scene: the battle's access point to its
// managers, its HUD and its prompts, and the game-wide pause. It holds no
// rules of its own; the level flow lives in EnemyManager and the screens.
//
// Its creation step runs when the battle scene is created, before any
// component of the scene starts: it finds the managers, hands itself to the
// screens (BattleScreens: they initialise the end screen, the out-of-ammo
// prompt and the pause screen, so their message handlers are in place first,
// and create the hidden shop panel) and resets the level's coin reward.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg::game {

class BulletManager;
class GroundManager;
class EnemyManager;
class RoleManager;
class BattleScreens;
class BattleUI;
class GameOverUI;
class GunManager;
class TipNoBulletUI;
class PauseUI;
class ShopUI;

class GameCon : public Component {
  public:
    // The live controller of the current battle, or nullptr outside one.
    static GameCon* Instance() { return instance.get(); }

    // Half-width of the band in which cars may drive, around the road's
    // centre line (the road's moveWidth); 0 when the battle has no road.
    float MoveWidth() const;
    // The battle is paused by the time scale alone; the pair is not counted
    // (pausing twice and resuming once leaves the game running).
    void PauseGame();
    void ResumeGame();

    // Found in the scene at creation.
    BulletManager* bulletManager = nullptr;
    GroundManager* groundManager = nullptr;
    EnemyManager* enemyManager = nullptr;
    RoleManager* roleManager = nullptr;
    // The screens as the battle sees them, found in the scene at creation.
    BattleScreens* screens = nullptr;
    // The screens' own types, filled in by the screens layer (the scene may
    // name the end, out-of-ammo and pause screens; the rest are found).
    BattleUI* battleUI = nullptr;
    GameOverUI* gameOverUI = nullptr;
    // Found in the scene at creation.
    GunManager* gunManager = nullptr;
    TipNoBulletUI* tipNoBulletUI = nullptr;
    PauseUI* pauseUI = nullptr;

    // The shop panel, created from "Shop/ShopUI" at creation (hidden).
    ShopUI* shopUI = nullptr;

    void OnCreate() override;
    void OnDestroy() override;

  private:
    void FindManagers();

    static inline Ref<GameCon> instance;
};

}  // namespace rg::game
