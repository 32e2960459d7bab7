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
    Ref<BulletManager> bulletManager;
    Ref<GroundManager> groundManager;
    Ref<EnemyManager> enemyManager;
    Ref<RoleManager> roleManager;
    // The screens as the battle sees them, found in the scene at creation.
    // Not a component type: the HUD of this scene implements it and lives
    // as long as the battle, so a plain pointer is enough.
    BattleScreens* screens = nullptr;
    // The screens' own types, filled in by the screens layer (the scene may
    // name the end, out-of-ammo and pause screens; the rest are found).
    Ref<BattleUI> battleUI;
    Ref<GameOverUI> gameOverUI;
    // Found in the scene at creation.
    Ref<GunManager> gunManager;
    Ref<TipNoBulletUI> tipNoBulletUI;
    Ref<PauseUI> pauseUI;

    // The shop panel, created from "Shop/ShopUI" at creation (hidden).
    Ref<ShopUI> shopUI;

    void OnCreate() override;
    void OnDestroy() override;

  private:
    void FindManagers();

    static inline Ref<GameCon> instance;
};

}  // namespace rg::game
