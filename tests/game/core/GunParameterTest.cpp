/*
 * Checks the arithmetic behind a gun's upgrades and bullet purchases, mostly with tables of
 * hand-worked numbers. A sample gun supplies the origin values and steps, from which values and
 * prices per level are derived and then turned into battle values in seconds. The purchase tests
 * use a gun's default limit, amount and price to cover the garage offer, and vary price and amount
 * for the battle refill. The last test fills a gun from JSON through the type registry and runs
 * the same formulas on the result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/assets/FieldContext.h"
#include "engine/assets/TypeRegistry.h"
#include "game/core/CoreTypes.h"
#include "game/core/guns/GunParameter.h"
#include "tests/support/CaseNames.h"

namespace rg::game {
namespace {

// A gun like the garage's second one: reload and fire interval shrink per level.
void MakeGun(GunParameter& g) {
    g.gunID = 2;
    // The five numbers are the origin value, the step per level, the top level, the origin price
    // and the price step. Reload and fire interval are in milliseconds.
    g.damage = {10, 3, 10, 100, 50};
    g.huanDan = {2000, -100, 8, 150, 60};
    g.DanJia = {20, 2, 6, 120, 40};
    g.shotTime = {300, -20, 9, 90, 30};
}

// Every value and step price of that gun at one level.
struct LevelValues {
    const char* what;
    int lv, damage, damageCoin, huanDan, huanDanCoin, danJia, danJiaCoin, shotTime, shotTimeCoin;
};
// gtest finds this overload by argument-dependent lookup and prints the row's label in a failure
// instead of its raw bytes.
void PrintTo(const LevelValues& row, std::ostream* os) { *os << row.what; }

class GunParameterLevel : public ::testing::TestWithParam<LevelValues> {};

// Both value and price are the origin plus (level - 1) steps. At level 6 the reload is 2000 - 5 *
// 100 = 1500 and its price 150 + 5 * 60 = 450. The level is not clamped: level 0 gives damage 10 -
// 3 = 7, and level 12 gives 10 + 11 * 3 = 43 although the top level is 10.
TEST_P(GunParameterLevel, ValuesAndStepPricesAreLinearInTheLevel) {
    const LevelValues& c = GetParam();
    GunParameter g;
    MakeGun(g);
    EXPECT_EQ(g.GunDamage(c.lv), c.damage);
    EXPECT_EQ(g.UpDamageCoin(c.lv), c.damageCoin);
    EXPECT_EQ(g.GunHuanDan(c.lv), c.huanDan);
    EXPECT_EQ(g.UpHuanDanCoin(c.lv), c.huanDanCoin);
    EXPECT_EQ(g.GunDanJia(c.lv), c.danJia);
    EXPECT_EQ(g.UpGunDanJiaCoin(c.lv), c.danJiaCoin);
    EXPECT_EQ(g.GunShotTime(c.lv), c.shotTime);
    EXPECT_EQ(g.UpShotTimeCoin(c.lv), c.shotTimeCoin);
}

INSTANTIATE_TEST_SUITE_P(Levels, GunParameterLevel,
                         ::testing::Values(LevelValues{"level 1: origin values and prices", 1, 10,
                                                       100, 2000, 150, 20, 120, 300, 90},
                                           LevelValues{"level 6: reload 1.5 s", 6, 25, 350, 1500,
                                                       450, 30, 320, 200, 240},
                                           LevelValues{"beyond the top level: used unchanged", 12,
                                                       43, 650, 900, 810, 42, 560, 80, 420},
                                           LevelValues{"level 0: not clamped below either", 0, 7,
                                                       50, 2100, 90, 18, 80, 320, 60}),
                         rg::test::NameByWhat());

TEST(GunParameterFormulas, LevelStepsOfReloadAndFireIntervalShrinkThem) {
    GunParameter g;
    MakeGun(g);
    EXPECT_EQ(g.GunHuanDanLvValue(), -100);
    EXPECT_EQ(g.GunShotTimeLvValue(), -20);
}

TEST(GunParameterFormulas, ArithmeticWrapsLike32BitIntegers) {
    // Level 2 adds one step: INT32_MAX + 1 wraps to INT32_MIN, and the price INT32_MIN - 1 wraps
    // to INT32_MAX.
    GPara p{INT32_MAX, 1, 5, INT32_MIN, -1};
    EXPECT_EQ(p.Value(2), INT32_MIN);
    EXPECT_EQ(p.StepCoin(2), INT32_MAX);
    GPara big{0, 100000, 99999, 0, 0};
    // 49999 * 100000 is 4999900000, which does not fit in 32 bits and wraps to 704932704. The
    // expected value is computed unsigned because signed overflow is undefined in C++.
    EXPECT_EQ(big.Value(50000), int32_t(uint32_t(49999) * 100000u));
}

TEST(GunParameterFormulas, BattleValuesInSecondsAndAtMaxLevels) {
    GunParameter g;
    MakeGun(g);
    // The levels are for damage, reload, magazine and fire interval, in that order. Magazine level
    // 2 gives 20 + 2 = 22, and interval level 3 gives 300 - 2 * 20 = 260 ms, or 0.26 s.
    const GunBattleValues v = BattleValues(g, 6, 6, 2, 3);
    EXPECT_EQ(v.damage, 25);
    EXPECT_FLOAT_EQ(v.huanDanSeconds, 1.5f);
    EXPECT_EQ(v.danJia, 22);
    EXPECT_FLOAT_EQ(v.shotTimeSeconds, 0.26f);

    // Each value uses its own top level: reload at 8 is 2000 - 700 = 1300 ms, magazine at 6 is 20
    // + 10 = 30, and interval at 9 is 300 - 160 = 140 ms.
    const GunBattleValues max = BattleValuesAtMax(g);
    EXPECT_EQ(max.damage, g.GunDamage(10));
    EXPECT_FLOAT_EQ(max.huanDanSeconds, 1.3f);
    EXPECT_EQ(max.danJia, 30);
    EXPECT_FLOAT_EQ(max.shotTimeSeconds, 0.14f);
}

// The garage's bullet offer for a stock and a balance, with the gun's
// defaults: limit 999, 30 per purchase, 10 coins each.
struct StockAndBalance {
    const char* what;
    int stock, coins, amount, price;
    bool paid;
};
void PrintTo(const StockAndBalance& row, std::ostream* os) { *os << row.what; }

class GarageBulletOffer : public ::testing::TestWithParam<StockAndBalance> {};

// The amount is the smallest of a full purchase, the room below the limit and what the coins pay
// for: at stock 990 with 50 coins, room is 9 and coins cover 5, so 5 are offered for 50. When the
// coins do not cover one bullet, the stock decides: with bullets left, one is offered at a price
// that cannot be paid; with none left, a full purchase costs nothing.
TEST_P(GarageBulletOffer, FollowsTheStockAndTheBalance) {
    const StockAndBalance& c = GetParam();
    const GunParameter g;
    EXPECT_TRUE(g.CanBuyBulletsInGarage(c.stock));
    const BulletOffer offer = g.GarageBulletOffer(c.stock, c.coins);
    EXPECT_EQ(offer, (BulletOffer{c.amount, c.price}));
    EXPECT_EQ(GunParameter::CanPay(offer, c.coins), c.paid);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, GarageBulletOffer,
    ::testing::Values(
        StockAndBalance{"a full purchase", 0, 1000, 30, 300, true},
        StockAndBalance{"short of coins: what the balance pays for", 0, 35, 3, 30, true},
        StockAndBalance{"one bullet offered that cannot be paid", 7, 5, 1, 10, false},
        StockAndBalance{"no coins at all, bullets left", 7, 0, 1, 10, false},
        StockAndBalance{"empty and no coins: a purchase for nothing", 0, 0, 30, 0, true},
        StockAndBalance{"empty and short of one bullet: a purchase for nothing", 0, 9, 30, 0, true},
        StockAndBalance{"empty with coins for one bullet: it is sold", 0, 10, 1, 10, true},
        StockAndBalance{"only the room left below the limit", 995, 1000, 4, 40, true},
        StockAndBalance{"room for 9 but coins for 5", 990, 50, 5, 50, true},
        StockAndBalance{"exactly enough", 0, 300, 30, 300, true}),
    rg::test::NameByWhat());

TEST(GunBulletPurchase, NoGarageOfferAtOrPastTheLimit) {
    const GunParameter g;
    EXPECT_FALSE(g.CanBuyBulletsInGarage(999));
    EXPECT_FALSE(g.CanBuyBulletsInGarage(1200));
}

// With a price of 0, the number of bullets the coins cover cannot be found by division; the offer
// is the full 30 at no cost.
TEST(GunBulletPurchase, FreeBulletsDoNotDivideByZero) {
    GunParameter g;
    g.bulletPrice = 0;
    EXPECT_EQ(g.GarageBulletOffer(0, 0), (BulletOffer{30, 0}));
}

// The battle's refill offer: the gun's bullets per purchase at its price
// plus twenty percent, truncated.
struct BattleRefill {
    int price, add, expected;
};
void PrintTo(const BattleRefill& row, std::ostream* os) { *os << row.add << " at " << row.price; }

class BattleBulletOffer : public ::testing::TestWithParam<BattleRefill> {};

// The surcharge is applied to the whole purchase and truncated once: 25 bullets at 7 cost 175 *
// 1.2 = 210, whereas truncating per bullet would give 8 * 25 = 200. A single bullet at 3 stays at
// 3, from 3.6.
TEST_P(BattleBulletOffer, CarriesATwentyPercentSurchargeTruncated) {
    const BattleRefill& c = GetParam();
    GunParameter g;
    g.bulletPrice = c.price;
    g.bulletAdd = c.add;
    EXPECT_EQ(g.BattleBulletOffer(), (BulletOffer{c.add, c.expected}));
}

INSTANTIATE_TEST_SUITE_P(Offers, BattleBulletOffer,
                         ::testing::Values(BattleRefill{10, 30, 360}, BattleRefill{7, 1, 8},
                                           BattleRefill{3, 1, 3}, BattleRefill{7, 25, 210}),
                         [](const ::testing::TestParamInfo<BattleRefill>& info) {
                             // Builds names such as 30At10. gtest needs parameter names to be
                             // unique and free of spaces, so a new row must differ in amount or
                             // price.
                             return std::to_string(info.param.add) + "At" +
                                    std::to_string(info.param.price);
                         });

TEST(GunParameterAuthoring, TemplateFieldsReadIntoTheComponent) {
    // A local registry keeps this test independent of what others have registered globally.
    TypeRegistry registry;
    RegisterGameCoreTypes(registry);
    const TypeInfo* type = registry.Find("GunParameter");
    ASSERT_NE(type, nullptr);
    const auto fields = nlohmann::json::parse(R"({
        "gunID": 3, "gunName": "Thunder", "unlockType": "COINS", "unlockPrice": 5000,
        "huanDan": {"originValue": 2000, "lvValue": -100, "maxLv": 8, "originCoin": 150, "lvCoin": 60},
        "bulletPrice": 12})");
    GunParameter g;
    ReadContext ctx(registry, "Gun/Gun3.json");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* f = type->FindField(it.key());
        ASSERT_NE(f, nullptr) << it.key();
        // The field's reader writes straight into g, so g must be of the type under which the
        // field was found. Fields absent from the JSON are not touched.
        f->read(&g, it.value(), ctx);
    }
    EXPECT_EQ(g.gunID, 3);
    EXPECT_EQ(g.gunName, "Thunder");
    EXPECT_EQ(g.unlockType, GunParameter::UnlockType::COINS);
    EXPECT_EQ(g.unlockPrice, 5000);
    // Using the formulas shows that the nested object was read whole: 2000 - 5 * 100 = 1500 here,
    // and 150 + 60 = 210 for the price at level 2.
    EXPECT_EQ(g.GunHuanDan(6), 1500);
    EXPECT_EQ(g.UpHuanDanCoin(2), 210);
    EXPECT_EQ(g.bulletPrice, 12);
    EXPECT_EQ(g.bulletLimit, 999) << "defaults stay where the template is silent";
}

}  // namespace
}  // namespace rg::game
