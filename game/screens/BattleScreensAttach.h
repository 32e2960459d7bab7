#pragma once
// How the screens join a battle when its controller is created: GameCon
// gets the HUD and the screens the scene did not name, the end screen, the
// out-of-ammo prompt and the pause screen are initialised in that order (so
// their message handlers are in place before anything starts), and the
// shop panel is created hidden.
namespace rg::game {

class BattleUI;
class GameCon;

void AttachBattleScreens(GameCon& con, BattleUI& hud);

}  // namespace rg::game
