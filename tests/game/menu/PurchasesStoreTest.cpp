// What the garage sells and gives, on a disk that is full when the player
// taps: nothing is paid and nothing is given, in memory and on disk, the
// coin counter shows the stored balance, the player reads that nothing was
// saved (not a success), and the same tap goes through whole once the disk
// has room again.
#include <map>
#include <string>

#include "game/battle/player/CoinsCon.h"
#include "game/menu/ShopUI.h"
#include "game/menu/TeachingGiftUI.h"
#include "tests/game/menu/RewardsFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

class PurchaseOnAFullDiskTest;

struct Tap {
    const char* what;
    void (*tap)(PurchaseOnAFullDiskTest&);  // as the player makes it
    const char* changes;                    // a key the tap changes once the disk has room
};

class PurchaseOnAFullDiskTest : public RewardsOnDisk, public ::testing::WithParamInterface<Tap> {
  public:
    GunCanvas& Canvas() { return *canvas; }
    TeachingGiftUI& StarterGift() { return *gift; }
    // A video tap watches its video to the reward.
    void WatchAVideo(void (*start)(GunCanvas&)) {
        LoadVideo();
        start(*canvas);
        Frames(20);  // the shop starts its video after 0.2 s
        services.ads->video.GrantReward("coins", 1);
        services.ads->video.Close();
        Frames(1);
    }

  protected:
    // The keys any of the taps may change (0: not stored).
    std::map<std::string, int> OnDiskNow() const {
        auto store = PrefsStore::Open(File());
        std::map<std::string, int> values;
        for (const char* key : {"PlayerCoins", "PlayerEarnCoins", "PlayerConsumeCoins",
                                "Gun_Damge_1", "Gun_Bullet_1", "Gun_3", "TeachingGiftPack"})
            values[key] = store->GetInt(key, 0);
        return values;
    }
};

TEST_P(PurchaseOnAFullDiskTest, PaysAndGivesNothingSaysSoAndGoesThroughOnceTheDiskHasRoom) {
    const Tap& t = GetParam();
    ASSERT_TRUE(GameData::Instance().AddCoins(5000, false));
    ASSERT_TRUE(Prefs::SetBool(TeachingGiftUI::kTeachingGiftPack, true));
    StartRewards();
    if (t.changes == std::string("Gun_3")) canvas->ClickItemGun(3);
    if (t.changes == std::string("TeachingGiftPack")) gift->Show();
    Frames(1);
    const std::map<std::string, int> before = OnDiskNow();
    ASSERT_EQ(TextOf(canvas->coinsText), std::to_string(before.at("PlayerCoins")));
    told.clear();

    rg::test::FailingVfs::writesLeft = 0;
    t.tap(*this);
    Frames(2);
    EXPECT_EQ(OnDiskNow(), before) << "nothing paid, nothing given";
    EXPECT_EQ(GameData::Instance().UserCoin(), before.at("PlayerCoins"));
    EXPECT_EQ(TextOf(canvas->coinsText), std::to_string(before.at("PlayerCoins")))
        << "the counter shows what is stored";
    for (CoinsCon* counter : {canvas->tipCoins.get(), canvas->shopUI->tipCoins.get()}) {
        if (counter) {
            EXPECT_EQ(counter->tipCoinNum, 0) << "no icons wait to fly for unpaid coins";
        }
    }
    ASSERT_EQ(told.size(), 1u) << "the player is told, once";
    EXPECT_NE(told[0].find("nothing changed"), std::string::npos) << told[0];

    rg::test::FailingVfs::writesLeft = -1;
    t.tap(*this);
    Frames(120);  // any coin fly-in lands
    const std::map<std::string, int> after = OnDiskNow();
    EXPECT_NE(after.at(t.changes), before.at(t.changes)) << "the tap goes through";
    EXPECT_EQ(after.at("PlayerCoins"),
              after.at("PlayerEarnCoins") - after.at("PlayerConsumeCoins"));
    EXPECT_EQ(GameData::Instance().UserCoin(), after.at("PlayerCoins"));
    EXPECT_EQ(TextOf(canvas->coinsText), std::to_string(after.at("PlayerCoins")));
}

INSTANTIATE_TEST_SUITE_P(
    Taps, PurchaseOnAFullDiskTest,
    ::testing::Values(
        Tap{"an upgrade", [](PurchaseOnAFullDiskTest& t) { t.Canvas().OnClickUpDamage(); },
            "Gun_Damge_1"},
        Tap{"a bullet refill", [](PurchaseOnAFullDiskTest& t) { t.Canvas().OnClickAddZiDan(); },
            "Gun_Bullet_1"},
        Tap{"a gun bought with coins",
            [](PurchaseOnAFullDiskTest& t) { t.Canvas().OnClickStartGame(); }, "Gun_3"},
        Tap{"the garage's free coins",
            [](PurchaseOnAFullDiskTest& t) {
                t.WatchAVideo([](GunCanvas& c) { c.OnClickAdsReward(); });
            },
            "PlayerEarnCoins"},
        Tap{"the shop's free coins",
            [](PurchaseOnAFullDiskTest& t) {
                t.WatchAVideo([](GunCanvas& c) {
                    c.OnClickShop();
                    c.shopUI->OnClickFreeCoins();
                });
            },
            "PlayerEarnCoins"},
        Tap{"the starter gift", [](PurchaseOnAFullDiskTest& t) { t.StarterGift().OnClickGet(); },
            "TeachingGiftPack"}),
    rg::test::NameByWhat());

}  // namespace
}  // namespace rg::game::test
