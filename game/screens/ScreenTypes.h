#pragma once
// Content registration of the battle screens (HUD, tutorial, level end,
// pause, out-of-ammo, shop) and, for the app, of everything the battle
// scene holds.
namespace rg {
class TypeRegistry;
}

namespace rg::game {

// The screens' authored fields and the operations their controls bind.
void RegisterScreenTypes(TypeRegistry& registry);
// Every component type of the battle library: enemies, the player's side
// (car, road, coins, gun, bullets) and the screens.
void RegisterBattleSceneTypes(TypeRegistry& registry);

}  // namespace rg::game
