#pragma once
// The catalogue entry of one gun, attached to the gun's template: identity,
// unlock rule, the four upgradable parameters and the bullet sale terms.
// All numbers are 32-bit integers; no formula clamps its level argument.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/core/guns/GPara.h"

namespace rg::game {

// A bullet sale: how many bullets for how many coins.
struct BulletOffer {
    int32_t amount = 0;
    int32_t price = 0;
    bool operator==(const BulletOffer&) const = default;
};

class GunParameter : public Component {
  public:
    enum class UnlockType : int32_t { LEVEL = 0, COINS = 1 };

    // Authored in the gun template.
    int32_t gunID = 0;
    std::string gunName;
    std::string gunNameZh;  // the name a Chinese reader sees
    UnlockType unlockType = UnlockType::LEVEL;
    int32_t unlockLevel = 0;
    int32_t unlockPrice = 0;
    GPara damage;               // damage per bullet, life points
    GPara huanDan;              // reload time, milliseconds
    GPara DanJia;               // magazine size, bullets
    GPara shotTime;             // interval between shots, milliseconds
    int32_t bulletLimit = 999;  // most bullets the stock may hold when buying in the garage
    int32_t bulletAdd = 30;     // bullets sold in one purchase
    int32_t bulletPrice = 10;   // coins per bullet

    int32_t GunDamage(int32_t _lv) const { return damage.Value(_lv); }
    int32_t UpDamageCoin(int32_t _lv) const { return damage.StepCoin(_lv); }
    int32_t GunHuanDan(int32_t _lv) const { return huanDan.Value(_lv); }
    int32_t GunHuanDanLvValue() const { return huanDan.lvValue; }
    int32_t UpHuanDanCoin(int32_t _lv) const { return huanDan.StepCoin(_lv); }
    int32_t GunDanJia(int32_t _lv) const { return DanJia.Value(_lv); }
    int32_t UpGunDanJiaCoin(int32_t _lv) const { return DanJia.StepCoin(_lv); }
    int32_t GunShotTime(int32_t _lv) const { return shotTime.Value(_lv); }
    int32_t GunShotTimeLvValue() const { return shotTime.lvValue; }
    int32_t UpShotTimeCoin(int32_t _lv) const { return shotTime.StepCoin(_lv); }

    // Garage: the stock can be refilled while it is below bulletLimit.
    bool CanBuyBulletsInGarage(int32_t stock) const { return stock < bulletLimit; }
    // Garage: fill up to bulletAdd bullets without passing bulletLimit; when
    // the balance cannot pay for that, offer what it can pay (at least one
    // bullet, which may still be more than the balance). An empty stock with
    // a balance short of one bullet gets the full bulletAdd for nothing: with
    // neither bullets nor coins, and no video to earn any, the player could
    // never start a battle again.
    BulletOffer GarageBulletOffer(int32_t stock, int32_t coins) const;
    // Out of ammunition in battle: bulletAdd bullets at a 20% surcharge.
    BulletOffer BattleBulletOffer() const;
    // Whether `coins` pays for `offer` (the progress store's spend succeeds).
    static bool CanPay(const BulletOffer& offer, int32_t coins) { return coins >= offer.price; }
};

// Gun values for a battle at the stored upgrade levels, in the units the
// battle messages carry.
struct GunBattleValues {
    int32_t damage = 0;
    float huanDanSeconds = 0;
    int32_t danJia = 0;
    float shotTimeSeconds = 0;
};
// `lvDamage` .. `lvShotTime` are the four stored levels; a lent (experience)
// gun is fired at its maxLv levels.
GunBattleValues BattleValues(const GunParameter& gun, int32_t lvDamage, int32_t lvHuanDan,
                             int32_t lvDanJia, int32_t lvShotTime);
GunBattleValues BattleValuesAtMax(const GunParameter& gun);

}  // namespace rg::game
