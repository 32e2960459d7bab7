// The pause panel, the out-of-ammunition prompt and the battle's back key.
#include "game/screens/BattleBackKey.h"
#include "tests/game/screens/ScreensFixture.h"

namespace rg::game::test {
namespace {

using PauseTest = ScreensTest;

// For messages without a payload; those with one, such as M_UI_GAME_OVER with its bool, call
// PostEvent directly.
void Post(const char* name) { OrbEvents::Instance().PostEvent(name); }

TEST_F(PauseTest, PauseFreezesTheBattleAndContinueResumesIt) {
    StartBattle(2);
    Post(GameConfig::M_SHOW_PAUSE);
    EXPECT_TRUE(Shown(&pause->gameObject()));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(hud->isEnbaleAiming);
    // Played returns what has sounded since its last call, so this drops earlier effects and the
    // check at the end sees the button's click alone.
    Played();
    pause->OnClickContinue();
    EXPECT_FALSE(Shown(&pause->gameObject()));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(hud->isEnbaleAiming);
    EXPECT_EQ(Played(), std::vector<std::string>{GameConfig::EffectBtn});
}

TEST_F(PauseTest, TheGarageButtonResumesAndLeavesWithoutPayingTheLevelsCoins) {
    GameData::Instance().UserCoin(100);
    // The 57 coins are the battle's own reward, kept apart from the 100 the player holds. Paying
    // them out would give 157 below.
    StartBattle(2, 57);
    Post(GameConfig::M_SHOW_PAUSE);
    Played();
    pause->OnClickMain();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "resumed before the garage loads";
    EXPECT_EQ(Played(), std::vector<std::string>{GameConfig::EffectBtn});
    // The scene change shows up only after a frame, which is why the time scale is checked before
    // it.
    Frame();
    EXPECT_EQ(loads, (std::vector<std::string>{"battle", "main"})) << "straight to the garage";
    EXPECT_EQ(GameData::Instance().UserCoin(), 100);
    // The stored value is checked as well as the one in memory.
    EXPECT_EQ(Prefs::GetInt("PlayerCoins", 0), 100);
}

// --- out of ammunition -------------------------------------------------------------

class NoBulletTest : public ScreensTest {
  protected:
    // The order matters: StartBattle builds the scene that creates gunParameter, and the gun's
    // numbers must be in place before the message that opens the prompt. Recording begins after
    // the battle has started, so posts holds only what the prompt causes, and the last call drops
    // the sounds made so far.
    void Open(int bulletAdd, int bulletPrice, int coinsHeld) {
        GameData::Instance().UserCoin(coinsHeld);
        StartBattle(2);
        gunParameter->bulletAdd = bulletAdd;
        gunParameter->bulletPrice = bulletPrice;
        Record({GameConfig::M_UPDATE_DANJIA_NUMBER, GameConfig::M_SHOW_SHOP,
                GameConfig::M_UI_GAME_OVER, GameConfig::M_UI_SHOW_GAME_OVER});
        Post(GameConfig::M_SHOW_NOBULLETTIP);
        Played();
    }
};

// The price is written out as a literal for each case and not computed, so the test doesn't repeat
// the formula it checks.
struct OfferCase {
    int bulletAdd, bulletPrice, price;
};

class NoBulletOfferTest : public NoBulletTest, public ::testing::WithParamInterface<OfferCase> {};

// Checks the static formula first and then that the prompt shows the same figure. For 7 bullets at
// 3, 21 x 1.2 is 25.2 and the price is 25. The player holds no coins, so the offer has to appear
// even when it can't be paid.
TEST_P(NoBulletOfferTest, TheOfferIsTheGunsRefillWithATwentyPercentSurcharge) {
    const OfferCase& c = GetParam();
    EXPECT_EQ(TipNoBulletUI::ConsumeCoin(c.bulletAdd, c.bulletPrice), c.price);
    Open(c.bulletAdd, c.bulletPrice, 0);
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_EQ(tip->consumeCoin, c.price);
    EXPECT_EQ(tip->bulletNum, c.bulletAdd);
    EXPECT_EQ(Str(tip->coinNum.get()), std::to_string(c.price));
    EXPECT_EQ(Str(tip->tipBuy->localText.get()),
              "Buy " + std::to_string(c.bulletAdd) + " bullets?");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(&coins->gameObject())) << "the coin counter shows with the offer";
}

// 5 x 1.2 is 6 with the float factor; a double factor truncates to 5.
INSTANTIATE_TEST_SUITE_P(Refill, NoBulletOfferTest,
                         ::testing::Values(OfferCase{30, 10, 360}, OfferCase{7, 3, 25},
                                           OfferCase{1, 1, 1}, OfferCase{5, 1, 6},
                                           OfferCase{50, 7, 420}, OfferCase{45, 9, 486}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) {
                             // Gives names such as 30At10. Test names must be unique within the
                             // suite, so two cases can't share the same pair of numbers.
                             return std::to_string(info.param.bulletAdd) + "At" +
                                    std::to_string(info.param.bulletPrice);
                         });

TEST_F(NoBulletTest, ASecondMessageWhileShowingKeepsThePrice) {
    Open(30, 10, 0);
    // At this price a fresh calculation would give 30 x 99 x 1.2 = 3564, so a price still at 360
    // shows that the second message did not work it out again.
    gunParameter->bulletPrice = 99;
    Post(GameConfig::M_SHOW_NOBULLETTIP);
    EXPECT_EQ(tip->consumeCoin, 360);
    EXPECT_EQ(Str(tip->coinNum.get()), "360");
}

TEST_F(NoBulletTest, BuyingWithExactlyThePriceLoadsTheGunAndResumes) {
    Open(30, 10, 360);
    // Emptied first, so that the 30 found below can only come from the purchase.
    GameData::Instance().SavaGunBullet(GameData::Instance().GunID(), 0);
    tip->OnClickBuy();
    EXPECT_EQ(GameData::Instance().UserCoin(), 0);
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(Prefs::GetInt("PlayerCoins", -1), 0);
    EXPECT_EQ(GameData::Instance().GetGunBullet(GameData::Instance().GunID()), 30);
    ASSERT_EQ(PostNames(), std::vector<std::string>{GameConfig::M_UPDATE_DANJIA_NUMBER});
    // The payload is the 12 that BuildBattle puts in danjiaNum, not the 30 bullets bought. The
    // ASSERT above guards the index.
    EXPECT_EQ(std::any_cast<int>(posts[0].payload), 12) << "the gun's magazine size";
    EXPECT_FALSE(tip->IsShowing());
    EXPECT_FALSE(Shown(&tip->gameObject()));
    EXPECT_FALSE(Shown(&coins->gameObject()));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Played(), std::vector<std::string>{GameConfig::EffectBtn});
}

TEST_F(NoBulletTest, BuyingShortOpensTheShopAndKeepsThePromptAndThePause) {
    // One coin short of the price of 360, the closest case that must be refused.
    Open(30, 10, 359);
    tip->OnClickBuy();
    EXPECT_EQ(PostNames(), std::vector<std::string>{GameConfig::M_SHOW_SHOP});
    EXPECT_EQ(GameData::Instance().UserCoin(), 359);
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Played(), std::vector<std::string>{GameConfig::EffectBtn});
    // Coins earned in the shop meanwhile: the next press buys.
    GameData::Instance().AddCoins(1, true);
    // 359 + 1 is exactly 360, so the prompt that stayed open now takes everything the player has.
    tip->OnClickBuy();
    EXPECT_EQ(GameData::Instance().UserCoin(), 0);
    EXPECT_FALSE(tip->IsShowing());
}

TEST_F(NoBulletTest, CloseLosesTheLevelWithTheGameRunningAndOpensTheEndAtOnce) {
    Open(30, 10, 0);
    tip->OnClickClose();
    // An ASSERT, because the lines below index both entries. The order counts too: the loss is
    // announced before the end panel is asked for.
    ASSERT_EQ(PostNames(), (std::vector<std::string>{GameConfig::M_UI_GAME_OVER,
                                                     GameConfig::M_UI_SHOW_GAME_OVER}));
    EXPECT_FALSE(std::any_cast<bool>(posts[0].payload));
    // Each entry keeps the time scale from the moment of posting, so 1 here means the pause had
    // been lifted before either message went out. Checking Time::timeScale() afterwards could not
    // show that.
    EXPECT_EQ(posts[0].timeScale, 1.0f);
    EXPECT_EQ(posts[1].timeScale, 1.0f);
    EXPECT_FALSE(tip->IsShowing());
    EXPECT_TRUE(over->IsShowing()) << "no delay";
    EXPECT_TRUE(over->failureObj->activeSelf());
    // A lost battle leaves the player on the same level.
    EXPECT_EQ(GameData::Instance().Level(), 2);
    EXPECT_EQ(Played(),
              (std::vector<std::string>{GameConfig::EffectBtn, GameConfig::Effect_Game_Failure}));
}

// --- the back key ------------------------------------------------------------------

TEST_F(PauseTest, BackPausesTheBattleAndClosesTheTopmostPanel) {
    // The 10 coins earned here are what the end screen pays out in the last step.
    StartBattle(2, 10);
    BattleBackKey& back = *engine->CreateObject("BackKey")->AddComponent<BattleBackKey>();
    back.Back();
    EXPECT_TRUE(Shown(&pause->gameObject())) << "a running battle pauses";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    back.Back();
    EXPECT_FALSE(Shown(&pause->gameObject()));
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // The battle is running again at this point, so this back press meets the prompt and not the
    // pause panel.
    Post(GameConfig::M_SHOW_NOBULLETTIP);
    back.Back();
    EXPECT_FALSE(tip->IsShowing()) << "the prompt's close: the level is lost";
    EXPECT_TRUE(over->IsShowing());
    EXPECT_FALSE(Shown(&pause->gameObject()));

    // Read after the loss and before the press, so the difference is the collected reward alone.
    const int before = GameData::Instance().UserCoin();
    back.Back();
    EXPECT_EQ(over->lingQuStage, 1) << "the open end screen collects";
    EXPECT_EQ(GameData::Instance().UserCoin(), before + 10);
}

TEST_F(PauseTest, BackDoesNotPauseWhileTheEndScreenOpensOrTheContinueOfferRuns) {
    StartBattle(2);
    BattleBackKey& back = *engine->CreateObject("BackKey")->AddComponent<BattleBackKey>();
    // Only the panel is switched on; its Cancel object stays inactive as BuildBattle left it, so
    // the back key has nothing to press.
    hud->continueObj->SetActive(true);
    back.Back();
    EXPECT_FALSE(Shown(&pause->gameObject())) << "the offer counts down; no decline button yet";
    // Hidden again, so that the next check depends on the ended battle and not on the offer.
    hud->continueObj->SetActive(false);

    // No frame runs between this message and the back press, so the battle is already won while
    // the end panel has yet to open.
    OrbEvents::Instance().PostEvent(GameConfig::M_UI_GAME_OVER, true);
    back.Back();
    EXPECT_FALSE(Shown(&pause->gameObject()));
    EXPECT_EQ(over->lingQuStage, 0) << "nothing to collect before the panel is open";
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace rg::game::test
