// The garage's panels and purchases: parameter panels at and below their
// maximum, upgrades paid and refused, the bullet refill in its edge cases,
// the three faces of the large button and what pressing it does.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "game/core/scenes/ClearSceneData.h"
#include "tests/game/menu/GarageFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

using GunCanvasTest = Garage;

// With nothing stored, the garage has to fall back on gun 1, level 1 for each parameter and an
// empty purse. The numbers checked here are the base for the other tests: damage 10 with a step of
// 5, reload 2000ms with a step of -100ms.
TEST_F(GunCanvasTest, FreshPlayerSeesGunOneAtLevelOneWithFormattedPanels) {
    BuildAndStart();
    EXPECT_EQ(canvas->selectGunID, 1);
    EXPECT_EQ(canvas->dic_gunParas.size(), 3u);
    EXPECT_EQ(TextOf(canvas->gunName), "AK-47");
    EXPECT_EQ(TextOf(canvas->damageUI.LvText), "LV.1/5");
    EXPECT_EQ(TextOf(canvas->damageUI.ValueText), "10");
    EXPECT_EQ(TextOf(canvas->damageUI.LvValueText), "+5");
    EXPECT_EQ(TextOf(canvas->damageUI.coinText), "100");
    // The two times are shown in milliseconds, the step with its sign.
    EXPECT_EQ(TextOf(canvas->huandanUI.ValueText), "2000ms");
    EXPECT_EQ(TextOf(canvas->huandanUI.LvValueText), "-100ms");
    EXPECT_EQ(TextOf(canvas->shejiUI.ValueText), "300ms");
    EXPECT_EQ(TextOf(canvas->shejiUI.LvValueText), "-20ms");
    EXPECT_EQ(TextOf(canvas->danjiaUI.LvValueText), "+5");
    EXPECT_EQ(TextOf(canvas->bulletNumber), "100/999");
    EXPECT_EQ(TextOf(canvas->levelText), "LEVEL 1");
    EXPECT_EQ(canvas->levelInput->text, "1");
    EXPECT_EQ(TextOf(canvas->coinsText), "0");
    // Counted from the start on: opening the garage selects a gun once, not once for each panel it
    // fills.
    EXPECT_EQ(posts.Count(GameConfig::M_SECLECT_GUN), 1);
    // The models sit on the strip by id, and gun 1 is centred.
    EXPECT_FLOAT_EQ(guns[2]->transform().localPosition().x, 3000);
    EXPECT_FLOAT_EQ(StripX(), 0);
    EXPECT_FALSE(Shown(canvas->developerPanel)) << "only developer runs show it";
}

// One row per parameter: how to store its level, its controls and flag.
struct ParamCase {
    const char* what;
    // Writes and reads go through GameData by gun and level, so a test can set a level before the
    // garage is built and check the stored one after a press.
    std::function<void(int gun, int lv)> store;
    std::function<int(int gun)> stored;
    // Pointers to members, since the canvas does not exist yet when the rows are made; a test
    // joins them to its own canvas with ->*.
    ParameterUI GunCanvas::*panel;
    ParamButtonUI GunCanvas::*button;
    // The flag that is true while the selected gun has this parameter at its maximum.
    bool GameData::*flag;
    // A plain function rather than a member pointer: GCC 12's -fsanitize=vptr
    // miscompiles calls through member-function pointers.
    void (*click)(GunCanvas&);
    // Name of the event logged for a paid upgrade; a refused one must not log it.
    const char* analytics;
    // Message that tells the tutorial about a paid upgrade.
    const char* teach;
    int firstPrice;   // price at level 1
    int secondPrice;  // price at level 2
    // The panel's text after one upgrade, with its unit. For damage it is 10 + 5 = 15, for reload
    // 2000 - 100 = 1900ms.
    const char* valueAtTwo;
};

// The rows differ in prices, units and the direction of the step: damage and magazine grow with
// the level, while the two times shrink. In each row the second price is one and a half times the
// first, as with 100 and 150.
std::vector<ParamCase> ParamCases() {
    return {
        {"damage", [](int g, int l) { GameData::Instance().SavaGunDmageLv(g, l); },
         [](int g) { return GameData::Instance().GetGunDmageLv(g); }, &GunCanvas::damageUI,
         &GunCanvas::damageBtn, &GameData::isCurGunPowerMax,
         [](GunCanvas& g) { g.OnClickUpDamage(); }, "Click_Gun_Damage",
         GameConfig::M_TEACH_UPGRADE_POWER, 100, 150, "15"},
        {"reload", [](int g, int l) { GameData::Instance().SavaGunHuanDanLv(g, l); },
         [](int g) { return GameData::Instance().GetGunHuanDanLv(g); }, &GunCanvas::huandanUI,
         &GunCanvas::huandanBtn, &GameData::isCurGunReloadMax,
         [](GunCanvas& g) { g.OnClickUpHuanDan(); }, "Click_Gun_Reload",
         GameConfig::M_TEACH_UPGRADE_RELOAD, 80, 120, "1900ms"},
        {"magazine", [](int g, int l) { GameData::Instance().SavaGunDanJiaLv(g, l); },
         [](int g) { return GameData::Instance().GetGunDanJiaLv(g); }, &GunCanvas::danjiaUI,
         &GunCanvas::danjiaBtn, &GameData::isCurGunBulletMax,
         [](GunCanvas& g) { g.OnClickUpDanJia(); }, "Click_Gun_Bullet",
         GameConfig::M_TEACH_UPGRADE_BULLET, 60, 90, "35"},
        {"interval", [](int g, int l) { GameData::Instance().SavaGunSheJiLv(g, l); },
         [](int g) { return GameData::Instance().GetGunSheJiLv(g); }, &GunCanvas::shejiUI,
         &GunCanvas::shejiBtn, &GameData::isCurGunSpeedMax,
         [](GunCanvas& g) { g.OnClickUpSheJi(); }, "Click_Gun_Speed",
         GameConfig::M_TEACH_UPGRADE_SPEED, 90, 135, "280ms"},
    };
}

class GunCanvasParamTest : public Garage, public ::testing::WithParamInterface<ParamCase> {};

INSTANTIATE_TEST_SUITE_P(Parameters, GunCanvasParamTest, ::testing::ValuesIn(ParamCases()),
                         rg::test::NameByWhat());

TEST_P(GunCanvasParamTest, ParameterAtItsMaximumShowsMaxAndCannotBeUpgraded) {
    const ParamCase& c = GetParam();
    // Stored before the garage is built, so the maximum is already there when the panels are first
    // filled.
    c.store(1, 5);
    GameData::Instance().UserCoin(100000);  // would pay any step
    BuildAndStart();
    const ParameterUI& panel = canvas->*c.panel;
    const ParamButtonUI& btn = canvas->*c.button;
    EXPECT_EQ(TextOf(panel.LvText), "LV.5/5");
    // The purse could pay, so the button can only be off because of the level.
    EXPECT_FALSE(btn.btn->interactable);
    EXPECT_TRUE(Shown(btn.maxObj));
    EXPECT_FALSE(Shown(btn.infoObj));
    EXPECT_FALSE(Shown(btn.dot)) << "no next step to pay for";
    EXPECT_TRUE(GameData::Instance().*c.flag);
    // The other three stay upgradable.
    int upgradable = 0;
    for (ParamButtonUI GunCanvas::*b : {&GunCanvas::damageBtn, &GunCanvas::huandanBtn,
                                        &GunCanvas::danjiaBtn, &GunCanvas::shejiBtn})
        upgradable += (canvas->*b).btn->interactable;
    EXPECT_EQ(upgradable, 3);
}

// The gun the garage opens on, and what it leaves in the store: showing the
// player's own gun writes nothing (a fresh store stays empty of it); a stored
// gun the garage lacks gives way to the first one, which is then stored.
struct OpeningGunCase {
    std::string what;
    std::optional<int> stored;  // PlayerGunID before the garage opens
    int shown;
    // Empty means that the key must still be missing afterwards, which is not the same as a stored
    // 0.
    std::optional<int> storedAfter;
};

class GunCanvasOpeningTest : public Garage, public ::testing::WithParamInterface<OpeningGunCase> {};

TEST_P(GunCanvasOpeningTest, ShowsTheStoredGunAndStoresOnlyAGunItHadToPick) {
    const OpeningGunCase& c = GetParam();
    // Stored before the game reads its progress: gun 3 bought, maybe a gun.
    PrefsBatch stored = PrefsBatch().SetInt("Gun_3", 1);
    // Without a value the key is left out entirely; storing a 0 here would not be a fresh store.
    if (c.stored) stored.SetInt("PlayerGunID", *c.stored);
    ASSERT_TRUE(Prefs::Commit(stored));
    BuildAndStart();
    EXPECT_EQ(canvas->selectGunID, c.shown);
    // Both checks are needed: the value alone reads 0 for a missing key as well as for a stored 0.
    EXPECT_EQ(Prefs::HasKey("PlayerGunID"), c.storedAfter.has_value());
    EXPECT_EQ(Prefs::GetInt("PlayerGunID", 0), c.storedAfter.value_or(0));
    EXPECT_EQ(posts.Count(GameConfig::M_SECLECT_GUN), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, GunCanvasOpeningTest,
                         ::testing::Values(OpeningGunCase{"fresh store", std::nullopt, 1,
                                                          std::nullopt},
                                           OpeningGunCase{"own bought gun", 3, 3, 3},
                                           OpeningGunCase{"gun the garage lacks", 999, 1, 1}),
                         rg::test::NameByWhat{});

// A level past the end is neither cut back nor treated as upgradable. The value goes on by the
// same step: level 7 is six steps above level 1, so 10 + 6 * 5 = 40.
TEST_F(GunCanvasTest, StoredLevelAboveTheMaximumIsShownUnchangedAndOffersNoUpgrade) {
    GameData::Instance().SavaGunDmageLv(1, 7);
    BuildAndStart();
    EXPECT_EQ(TextOf(canvas->damageUI.LvText), "LV.7/5");
    EXPECT_EQ(TextOf(canvas->damageUI.ValueText), "40");
    EXPECT_FALSE(canvas->damageBtn.btn->interactable);
    // The maximum counts as reached at 7 of 5 too, so the test for it cannot be a plain comparison
    // for equality.
    EXPECT_TRUE(GameData::Instance().IsCurGunPowerMax());
}

// One press has to change purse, store, panel, log and tutorial together. For damage, 1000 coins
// become 900, level 2 is stored, and the panel shows LV.2/5, the value 15 and the next price of
// 150.
TEST_P(GunCanvasParamTest, UpgradePaysTheStepStoresTheNextLevelAndTellsTheTutorial) {
    const ParamCase& c = GetParam();
    GameData::Instance().UserCoin(1000);
    BuildAndStart();
    // Emptied so that the counts below belong to the press and not to the start of the garage.
    posts.posts.clear();
    c.click(*canvas);
    EXPECT_EQ(GameData::Instance().UserCoin(), 1000 - c.firstPrice);
    EXPECT_EQ(c.stored(1), 2);
    const ParameterUI& panel = canvas->*c.panel;
    EXPECT_EQ(TextOf(panel.LvText), "LV.2/5");
    EXPECT_EQ(TextOf(panel.ValueText), c.valueAtTwo);
    EXPECT_EQ(TextOf(panel.coinText), std::to_string(c.secondPrice));
    EXPECT_TRUE(HasEvent(c.analytics, "Count", 1));
    EXPECT_EQ(posts.Count(c.teach), 1);
    EXPECT_EQ(posts.Count(GameConfig::M_SHOW_SHOP), 0);
    EXPECT_EQ(TextOf(canvas->coinsText), std::to_string(1000 - c.firstPrice))
        << "coin message refreshes";
}

TEST_P(GunCanvasParamTest, UpgradeWithTooFewCoinsOpensTheShopAndChangesNothing) {
    const ParamCase& c = GetParam();
    // One coin short of the price, such as 99 for damage, so a comparison that is off by one is
    // caught. The test above covers a purse that can pay.
    GameData::Instance().UserCoin(c.firstPrice - 1);
    BuildAndStart();
    posts.posts.clear();
    c.click(*canvas);
    EXPECT_EQ(GameData::Instance().UserCoin(), c.firstPrice - 1);
    // A gun without a stored level reads as level 1, so this also holds when nothing was written.
    EXPECT_EQ(c.stored(1), 1);
    EXPECT_EQ(posts.Count(GameConfig::M_SHOW_SHOP), 1);
    EXPECT_EQ(posts.Count(c.teach), 0);
    EXPECT_EQ(Events(c.analytics), 0);
    // Guards the next line, which would otherwise go through a null pointer and end the whole test
    // program.
    ASSERT_NE(canvas->shopUI, nullptr);
    EXPECT_TRUE(canvas->shopUI->IsShowing());
}

TEST_F(GunCanvasTest, DotsMarkWhatTheCoinsCanPayAtTheStoredLevel) {
    GameData::Instance().UserCoin(
        95);  // pays magazine (60), interval (90), reload (80), not damage (100)
    BuildAndStart();
    EXPECT_FALSE(Shown(canvas->damageBtn.dot));
    EXPECT_TRUE(Shown(canvas->huandanBtn.dot));
    EXPECT_TRUE(Shown(canvas->danjiaBtn.dot));
    EXPECT_TRUE(Shown(canvas->shejiBtn.dot));
    EXPECT_TRUE(Shown(canvas->addBulletBtn.dot));
    // Now 95 + 10 = 105 coins. The dots must follow the purse at once, since no frame runs and no
    // gun is selected between the change and the check.
    GameData::Instance().AddCoins(10, true);  // 105: damage affordable now
    EXPECT_TRUE(Shown(canvas->damageBtn.dot));
    // Now 105 - 100 = 5 coins. A bullet costs 10, so the refill's dot goes out along with those of
    // the upgrades.
    GameData::Instance().CosumeCons(100, true);  // 5: below one bullet's price
    EXPECT_FALSE(Shown(canvas->addBulletBtn.dot));
    EXPECT_FALSE(Shown(canvas->danjiaBtn.dot));
}

// One state of stock and purse, with the offer that the refill button makes for it.
struct RefillCase {
    const char* what;
    int stock;
    int coins;
    // Bullets offered. It is at least 1 even when the coins do not reach, so that the button still
    // names a price.
    int amount;
    int price;
    // Whether the press succeeds. It is also true for the free magazine, whose price is 0.
    bool paid;
};

class GunCanvasRefillTest : public Garage, public ::testing::WithParamInterface<RefillCase> {};

// The offer is bounded by the room left and by the coins, at 10 a bullet. With 995 in stock there
// is room for 4, at 40 coins; 25 coins pay for 2, at 20, and the other 5 stay in the purse. The
// press must then deliver what the labels promised.
TEST_P(GunCanvasRefillTest, RefillOffersAndBuysWithinTheLimitAndThePurse) {
    const RefillCase& c = GetParam();
    GameData::Instance().SavaGunBullet(1, c.stock);
    GameData::Instance().UserCoin(c.coins);
    BuildAndStart();
    EXPECT_EQ(TextOf(canvas->bulletAddNumber), std::to_string(c.amount));
    EXPECT_EQ(TextOf(canvas->bulletAddPrice), std::to_string(c.price));
    // The button stays on even when the offer cannot be paid, because pressing it is then the way
    // into the shop.
    EXPECT_TRUE(canvas->addBulletBtn.btn->interactable);
    EXPECT_EQ(Shown(canvas->addBulletBtn.dot), c.paid) << "the dot says whether it can be paid";
    posts.posts.clear();
    canvas->OnClickAddZiDan();
    // A refused press changes neither stock nor purse. With 20 bullets and 5 coins both stay as
    // they are, although 1 bullet was offered.
    EXPECT_EQ(GameData::Instance().GetGunBullet(1), c.paid ? c.stock + c.amount : c.stock);
    EXPECT_EQ(GameData::Instance().UserCoin(), c.paid ? c.coins - c.price : c.coins);
    EXPECT_EQ(posts.Count(GameConfig::M_SHOW_SHOP), c.paid ? 0 : 1);
    // Logged only when bullets were handed out; unlike the tutorial message, a refused press does
    // not count.
    EXPECT_EQ(Events("Click_Gun_AddBullet"), c.paid ? 1 : 0);
    EXPECT_EQ(posts.Count(GameConfig::M_TEACH_BUYBULLET), 1) << "told in every case";
    if (c.paid) {
        EXPECT_EQ(TextOf(canvas->bulletNumber), fmt::format("{}/999", c.stock + c.amount));
    }
}

INSTANTIATE_TEST_SUITE_P(
    StockAndCoins, GunCanvasRefillTest,
    ::testing::Values(RefillCase{"only room for four", 995, 1000, 4, 40, true},
                      RefillCase{"what the coins pay", 0, 25, 2, 20, true},
                      RefillCase{"what the coins pay, three", 0, 35, 3, 30, true},
                      RefillCase{"less than one bullet: the shop opens", 20, 5, 1, 10, false},
                      // Neither bullets nor coins for one: a magazine (30 at
                      // the first level) for nothing, so a battle can start.
                      RefillCase{"empty and too poor for one bullet: a free magazine", 0, 5, 30, 0,
                                 true},
                      RefillCase{"empty with no coins at all: a free magazine", 0, 0, 30, 0, true},
                      RefillCase{"a full step", 100, 300, 30, 300, true}),
    rg::test::NameByWhat());

// At the limit of 999 the button is really switched off, unlike the case of too few coins, even
// though 1000 coins could pay.
TEST_F(GunCanvasTest, FullStockShowsMaxAndDisablesTheRefill) {
    GameData::Instance().SavaGunBullet(1, 999);
    GameData::Instance().UserCoin(1000);
    BuildAndStart();
    EXPECT_FALSE(canvas->addBulletBtn.btn->interactable);
    EXPECT_TRUE(Shown(canvas->addBulletBtn.maxObj));
    EXPECT_FALSE(Shown(canvas->addBulletBtn.infoObj));
    EXPECT_FALSE(Shown(canvas->addBulletBtn.dot)) << "nothing to buy";
    EXPECT_TRUE(GameData::Instance().IsCurGunMaxBullets());
}

TEST_F(GunCanvasTest, LargeButtonShowsStartBuyOrUnlockLevelByTheGunsState) {
    // 600 coins cover the price of gun 3, which is 500, so its dot can be checked further down.
    GameData::Instance().UserCoin(600);
    BuildAndStart();
    // Gun 1: unlocked, the start face.
    EXPECT_TRUE(Shown(canvas->playBtnObj));
    EXPECT_TRUE(Shown(canvas->playBtn_GO));
    EXPECT_FALSE(Shown(canvas->playBtn_price));
    EXPECT_FALSE(Shown(canvas->unlockTipObj));
    // Gun 2: comes with a level, no large button.
    canvas->ClickItemGun(2);
    EXPECT_FALSE(Shown(canvas->playBtnObj));
    EXPECT_TRUE(Shown(canvas->unlockTipObj));
    EXPECT_EQ(TextOf(canvas->unlockTipText), "UNLOCKS AT LEVEL 5");
    EXPECT_FALSE(canvas->damageBtn.btn->interactable) << "a locked gun is not upgraded";
    EXPECT_FALSE(Shown(canvas->damageBtn.dot));
    // Gun 3: bought with coins, the buy face with the price.
    canvas->ClickItemGun(3);
    EXPECT_TRUE(Shown(canvas->playBtnObj));
    EXPECT_FALSE(Shown(canvas->playBtn_GO));
    EXPECT_TRUE(Shown(canvas->playBtn_price));
    EXPECT_EQ(TextOf(canvas->playBtn_priceText), "500");
    // The dot on the buy face means the same as on the upgrades: the coins reach, here 600 for
    // 500.
    EXPECT_TRUE(Shown(canvas->playBtndot));
    // A locked gun is never stored as the player's gun.
    EXPECT_EQ(GameData::Instance().GunID(), 1);
    EXPECT_EQ(Prefs::GetInt("PlayerGunID", 1), 1);
}

TEST_F(GunCanvasTest, BuyFaceWithTooFewCoinsOpensTheShopAndUnlocksNothing) {
    // One coin below the price of 500.
    GameData::Instance().UserCoin(499);
    BuildAndStart();
    canvas->ClickItemGun(3);
    EXPECT_FALSE(Shown(canvas->playBtndot));
    posts.posts.clear();
    // The large button has one handler for its faces; with a locked gun selected it tries to buy
    // and does not start the battle.
    canvas->OnClickStartGame();
    EXPECT_FALSE(GameData::Instance().IsGunUnlock(3));
    EXPECT_EQ(GameData::Instance().UserCoin(), 499);
    EXPECT_EQ(posts.Count(GameConfig::M_SHOW_SHOP), 1);
    EXPECT_FALSE(unlockTip->IsShowing());
    EXPECT_EQ(GameData::Instance().GunID(), 1);
}

// The same press as above with enough coins: 700 - 500 = 200 are left, and the new gun becomes the
// stored one without a further selection.
TEST_F(GunCanvasTest, BuyFacePaysUnlocksStoresTheGunAndAnnouncesIt) {
    GameData::Instance().UserCoin(700);
    BuildAndStart();
    canvas->ClickItemGun(3);
    canvas->OnClickStartGame();
    EXPECT_TRUE(GameData::Instance().IsGunUnlock(3));
    EXPECT_EQ(GameData::Instance().UserCoin(), 200);
    EXPECT_EQ(GameData::Instance().GunID(), 3);
    EXPECT_TRUE(unlockTip->IsShowing());
    EXPECT_EQ(unlockTip->tipGunID, 3);
    // Gun 3 has index 2, as the pictures count from 0.
    EXPECT_TRUE(Shown(unlockTip->gunObj[2]));
    EXPECT_FALSE(Shown(unlockTip->gunObj[0]));
    // A bought gun uses the first caption; the second one belongs to the gun given as a gift.
    EXPECT_TRUE(Shown(unlockTip->buttonText1));
    EXPECT_FALSE(Shown(unlockTip->buttonText2));
    EXPECT_TRUE(HasEvent("Unlock_Gun_MP5", "Count", 1));
    // The face changes from price to start in the same press, so a second press would not buy
    // again.
    EXPECT_TRUE(Shown(canvas->playBtn_GO));
    EXPECT_FALSE(Shown(canvas->playBtn_price));
    EXPECT_TRUE(canvas->damageBtn.btn->interactable) << "an owned gun can be upgraded";
}

class StartGameTest : public Garage {
  protected:
    void SetUp() override {
        Garage::SetUp();
        engine->scenes().Register(GameConfig::S_Clear, "clear", [this](Scene&) {
            ++clearLoads;
            return true;
        });
        // This value is static and outlives a test. Reset to -1, it cannot pass with what an
        // earlier test left behind.
        ClearSceneData::nextScene = -1;
    }
    int clearLoads = 0;
};

TEST_F(StartGameTest, WithoutBulletsShowsTheNoticeTellsTheTutorialAndStays) {
    // A stored 0 is an empty gun; a gun with nothing stored starts with 100 bullets.
    GameData::Instance().SavaGunBullet(1, 0);
    BuildAndStart();
    canvas->OnClickStartGame();
    // Gives a scene change the time to happen, so that the count of 0 below means something; the
    // test with bullets sees the load after one frame.
    Frames(2);
    EXPECT_TRUE(Shown(canvas->noBulletTip));
    // The tutorial is told about the press itself, even though no battle starts.
    EXPECT_EQ(posts.Count(GameConfig::M_TEACH_PLAY), 1);
    EXPECT_EQ(clearLoads, 0);
    // Closing the notice points at the refill button until a refill.
    canvas->OnClickHideNoBulletTip();
    EXPECT_FALSE(Shown(canvas->noBulletTip));
    EXPECT_TRUE(Shown(canvas->noBulletTipFinger));
    GameData::Instance().UserCoin(100);
    canvas->OnClickAddZiDan();
    EXPECT_FALSE(Shown(canvas->noBulletTipFinger));
    // 100 coins at 10 each buy 10 bullets. With coins in the purse this is a paid refill, not the
    // free magazine of 30 that an empty purse gets.
    EXPECT_EQ(GameData::Instance().GetGunBullet(1), 10);
}

TEST_F(StartGameTest, WithBulletsGoesToTheBattleThroughTheClearingScene) {
    BuildAndStart();
    canvas->OnClickStartGame();
    EXPECT_EQ(posts.Count(GameConfig::M_TEACH_PLAY), 1);
    Frames(1);
    // The load is counted only after a frame has run, so a scene change asked for in the press is
    // not yet done when the press returns.
    EXPECT_EQ(clearLoads, 1);
    EXPECT_EQ(ClearSceneData::nextScene, GameConfig::S_GAME);
}

// A lent gun passes over two rules that hold for the player's own: it starts the battle with no
// bullets in stock, and its parameters show the maximum whatever levels are stored.
TEST_F(StartGameTest, TrialGunStartsTheBattleWhateverItsStockAndShowsAtMaximum) {
    GameData::Instance().SavaGunBullet(3, 0);
    // With this purse a hidden dot or a button that is off cannot be explained by missing coins.
    GameData::Instance().UserCoin(100000);  // would pay any step of its stored levels
    BuildAndStart();
    // The gun is lent by message, with its id as the data, just as a garage already open would
    // receive it.
    OrbEvents::Instance().PostEvent(GameConfig::M_TURNTABLE_USEGUN, 3);
    Glide();
    EXPECT_EQ(canvas->selectGunID, 3);
    // The lent gun is kept apart from the player's own, which is still gun 1 further down.
    EXPECT_EQ(GameData::Instance().ExperienceGunID(), 3);
    EXPECT_TRUE(canvas->fullLevelTip->gameObject().activeSelf());
    EXPECT_EQ(TextOf(canvas->damageUI.LvText), "LV.5/5");
    EXPECT_EQ(TextOf(canvas->damageUI.ValueText), "30");
    EXPECT_TRUE(Shown(canvas->playBtn_GO));
    for (ParamButtonUI GunCanvas::*b : {&GunCanvas::damageBtn, &GunCanvas::huandanBtn,
                                        &GunCanvas::danjiaBtn, &GunCanvas::shejiBtn}) {
        EXPECT_FALSE((canvas->*b).btn->interactable);
        EXPECT_TRUE(Shown((canvas->*b).maxObj));
        EXPECT_FALSE(Shown((canvas->*b).dot)) << "a maximum offers no upgrade to pay for";
    }
    EXPECT_EQ(GameData::Instance().GunID(), 1) << "the lent gun is not stored";
    canvas->OnClickStartGame();
    // Checked before the next frame, because the canvas does not outlive the scene change.
    EXPECT_FALSE(Shown(canvas->noBulletTip));
    Frames(1);  // the garage goes with the scene
    EXPECT_EQ(clearLoads, 1);
}

}  // namespace
}  // namespace rg::game::test
