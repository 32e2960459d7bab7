#pragma once
// The screens drawn over a battle — the HUD, the level end, the out-of-ammo
// prompt, the pause screen and the shop panel — live in the layers above the
// battle (game/screens, game/menu). The battle reaches them only through this
// interface, which the HUD implements: GameCon finds it in the scene at its
// creation and hands itself over, so the screens fill in GameCon's screen
// fields and start their message handlers before any component starts. A
// battle without a HUD (battle tests that build no screens) runs without
// screens.
namespace rg::game {

class GameCon;

class BattleScreens {
  public:
    virtual ~BattleScreens() = default;

    // Finds the screens `con` was not given, initialises them in their order
    // and creates the hidden shop panel.
    virtual void AttachTo(GameCon& con) = 0;
    // Pausing turns aiming off; resuming turns it back on.
    virtual void SetAimingEnabled(bool enabled) = 0;
    // The ammunition counter.
    virtual void UpdateBulletNumber(int cur, int total) = 0;
    // True while the reload bar runs (no shots meanwhile).
    virtual bool IsInHuanDan() const = 0;
};

}  // namespace rg::game
