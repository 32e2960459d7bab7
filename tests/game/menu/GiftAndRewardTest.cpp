// Gun 2 given after level 5 and the starter gift that follows it; free
// coins for a video in the garage and in its shop.
#include "game/menu/ShopUI.h"
#include "tests/game/menu/GarageFixture.h"

namespace rg::game::test {
namespace {

using GiftTest = Garage;

// The mark is stored before the garage is built, and the start turns it into the unlocked gun and
// its announcement. Closing the announcement drives the rest: first the message to change the gun,
// then the one that opens the starter gift.
TEST_F(GiftTest, GunTwoMarkedAtLevelFiveIsUnlockedAnnouncedAndLeadsToTheStarterGiftOnce) {
    Prefs::SetBool("TipGetGun2", true);
    // The purse starts at 50, so the 650 at the end proves that 600 were added and not that a
    // total was overwritten.
    GameData::Instance().UserCoin(50);
    BuildAndStart();
    EXPECT_TRUE(GameData::Instance().IsGunUnlock(2));
    EXPECT_FALSE(Prefs::GetBool("TipGetGun2", false));
    ASSERT_TRUE(unlockTip->IsShowing());
    // The pictures count from 0 and the guns from 1, so gun 2 is gunObj[1].
    EXPECT_TRUE(Shown(unlockTip->gunObj[1]));
    EXPECT_FALSE(Shown(unlockTip->gunObj[0]));
    EXPECT_EQ(unlockTip->gunNameText->text, "M-16");
    EXPECT_FALSE(Shown(unlockTip->buttonText1));
    EXPECT_TRUE(Shown(unlockTip->buttonText2)) << "the gift gun's own caption";
    EXPECT_EQ(Events("Unlock_Gun_M16"), 0) << "only guns from 3 on are logged";

    posts.posts.clear();
    unlockTip->OnClickSure();
    EXPECT_FALSE(unlockTip->IsShowing());
    const std::vector<std::string> order = {GameConfig::M_TEACH_CHANGE_GUN,
                                            GameConfig::M_TEACH_GIFT_PACKAGE};
    // Other messages may come in between and are dropped before the comparison. What is left must
    // be exactly these two in this order, so a repeat of either fails as well.
    std::vector<std::string> names = posts.Names();
    names.erase(
        std::remove_if(names.begin(), names.end(),
                       [&](const std::string& n) { return n != order[0] && n != order[1]; }),
        names.end());
    EXPECT_EQ(names, order);
    EXPECT_TRUE(gift->IsShowing());
    EXPECT_TRUE(Prefs::GetBool("TeachingGiftPack", true)) << "cleared only with the gift's coins";
    Glide();
    EXPECT_EQ(canvas->selectGunID, 2);
    EXPECT_EQ(GameData::Instance().GunID(), 2);

    posts.posts.clear();
    gift->OnClickGet();
    EXPECT_EQ(GameData::Instance().UserCoin(), 650);
    EXPECT_FALSE(gift->IsShowing());
    // The default is true, so only a stored false passes here; a missing key would not.
    EXPECT_FALSE(Prefs::GetBool("TeachingGiftPack", true));
    ASSERT_GE(posts.posts.size(), 2u);
    EXPECT_EQ(posts.posts[0].name, GameConfig::M_COINS_TIP_NUMBER) << "coins announced before paid";
    EXPECT_EQ(std::any_cast<int>(posts.posts[0].data), 10);
    EXPECT_EQ(posts.Count(GameConfig::M_UI_UPDATE_COIN), 1);

    // The message that opened the gift is sent again, and with the flag now false the panel has to
    // stay closed.
    OrbEvents::Instance().PostEvent(GameConfig::M_TEACH_GIFT_PACKAGE);
    EXPECT_FALSE(gift->IsShowing()) << "the gift opens once ever";
}

TEST_F(GiftTest, WithoutTheMarkNothingIsGivenAtStart) {
    BuildAndStart();
    EXPECT_FALSE(GameData::Instance().IsGunUnlock(2));
    EXPECT_FALSE(unlockTip->IsShowing());
}

using FreeCoinsTest = Garage;

TEST_F(FreeCoinsTest, ButtonFollowsTheVideoAndTheRewardPaysTheStandingOffer) {
    BuildAndStart();
    EXPECT_FALSE(Shown(canvas->adsButtonObj)) << "no video loaded yet";
    // Both bounds are allowed. The offer is already drawn and on its label while the button is
    // still hidden.
    EXPECT_GE(canvas->adsCoinsNumber, 888);
    EXPECT_LE(canvas->adsCoinsNumber, 998);
    EXPECT_EQ(TextOf(canvas->adsCoinsText), std::to_string(canvas->adsCoinsNumber));

    LoadVideo();
    EXPECT_TRUE(Shown(canvas->adsButtonObj));
    const int offer = canvas->adsCoinsNumber;
    EXPECT_EQ(TextOf(canvas->adsCoinsText), std::to_string(offer));

    canvas->OnClickAdsReward();
    EXPECT_TRUE(HasEvent("Click_RewardAds_GunUI", "Count", 1));
    EXPECT_EQ(services.ads->video.showCount(), 1);
    posts.posts.clear();
    services.ads->video.GrantReward("coins", 1);
    Frames(1);
    EXPECT_EQ(GameData::Instance().UserCoin(), offer);
    ASSERT_FALSE(posts.posts.empty());
    EXPECT_EQ(posts.posts[0].name, GameConfig::M_COINS_TIP_NUMBER);
    services.ads->video.Close();
    Frames(1);
    EXPECT_FALSE(Shown(canvas->adsButtonObj)) << "hidden until the next video has loaded";
    EXPECT_EQ(canvas->adsCoinsNumber, offer) << "drawn anew only when a video loads";
}

// The service may report one video's reward twice, or again long after; the
// callback stays set for such reports. One video pays once, in the garage
// and in the shop.
TEST_F(FreeCoinsTest, ARewardReportedTwiceOrAgainLaterPaysOneVideoOnce) {
    // The rows take the canvas as an argument because each round builds a new garage; a canvas
    // captured here would be gone by then.
    struct Case {
        const char* name;
        void (*watch)(GunCanvas&);
        int (*offer)(GunCanvas&);
    };
    const Case cases[] = {
        {"the garage's button", [](GunCanvas& c) { c.OnClickAdsReward(); },
         [](GunCanvas& c) { return c.adsCoinsNumber; }},
        {"the shop's button",
         [](GunCanvas& c) {
             c.OnClickShop();
             c.shopUI->OnClickFreeCoins();
         },
         [](GunCanvas& c) { return c.shopUI->adsCoinsNum; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from a fresh garage. The calls still pair with the test framework's
        // own: the first TearDown answers its SetUp, and its final TearDown answers the last SetUp
        // here.
        TearDown();
        SetUp();
        BuildAndStart();
        LoadVideo();
        c.watch(*canvas);
        Frames(20);  // the shop starts its video after 0.2 s
        ASSERT_EQ(services.ads->video.showCount(), 1);
        // Read after the press, as the shop's offer belongs to the panel that the press opens, but
        // before the reward, so the expected sum is fixed first.
        const int offer = c.offer(*canvas);
        services.ads->video.GrantReward("coins", 1);
        services.ads->video.GrantReward("coins", 1);
        services.ads->video.Close();
        Frames(1);
        EXPECT_EQ(GameData::Instance().UserCoin(), offer);
        Frames(120);
        services.ads->video.GrantReward("coins", 1);  // a stray report later on
        Frames(1);
        EXPECT_EQ(GameData::Instance().UserCoin(), offer);
        // The stored purse and the stored earnings are compared too, so a reward counted twice in
        // only one of them is still found.
        EXPECT_EQ(Prefs::GetInt("PlayerCoins", 0), offer);
        EXPECT_EQ(Prefs::GetInt("PlayerEarnCoins", 0), offer);
    }
}

TEST_F(FreeCoinsTest, ClickWithoutAVideoShowsNothingAndPaysNothing) {
    BuildAndStart();
    canvas->OnClickAdsReward();
    // The report arrives although no video was shown, so there is no watched offer it could pay.
    services.ads->video.GrantReward("coins", 1);
    Frames(1);
    EXPECT_EQ(services.ads->video.showCount(), 0);
    EXPECT_EQ(GameData::Instance().UserCoin(), 0);
}

}  // namespace
}  // namespace rg::game::test
