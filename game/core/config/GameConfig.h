#pragma once
// The game's catalogue: scene indices, the names of the bus messages and the
// clip names of effects and music. Components always use these members, never
// string literals. Every message member holds its own name.
#include <span>
#include <string_view>

namespace rg::game {

// X-list of every message name declared by GameConfig; the member and its
// string come from one token so that they cannot drift apart.
// clang-format off
#define RG_GAMECONFIG_MESSAGES(X)                                                              \
    /* aiming and firing */                                                                   \
    X(M_OPERATION_ROTATION_BEGIN) X(M_OPERATION_ROTATION_END) X(M_OPERATION_ROTATION)           \
    X(M_OPERATION_SHOT) X(M_GUN_SHOT) X(M_UPDATE_AMING_SPEED) X(M_PAUSE_AUTO_ROTATIONX)          \
    X(M_RESUME_AUTO_ROTATIONX) X(M_UI_CHANGE_DANJIA_BEGIN) X(M_UI_CHANGE_DANJIA_END)             \
    X(M_ANI_HUANDAN) X(M_SHOW_NOBULLETTIP)                                                      \
    /* gun values for the battle */                                                           \
    X(M_UPDATE_BULLET_DAMAGE) X(M_UPDATE_HUANDAN_TIME) X(M_UPDATE_DANJIA_NUMBER)                \
    X(M_UPDATE_SHEJI_TIME) X(M_UPDATE_BULLET_INIT_TRAN)                                        \
    /* hits, damage and the player's car */                                                   \
    X(M_BULLET_CAR) X(M_BULLET_LINE) X(M_ENEMY_COL_ROLE) X(M_CAMERA_SHAKE)                      \
    X(M_DAMAGE_BY_MISSLE) X(M_ADD_MISSLE) X(M_UI_UPDATE_BLOODPECENT) X(M_UI_CONTINUE)           \
    X(M_GAME_CONTINUE) X(M_END_NO_DAMAGE) X(M_CAR_GROUND_TRIGGER)                               \
    /* level progress, boss and end of battle */                                              \
    X(M_UI_UPDATE_LEVELPECENT) X(M_SHOW_AIRPLANETIP) X(M_SHOW_BOSSTIP) X(M_ENEMY_COINS)          \
    X(M_BOSS_IS_BOSS_TIME) X(M_BOSS_LAST_BULLET_BEGIN) X(M_BOSS_LAST_BULLET_END)                 \
    X(M_CAMERA_FOLLOW_BULLET) X(M_UI_GAME_OVER) X(M_UI_SHOW_GAME_OVER) X(M_SHOW_PAUSE)           \
    /* coins */                                                                               \
    X(M_UI_UPDATE_COIN) X(M_COINS_TIP_NUMBER) X(M_COINS_TIP_FLY_FINISH)                         \
    /* garage and menu */                                                                     \
    X(M_CLICK_GUNITEM) X(M_SECLECT_GUN) X(M_SHOW_SHOP) X(M_HIDE_SETUI) X(M_CHECKIN_GET)         \
    X(M_TURNTABLE_TURN) X(M_TURNTABLE_USEGUN)                                                   \
    /* menu tutorial */                                                                       \
    X(M_TEACH_PLAY) X(M_TEACH_BUYBULLET) X(M_TEACH_UPGRADE_POWER) X(M_TEACH_UPGRADE_SPEED)       \
    X(M_TEACH_UPGRADE_BULLET) X(M_TEACH_UPGRADE_RELOAD) X(M_TEACH_INTEACHING)                   \
    X(M_TEACH_CHANGE_GUN) X(M_TEACH_GIFT_PACKAGE)
// clang-format on

struct GameConfig {
    GameConfig() = delete;

    // Scene build indices.
    static constexpr int S_MAIN = 0;   // the gun garage
    static constexpr int S_GAME = 1;   // the battle
    static constexpr int S_Clear = 2;  // the clearing scene between the two

#define RG_DECLARE_MESSAGE(name) static constexpr const char* name = #name;
    RG_GAMECONFIG_MESSAGES(RG_DECLARE_MESSAGE)
#undef RG_DECLARE_MESSAGE

    // Every message name above, in catalogue order.
    static std::span<const std::string_view> AllMessages();

    // Effect and music clip names. Four of them differ from their member
    // names: EffectBtn, E_Coin, Effect_Car_Collision and BGM.
    static constexpr const char* EffectBtn = "EffectBtn1";
    static constexpr const char* EffectBtn_start = "EffectBtn_start";
    static constexpr const char* Effect_Btn_LvUp = "Effect_Btn_LvUp";
    static constexpr const char* Effect_BtnGun = "Effect_BtnGun";
    static constexpr const char* Effect_BtnGunLock = "Effect_BtnGunLock";
    static constexpr const char* Effect_BtnShop = "Effect_BtnShop";
    static constexpr const char* E_GunUIMoveEnd = "E_GunUIMoveEnd";
    static constexpr const char* E_Coin = "E_Coins1";
    static constexpr const char* Effect_CarBoom = "Effect_CarBoom";
    static constexpr const char* Effect_Bullet_Car = "Effect_Bullet_Car";
    static constexpr const char* Effect_Bullet_Change = "Effect_Bullet_Change";
    static constexpr const char* Effect_Bullet_Ground = "Effect_Bullet_Ground";
    static constexpr const char* Effect_Car_Collision = "Effect_Car_Collision1";
    static constexpr const char* Effect_Game_Win = "Effect_Game_Win";
    static constexpr const char* Effect_Game_Failure = "Effect_Game_Failure";
    static constexpr const char* Effect_Warning = "Effect_Warning";
    static constexpr const char* Effect_TankPao = "Effect_TankPao";
    static constexpr const char* Effect_airplane = "Effect_airplane";
    static constexpr const char* BGM = "BGM_1";

    // Every effect clip name above (music excluded).
    static std::span<const std::string_view> AllEffects();
};

// Message names that belong to other classes (the decal manager, the advert
// service and the configuration). Those classes re-export them under their
// own names; they are listed here so the whole catalogue sits in one place.
struct ForeignMessages {
    static constexpr const char* M_ADD_DECAL = "M_ADD_DECAL";                    // MeshDecalManager
    static constexpr const char* M_ADS_REWARD_LOADED = "M_ADS_REWARD_LOADED";    // OrbConfig
    static constexpr const char* M_ADMOB_CLOSE_REWARD = "M_ADMOB_CLOSE_REWARD";  // OrbAdmob
};

}  // namespace rg::game
