// The level end screen: what a win or a loss records, when the panel opens,
// collecting (plain and through the video) with the coin fly-in, and the
// buttons that leave or call the services.
#include "game/battle/player/RoleOperation.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

using GameOverTest = ScreensTest;

// Ends the battle with the event that the screens listen for. The handlers run inside the call, so
// a test can check the recorded outcome on its next line.
void End(bool won) { OrbEvents::Instance().PostEvent(GameConfig::M_UI_GAME_OVER, won); }

// One battle's end and what it must leave behind. The text in what becomes the test's name,
// levelAfter is the stored level, and delay is in seconds of game time.
struct OutcomeCase {
    const char* what;
    int level;
    bool won;
    bool gun2Unlocked;
    int levelAfter;
    float delay;
    // Expected only for a win of level 5 with gun 2 still locked.
    bool tipGetGun2;
};

class GameOverOutcomeTest : public ScreensTest,
                            public ::testing::WithParamInterface<OutcomeCase> {};

// Checks in two stages: everything recorded or filled in by the event itself, with the panel still
// closed, and then the moment at which the panel opens.
TEST_P(GameOverOutcomeTest, TheLevelsEndRecordsTheOutcomeAndOpensAfterItsDelay) {
    const OutcomeCase& c = GetParam();
    SignIn();
    if (c.gun2Unlocked) GameData::Instance().UnlockGun(2);
    StartBattle(c.level, 57, 140);
    // Played hands out the sounds heard so far and empties its list, so the check after End sees
    // the end's sound alone.
    Played();
    End(c.won);

    EXPECT_EQ(GameData::Instance().Level(), c.levelAfter);
    EXPECT_EQ(Prefs::GetInt("PlayerLevel", 0), c.levelAfter) << "the level is stored at once";
    EXPECT_EQ(Prefs::GetBool("TipGetGun2", false), c.tipGetGun2);
    // Shown also looks at the parents, which are still hidden, while activeSelf below reads the
    // object's own flag. That is how the right half can be checked before the panel opens.
    EXPECT_EQ(Shown(over->failureObj.get()), false) << "inside the hidden panel";
    EXPECT_EQ(over->winObj->activeSelf(), c.won);
    EXPECT_EQ(over->failureObj->activeSelf(), !c.won);
    EXPECT_TRUE(HasEvent(c.won ? "Level_Complete" : "Level_Failure", "Level", c.level));
    EXPECT_EQ(Played(), std::vector<std::string>{c.won ? GameConfig::Effect_Game_Win
                                                       : GameConfig::Effect_Game_Failure});
    // The leaderboard of levels won hears the level before it advanced.
    const auto& reports = services.games->reports;
    // Other reports may be in the list, so it is searched for the level board with exactly this
    // level. After a loss no such entry may exist.
    const bool reported =
        std::any_of(reports.begin(), reports.end(), [&](const TestGamesService::ScoreReport& r) {
            return r.board == GameData::Rank_Level() && r.score == c.level;
        });
    EXPECT_EQ(reported, c.won);
    // The figures, with the level the battle was played at.
    EXPECT_EQ(Str(over->levelText->localText.get()), "LEVEL " + std::to_string(c.level));
    EXPECT_EQ(Str(over->levelFailText->localText.get()),
              "LEVEL " + std::to_string(c.level) + " FAILED");
    EXPECT_EQ(Str(over->bulletText.get()), "140");
    EXPECT_EQ(Str(over->coinsText.get()), "57");
    EXPECT_EQ(Str(over->coinsLevelText.get()), "57");
    EXPECT_EQ(Str(over->vedioText.get()), "57x3");
    // 57 coins times 3.
    EXPECT_EQ(over->vedioReward, 171);

    // Closed until the delay has run out (in game time), then open with
    // the HUD's coin counter.
    EXPECT_NEAR(SecondsUntilShown(5), c.delay, 1.5f * kDt);
    EXPECT_TRUE(Shown(&coins->gameObject()));
}

// Levels 3 and 6 wait 2.0 seconds and levels 1, 4 and 5 wait 0.8, with a win and a loss on both
// sides, so the delay follows the level and not the outcome. The two wins of level 5 differ only
// in whether gun 2 is unlocked, which decides the tip.
INSTANTIATE_TEST_SUITE_P(
    Levels, GameOverOutcomeTest,
    ::testing::Values(OutcomeCase{"level 3 won", 3, true, false, 4, 2.0f, false},
                      OutcomeCase{"level 4 won", 4, true, false, 5, 0.8f, false},
                      OutcomeCase{"level 5 won", 5, true, false, 6, 0.8f, true},
                      OutcomeCase{"level 5 won, gun 2 unlocked", 5, true, true, 6, 0.8f, false},
                      OutcomeCase{"level 6 lost", 6, false, false, 6, 2.0f, false},
                      OutcomeCase{"level 1 lost", 1, false, false, 1, 0.8f, false}),
    rg::test::NameByWhat());

class GameOverBulletsTest : public ScreensTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameOverBulletsTest, TheBulletsUsedAreStoredWithTheOutcomeNotWhenTheBattleIsLeft) {
    const bool won = GetParam();
    // The stored bullets have to be there before the aiming component is created, because it takes
    // its count from them.
    ASSERT_TRUE(GameData::Instance().SavaGunBullet(1, 80));
    StartBattle(3, 57, 30);
    auto* aiming = engine->CreateObject("Aiming")->AddComponent<RoleOperation>();
    Frame();
    OrbEvents::Instance().PostEvent(GameConfig::M_UPDATE_DANJIA_NUMBER, 12);
    // The event gives the size of the clip, and the 80 bullets are split between clip and reserve.
    // Their sum is what gets stored, so the sum is checked.
    ASSERT_EQ(aiming->curBullets + aiming->totalBullets, 80);
    aiming->totalBullets -= 30;  // fired in the battle
    End(won);
    // 80 less the 30 fired. The battle scene is still loaded at this point, so the value cannot
    // come from leaving it.
    EXPECT_EQ(Prefs::GetInt("Gun_Bullet_1", -1), 50)
        << "stored at the level's end, with its outcome";
    EXPECT_EQ(Prefs::GetInt("PlayerLevel", 0), won ? 4 : 3);
    // The loss of level 3 is stored with the same event as the bullets; a win leaves the counter
    // at 0.
    EXPECT_EQ(Prefs::GetInt("Level3Failure", 0), won ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Outcome, GameOverBulletsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Won" : "Lost");
                         });

TEST_F(GameOverTest, TheDelayIsGameTimeAndShowAtOnceSkipsIt) {
    StartBattle(4);
    End(false);
    Time::SetTimeScale(0);
    // Far longer than the 0.8 seconds that level 4 waits, but none of it is game time.
    Seconds(3);
    EXPECT_FALSE(over->IsShowing()) << "a paused game does not run the delay";
    Time::SetTimeScale(1);
    OrbEvents::Instance().PostEvent(GameConfig::M_UI_SHOW_GAME_OVER);
    EXPECT_TRUE(over->IsShowing()) << "opens at once";
    // Closed by hand, so that a delayed opening still pending would show up as a second one.
    over->gameObject().SetActive(false);
    // Runs past the 0.8 seconds in game time, when the first opening would have been due.
    Seconds(1.5f);
    EXPECT_FALSE(over->IsShowing()) << "the delayed opening was cancelled";
}

TEST_F(GameOverTest, OnlyTheFirstEndOfABattleCounts) {
    StartBattle(7);
    End(false);
    End(true);  // a win reported after the loss
    // A counted win would have moved the level on to 8.
    EXPECT_EQ(GameData::Instance().Level(), 7);
    EXPECT_EQ(over->failureObj->activeSelf(), true);
    EXPECT_EQ(over->winObj->activeSelf(), false);
    EXPECT_EQ(GameData::Instance().failureLevelNumber, 1);
    Seconds(1);
    EXPECT_TRUE(over->IsShowing());
}

// Each battle is a fresh load of the battle scene, as replay does.
TEST_F(GameOverTest, FailureStreaksCountLossesOfOneLevelInARow) {
    struct Step {
        int level;
        bool won;
        int streak;       // failureLevelNumber afterwards
        bool tipFailure;  // the streak tip instead of the ordinary one
    };
    // The streak tip begins with the third loss in a row. The loss of level 8 starts again at 1
    // and so does the return to level 7, because one level is remembered at a time. The win leaves
    // the streak at 1, and the loss after it makes 2.
    const Step steps[] = {
        {7, false, 1, false},
        {7, false, 2, false},
        {7, false, 3, true},
        {7, false, 4, true},
        // A win in between does not end a streak; a loss of another level does.
        {8, false, 1, false},
        {7, false, 1, false},
        {7, true, 1, false},
        {7, false, 2, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(testing::Message() << "battle " << i + 1 << ": level " << s.level);
        StartBattle(s.level);
        // Checked before the end, so a battle that follows a streak of three or more must have
        // gone back to the ordinary tip.
        EXPECT_TRUE(over->tipNormal->activeSelf()) << "armed with the ordinary tip";
        EXPECT_FALSE(over->tipFailure->activeSelf());
        End(s.won);
        EXPECT_EQ(GameData::Instance().failureLevelNumber, s.streak);
        if (!s.won) {
            // The remembered level is what the next loss is compared with to continue the streak
            // or start a new one.
            EXPECT_EQ(GameData::Instance().failureLevel, s.level);
            EXPECT_EQ(over->tipFailure->activeSelf(), s.tipFailure);
            EXPECT_EQ(over->tipNormal->activeSelf(), !s.tipFailure);
        }
    }
}

TEST_F(GameOverTest, EveryLossOfLevelThreeIsCountedInTheStore) {
    for (int i = 1; i <= 3; ++i) {
        StartBattle(3);
        End(false);
        EXPECT_EQ(Prefs::GetInt("Level3Failure", 0), i);
    }
    // None of these may move the counter: the first has the right level but is a win, the other
    // two are losses of other levels.
    for (const auto& [level, won] :
         {std::pair{3, true}, std::pair{4, false}, std::pair{2, false}}) {
        StartBattle(level);
        End(won);
    }
    EXPECT_EQ(GameData::Instance().Level3FailureNumber(), 3)
        << "a win of 3 and losses elsewhere do not count";
}

// --- collecting ------------------------------------------------------------------

class CollectTest : public ScreensTest {
  protected:
    // A battle at level 4 ended with `earned` coins and the panel open; the
    // player holds 100 coins.
    void OpenWith(int earned) {
        // Sets the balance without earning it, so PlayerEarnCoins stays 0 and later equals the
        // balance less 100.
        GameData::Instance().UserCoin(100);
        StartBattle(4, earned);
        // Recording starts before the end, so a coin event posted while the panel opens would be
        // counted too.
        Record({GameConfig::M_COINS_TIP_NUMBER, GameConfig::M_UI_UPDATE_COIN,
                GameConfig::M_COINS_TIP_FLY_FINISH});
        End(true);
        // Level 4 opens after 0.8 seconds, so one second is enough.
        Seconds(1);
        ASSERT_TRUE(over->IsShowing());
        // The battle's own load and the sounds up to here are dropped, so loads and Played hold
        // what the test's clicks cause.
        loads.clear();
        Played();
    }
    // Runs frames until the garage has loaded (at most `limit` seconds).
    bool RunToGarage(float limit = 10) {
        // The limit turns a garage that never loads into a failed test instead of an endless loop.
        for (float s = 0; s < limit; s += kDt) {
            // The last load decides, so a click that leads to another scene returns false. The
            // check comes before the frame, so a garage already loaded costs no time.
            if (!loads.empty()) return loads.back() == "main";
            Frame();
        }
        return false;
    }
    // The number carried by the first announcement, or -1 when there was none, which cannot be
    // mistaken for a real count.
    int IconsAnnounced() const {
        for (const Posted& p : posts)
            if (p.name == GameConfig::M_COINS_TIP_NUMBER) return std::any_cast<int>(p.payload);
        return -1;
    }
};

struct EarnedCase {
    const char* what;
    int earned;
    int icons;
};

class CollectEarnedTest : public CollectTest, public ::testing::WithParamInterface<EarnedCase> {};

// Follows a collect from the click to the garage: the coins are paid and stored within the click,
// and the icons are only a show that the scene change waits for.
TEST_P(CollectEarnedTest, CollectFliesAtMostTwentyIconsPaysAndThenLoadsTheGarage) {
    const EarnedCase& c = GetParam();
    OpenWith(c.earned);
    over->OnClickLingQuCoin();
    EXPECT_EQ(GameData::Instance().UserCoin(), 100 + c.earned) << "paid (and stored) at once";
    EXPECT_EQ(Prefs::GetInt("PlayerCoins", 0), 100 + c.earned);
    EXPECT_EQ(IconsAnnounced(), c.icons);
    EXPECT_EQ(PostNames(), (std::vector<std::string>{GameConfig::M_COINS_TIP_NUMBER,
                                                     GameConfig::M_UI_UPDATE_COIN}))
        << "the icons are announced before the coins arrive";
    // The HUD has made as many icons as were announced, within the same click.
    EXPECT_EQ(int(coins->listTipCoins.size()), c.icons);
    EXPECT_TRUE(Played().empty()) << "collect plays no click sound";

    // The fly-in runs in real time: a paused game does not hold it up.
    Time::SetTimeScale(0);
    ASSERT_TRUE(RunToGarage());
    // Had the garage been loaded before the icons arrived, this count would still be 0.
    EXPECT_EQ(Count(GameConfig::M_COINS_TIP_FLY_FINISH), 1) << "the garage waits for the last icon";
    EXPECT_EQ(loads, std::vector<std::string>{"main"})
        << "straight to the garage, no clearing scene";
    EXPECT_EQ(ActiveScene(), "main");
    // The arriving icons add nothing to the balance, which was already full at the click.
    EXPECT_EQ(GameData::Instance().UserCoin(), 100 + c.earned);
}

// Above, at and below the limit of twenty icons. Below it there is one icon for each coin.
INSTANTIATE_TEST_SUITE_P(Coins, CollectEarnedTest,
                         ::testing::Values(EarnedCase{"57 earned", 57, 20},
                                           EarnedCase{"20 earned", 20, 20},
                                           EarnedCase{"7 earned", 7, 7}),
                         rg::test::NameByWhat());

TEST_F(CollectTest, NothingEarnedLoadsTheGarageAtOnceWithoutIcons) {
    OpenWith(0);
    over->OnClickLingQuCoin();
    Frame();
    EXPECT_EQ(loads, std::vector<std::string>{"main"});
    EXPECT_TRUE(posts.empty()) << "no icons, no coin update";
    EXPECT_EQ(GameData::Instance().UserCoin(), 100);
}

// The first press settles how the level is paid. With no video loaded, the video button would
// otherwise fall back to the plain coins, so a balance of 157 and not 214 shows that its press was
// ignored as well.
TEST_F(CollectTest, ASecondPressDoesNothing) {
    OpenWith(57);
    over->OnClickLingQuCoin();
    over->OnClickLingQuCoin();
    over->OnClickVedio();
    EXPECT_EQ(GameData::Instance().UserCoin(), 157);
    EXPECT_EQ(Count(GameConfig::M_COINS_TIP_NUMBER), 1);
    EXPECT_EQ(services.ads->video.showCount(), 0);
    ASSERT_TRUE(RunToGarage());
    EXPECT_EQ(GameData::Instance().UserCoin(), 157);
}

TEST_F(CollectTest, TheVideoButtonShowsOnlyWhenAVideoIsReadyAsThePanelOpens) {
    OpenWith(57);
    EXPECT_FALSE(over->vedioObj->activeSelf());
    services.ads->video.CompleteLoad();
    Seconds(0.5f);
    EXPECT_FALSE(over->vedioObj->activeSelf()) << "not refreshed while the panel is up";

    // Starts over with a fresh fixture inside the test. The two calls belong together, because the
    // framework tears down once more at the end.
    TearDown();
    SetUp();
    // Has to come before the panel opens, since that is when the button is decided.
    LoadVideo();
    OpenWith(57);
    EXPECT_TRUE(Shown(over->vedioObj.get()));
}

TEST_F(CollectTest, AWatchedVideoPaysThreeTimesTheCoins) {
    LoadVideo();
    OpenWith(57);
    over->OnClickVedio();
    EXPECT_TRUE(HasEvent("Click_RewardAds_GameOver", "Count", 1));
    EXPECT_EQ(Played(), std::vector<std::string>{GameConfig::EffectBtn});
    EXPECT_FALSE(over->vedioObj->activeSelf());
    EXPECT_EQ(services.ads->video.showCount(), 1);
    // While the video is up the stage is 2, and the collect press that follows is refused.
    EXPECT_EQ(over->lingQuStage, 2);
    over->OnClickLingQuCoin();
    EXPECT_EQ(GameData::Instance().UserCoin(), 100) << "nothing is paid before the reward";

    services.ads->video.GrantReward("coins", 1);
    Frame();
    EXPECT_TRUE(over->isFinishRewardVedio);
    // 100 held plus 3 times 57.
    EXPECT_EQ(GameData::Instance().UserCoin(), 271);
    EXPECT_EQ(IconsAnnounced(), 20);
    // An unrewarded close pays the plain coins after half a second; here that would make 328.
    services.ads->video.Close();
    ASSERT_TRUE(RunToGarage());
    EXPECT_EQ(GameData::Instance().UserCoin(), 271)
        << "the close after the reward pays nothing more";
}

TEST_F(CollectTest, AVideoClosedWithoutRewardPaysThePlainCoinsHalfASecondLater) {
    LoadVideo();
    OpenWith(57);
    over->OnClickVedio();
    services.ads->video.Close();
    Frame();
    Seconds(0.4f);
    EXPECT_EQ(GameData::Instance().UserCoin(), 100) << "the reward may still come";
    // 0.6 seconds after the close, past the half second that a late reward is given.
    Seconds(0.2f);
    EXPECT_EQ(GameData::Instance().UserCoin(), 157);
    EXPECT_EQ(IconsAnnounced(), 20);
    // A reward reported after the plain coins were paid pays no more.
    services.ads->video.GrantReward("coins", 1);
    Frame();
    ASSERT_TRUE(RunToGarage());
    // A late reward that still paid would bring 157 + 171 = 328.
    EXPECT_EQ(GameData::Instance().UserCoin(), 157);
}

TEST_F(CollectTest, ARewardWithinHalfASecondOfTheClosePaysOnce) {
    LoadVideo();
    OpenWith(57);
    over->OnClickVedio();
    services.ads->video.Close();
    Seconds(0.2f);
    services.ads->video.GrantReward("coins", 1);
    // Runs past the half second, so plain coins still waiting to be paid would show up in the
    // balance or as a second announcement.
    Seconds(1);
    EXPECT_EQ(GameData::Instance().UserCoin(), 271);
    EXPECT_EQ(Count(GameConfig::M_COINS_TIP_NUMBER), 1);
}

// The video's reward may be reported late, or twice, once the screen has
// gone: it pays the video's coins once when the player left by a button
// before any were paid, and nothing when the screen paid the plain coins
// (an unrewarded close) before it went.
TEST_F(CollectTest, ALateOrRepeatedRewardAfterTheScreenWentPaysAtMostOnce) {
    struct Case {
        const char* name;
        bool leaveByNext;
        int coinsAfter;
    };
    const Case cases[] = {
        {"the plain coins paid after the close, then the garage", false, 157},
        {"left by next right after the close", true, 271},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own store, services and screen, as the balance and the video's state
        // would carry over.
        TearDown();
        SetUp();
        LoadVideo();
        OpenWith(57);
        over->OnClickVedio();
        services.ads->video.Close();
        Frame();
        if (c.leaveByNext) {
            // Pressed one frame after the close, well within the half second, so the plain coins
            // have not been paid yet.
            over->OnClickNext();
            Seconds(0.5f);
            ASSERT_EQ(loads, std::vector<std::string>{"battle"});
            EXPECT_EQ(GameData::Instance().UserCoin(), 100) << "next pays nothing";
        } else {
            ASSERT_TRUE(RunToGarage());
            EXPECT_EQ(GameData::Instance().UserCoin(), 157);
        }
        Frame();
        services.ads->video.GrantReward("coins", 1);
        services.ads->video.GrantReward("coins", 1);
        Frame();
        EXPECT_EQ(GameData::Instance().UserCoin(), c.coinsAfter);
        EXPECT_EQ(Prefs::GetInt("PlayerCoins", 0), c.coinsAfter);
        // The earned total has to match what was paid, 57 or 171, and a reward counted twice would
        // show here too.
        EXPECT_EQ(Prefs::GetInt("PlayerEarnCoins", 0), c.coinsAfter - 100);
    }
}

TEST_F(CollectTest, AVideoGoneByTheClickPaysThePlainCoins) {
    LoadVideo();
    OpenWith(57);
    services.ads->video.Show();  // shown elsewhere meanwhile: none is ready
    // Makes sure the click really meets an unavailable video, or the test would prove nothing.
    ASSERT_FALSE(OrbAdmob::Instance()->IsVedioLoaded());
    over->OnClickVedio();
    // Paid within the click: no video was opened, so there is no close and no half second to wait
    // for.
    EXPECT_EQ(GameData::Instance().UserCoin(), 157);
    EXPECT_EQ(services.ads->video.showCount(), 1) << "no second show";
    ASSERT_TRUE(RunToGarage());
}

// A game stopped on the level end screen (an app swiped away, a closed tab,
// a reload of the page) pays the level's coins at its next start, once; coins
// already collected, or given up by leaving through a button, are not paid.
TEST_F(CollectTest, CoinsNotCollectedWhenTheGameStopsArePaidAtTheNextStartOnce) {
    // How far the player got before the game stopped. Coins stay owed until they are paid or the
    // player leaves by a button, so the first two cases are paid at the restart and the others are
    // not.
    enum class Before { Nothing, VideoShowing, Collected, VideoRewarded, LeftForTheGarage };
    struct Case {
        const char* name;
        Before before;
        int coinsAfterRestart;
        bool told;
    };
    // told says whether the restart must show a notice, which goes with coins being paid then. The
    // rewarded video already paid 171, so its 271 must not grow by another 57.
    const Case cases[] = {
        {"the panel open, nothing pressed", Before::Nothing, 157, true},
        {"the video showing, no reward yet", Before::VideoShowing, 157, true},
        {"collected", Before::Collected, 157, false},
        {"the video's reward paid", Before::VideoRewarded, 271, false},
        {"left for the garage", Before::LeftForTheGarage, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::vector<std::string> told;
        // Set after SetUp, on the fresh fixture. The callback holds a reference to this round's
        // list, so it is taken out again at the end of the round, before the list is gone.
        GameData::SetNoticeShower([&told](const std::string& text) { told.push_back(text); });
        LoadVideo();
        OpenWith(57);
        switch (c.before) {
            case Before::Nothing:
                break;
            case Before::VideoShowing:
                over->OnClickVedio();
                break;
            case Before::Collected:
                over->OnClickLingQuCoin();
                break;
            case Before::VideoRewarded:
                over->OnClickVedio();
                services.ads->video.GrantReward("coins", 1);
                Frame();
                break;
            case Before::LeftForTheGarage:
                over->OnClickHome();
                Seconds(0.5f);
                break;
        }
        // Drops the data in memory; the next Instance() reads the store again, and that is where
        // owed coins are paid.
        GameData::ResetForTests();  // the game stops here and starts again
        EXPECT_EQ(GameData::Instance().UserCoin(), c.coinsAfterRestart);
        EXPECT_EQ(Prefs::GetInt("PlayerCoins", 0), c.coinsAfterRestart);
        EXPECT_EQ(Prefs::GetInt("PlayerEarnCoins", 0), c.coinsAfterRestart - 100)
            << "the earned total moves with the balance";
        // Has to stop the test on a wrong count, because told[0] is read next.
        ASSERT_EQ(told.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_NE(told[0].find("57"), std::string::npos) << told[0];
        }
        // A second restart finds nothing owed, which shows that the first one cleared the debt in
        // the store.
        GameData::ResetForTests();
        EXPECT_EQ(GameData::Instance().UserCoin(), c.coinsAfterRestart) << "paid only once";
        GameData::SetNoticeShower(nullptr);
    }
}

// --- the buttons that leave or call out -----------------------------------------

struct LeaveCase {
    const char* what;
    void (*click)(GameOverUI&);  // not a member pointer (see the GunCanvas test)
    std::vector<std::string> loads;
    const char* scene;
};

class GameOverLeaveTest : public ScreensTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(GameOverLeaveTest, NextAndReplayReloadTheBattleAndHomeGoesThroughTheClearingScene) {
    const LeaveCase& c = GetParam();
    GameData::Instance().UserCoin(100);
    StartBattle(4, 57);
    End(true);
    Seconds(1);
    // Drops the battle's own load, so the list holds what the button causes.
    loads.clear();
    Played();
    c.click(*over);
    EXPECT_EQ(Played(), std::vector<std::string>{GameConfig::EffectBtn});
    Seconds(0.5f);
    EXPECT_EQ(loads, c.loads);
    EXPECT_EQ(ActiveScene(), c.scene);
    // The 57 coins are given up, though the level they came from still counts as won.
    EXPECT_EQ(GameData::Instance().UserCoin(), 100) << "the level's coins are not paid";
    EXPECT_EQ(GameData::Instance().Level(), 5) << "the win's next level stays";
}

// Home passes through the clearing scene, unlike a collect, which loads the garage directly.
INSTANTIATE_TEST_SUITE_P(
    Buttons, GameOverLeaveTest,
    ::testing::Values(
        LeaveCase{"next", [](GameOverUI& ui) { ui.OnClickNext(); }, {"battle"}, "battle"},
        LeaveCase{"replay", [](GameOverUI& ui) { ui.OnClickReplay(); }, {"battle"}, "battle"},
        LeaveCase{"home", [](GameOverUI& ui) { ui.OnClickHome(); }, {"clear", "main"}, "main"}),
    rg::test::NameByWhat());

TEST_F(GameOverTest, LeaderboardShareAndRateReachTheServices) {
    // Without this the leaderboard button would show the sign-in tip instead, as the next test
    // checks.
    SignIn();
    StartBattle(2);
    End(false);
    Seconds(1);
    Played();
    loads.clear();

    over->OnClickRank();
    EXPECT_EQ(services.games->calls.back(), "ShowLeaderboardUI");
    over->OnClickShare();
    // The share leaves through the platform bridge, so its text type is searched for among the
    // recorded calls, wherever it stands in them.
    const auto& calls = services.bridge->calls;
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& l) {
        return l.find("setType(\"text/plain\")") != std::string::npos;
    })) << "a text share without a picture";
    over->OnClickEvalution();
    EXPECT_EQ(services.urls->opened.size(), 1u);
    // One click sound for each of the three buttons, in contrast to collect, which plays none.
    EXPECT_EQ(Played(), (std::vector<std::string>{GameConfig::EffectBtn, GameConfig::EffectBtn,
                                                  GameConfig::EffectBtn}));
    EXPECT_TRUE(loads.empty()) << "none of them leaves the battle";
}

TEST_F(GameOverTest, TheLeaderboardButtonTellsAPlayerNotSignedInToSignIn) {
    StartBattle(2);
    End(false);
    Seconds(1);
    over->OnClickRank();
    const auto& calls = services.games->calls;
    // Counted over all calls, since the service may have been called for other reasons before.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowLeaderboardUI"), 0);
    const auto& bridge = services.bridge->calls;
    EXPECT_TRUE(std::any_of(bridge.begin(), bridge.end(), [](const std::string& l) {
        return l.find(OrbGameCenter::kLoginTip) != std::string::npos;
    })) << "the sign-in tip is shown as a toast";
}

}  // namespace
}  // namespace rg::game::test
