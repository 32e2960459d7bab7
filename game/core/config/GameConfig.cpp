/*
 * Builds the lists of message names and effect clip names that callers can walk through. Both are
 * views of static arrays, so the returned spans stay valid for the whole run.
 */
#include "game/core/config/GameConfig.h"

namespace rg::game {

std::span<const std::string_view> GameConfig::AllMessages() {
// Turns each token of the X-list into its own text: M_GUN_SHOT becomes "M_GUN_SHOT". A message
// added to that list therefore appears here by itself.
#define RG_LIST_MESSAGE(name) std::string_view(#name),
    static constexpr std::string_view names[] = {RG_GAMECONFIG_MESSAGES(RG_LIST_MESSAGE)};
#undef RG_LIST_MESSAGE
    return names;
}

// Written by hand, so a new effect constant must be added here as well. It holds clip names, not
// member names: EffectBtn yields "EffectBtn1".
std::span<const std::string_view> GameConfig::AllEffects() {
    static constexpr std::string_view names[] = {EffectBtn,
                                                 EffectBtn_start,
                                                 Effect_Btn_LvUp,
                                                 Effect_BtnGun,
                                                 Effect_BtnGunLock,
                                                 Effect_BtnShop,
                                                 E_GunUIMoveEnd,
                                                 E_Coin,
                                                 Effect_CarBoom,
                                                 Effect_Bullet_Car,
                                                 Effect_Bullet_Change,
                                                 Effect_Bullet_Ground,
                                                 Effect_Car_Collision,
                                                 Effect_Game_Win,
                                                 Effect_Game_Failure,
                                                 Effect_Warning,
                                                 Effect_TankPao,
                                                 Effect_airplane};
    return names;
}

}  // namespace rg::game
