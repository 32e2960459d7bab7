#include "game/core/guns/GunParameter.h"

#include <algorithm>

namespace rg::game {

namespace {
int32_t Times(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }
}  // namespace

BulletOffer GunParameter::GarageBulletOffer(int32_t stock, int32_t coins) const {
    BulletOffer offer;
    offer.amount = std::min(int32_t(uint32_t(bulletLimit) - uint32_t(stock)), bulletAdd);
    offer.price = Times(offer.amount, bulletPrice);
    // A price of 0 per bullet would divide by zero; such a gun is simply free.
    if (stock <= 0 && coins < bulletPrice) {
        offer.price = 0;
    } else if (coins < offer.price && bulletPrice > 0) {
        offer.amount = std::max(coins / bulletPrice, int32_t(1));
        offer.price = Times(offer.amount, bulletPrice);
    }
    return offer;
}

BulletOffer GunParameter::BattleBulletOffer() const {
    // The integer product first, then the surcharge in double precision,
    // truncated toward zero.
    return {bulletAdd, int32_t(double(Times(bulletPrice, bulletAdd)) * 1.2)};
}

GunBattleValues BattleValues(const GunParameter& gun, int32_t lvDamage, int32_t lvHuanDan,
                             int32_t lvDanJia, int32_t lvShotTime) {
    GunBattleValues v;
    v.damage = gun.GunDamage(lvDamage);
    v.huanDanSeconds = float(gun.GunHuanDan(lvHuanDan)) * 0.001f;
    v.danJia = gun.GunDanJia(lvDanJia);
    v.shotTimeSeconds = float(gun.GunShotTime(lvShotTime)) * 0.001f;
    return v;
}

GunBattleValues BattleValuesAtMax(const GunParameter& gun) {
    return BattleValues(gun, gun.damage.maxLv, gun.huanDan.maxLv, gun.DanJia.maxLv,
                        gun.shotTime.maxLv);
}

}  // namespace rg::game
