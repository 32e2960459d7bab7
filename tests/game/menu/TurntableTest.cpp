// The prize wheel: which sector wins, the free, coin and video spins, the
// spin's phases, and the won gun lent to the next battle.
#include "tests/game/menu/RewardsFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

// Fixture for the tests that drive the wheel by its buttons. The helper returns one frame after
// the video closes, without checking that a spin began, so callers assert isInTurn themselves.
class TurntableTest : public Rewards {
  protected:
    // A video spin on a wheel whose day's free spin is taken, started by
    // the video's reward.
    void StartAVideoSpin() {
        // The day is stored before the screen starts, because the wheel offers its video button
        // once the day's free spin is taken.
        Prefs::SetInt("TurntableDayNumber", Today());
        StartRewards();
        LoadVideo();
        gifts->OnClickTurnTable();
        wheel->OnClickAdsTurn();
        // The reward has to come before the close: a video closed without one starts no spin.
        services.ads->video.GrantReward("spin", 1);
        services.ads->video.Close();
        Frames(1);
    }
};

// One wheel layout, the angle under the pointer and the gun that must win. The order of the
// sectors is part of the case, since a tie goes to the one listed first.
struct SectorCase {
    const char* what;
    std::vector<std::pair<int, int>> sectors;  // gun, angle
    int a;
    int gun;  // 0: none
};

class TurntableSectorTest : public Rewards, public ::testing::WithParamInterface<SectorCase> {};

TEST_P(TurntableSectorTest, WindowSpansTheSeamAndTheEarlierSectorWinsTies) {
    const SectorCase& c = GetParam();
    StartRewards();
    // The wheel's own sectors are dropped so that the case's list alone decides. An empty list
    // must make SectorAt() return null, which the check below turns into gun 0.
    wheel->angleIDs.clear();
    for (auto [gun, angle] : c.sectors) wheel->angleIDs.push_back({gun, angle, 0, "", nullptr, ""});
    const AngleID* hit = wheel->SectorAt(c.a);
    EXPECT_EQ(hit ? hit->gunID : 0, c.gun);
}

// A sector reaches 36 degrees to either side of its angle, both ends included, measured the short
// way round. For a sector at 350 the angle 26 lies 26 + 360 - 350 = 36 away and wins, while 27
// lies 37 away and misses. Angle 36 is 36 from both 0 and 72, so the list order decides; at 37 the
// first sector is out of reach and the second is 35 away.
INSTANTIATE_TEST_SUITE_P(
    Angles, TurntableSectorTest,
    ::testing::Values(SectorCase{"350 degrees off, across the seam", {{7, 350}}, 0, 7},
                      SectorCase{"36 degrees past it, across the seam", {{7, 350}}, 26, 7},
                      SectorCase{"37 degrees past, across the seam", {{7, 350}}, 27, 0},
                      SectorCase{"36 degrees before, across the seam", {{7, 10}}, 334, 7},
                      SectorCase{"37 degrees before, across the seam", {{7, 10}}, 333, 0},
                      SectorCase{"exactly between two: the earlier one", {{1, 0}, {2, 72}}, 36, 1},
                      SectorCase{
                          "exactly between two listed the other way", {{2, 72}, {1, 0}}, 36, 2},
                      SectorCase{"one past the middle", {{1, 0}, {2, 72}}, 37, 2},
                      SectorCase{"36 degrees past, no seam", {{1, 100}}, 136, 1},
                      SectorCase{"37 degrees past, no seam", {{1, 100}}, 137, 0},
                      SectorCase{"37 degrees before, no seam", {{1, 100}}, 63, 0},
                      SectorCase{"no sectors", {}, 0, 0}),
    rg::test::NameByWhat());

// An euler angle as the transform may hold it, negative or beyond one turn, with the whole degree
// from 0 to 359 that WheelAngle() must give.
struct WheelAngleCase {
    const char* what;
    float z;  // the wheel's euler z
    int a;
};

class TurntableAngleTest : public Rewards, public ::testing::WithParamInterface<WheelAngleCase> {};

TEST_P(TurntableAngleTest, WheelAngleReadsWholeDegreesInOneTurn) {
    const WheelAngleCase& c = GetParam();
    StartRewards();
    SetWheelAngle(c.z);
    EXPECT_EQ(wheel->WheelAngle(), c.a);
}

// The angle is brought into one turn and then rounded down, not to the nearest degree or towards
// zero. So -0.5 becomes 359.5 and reads 359, where plain truncation would give 0, and -370 becomes
// 350 after two added turns.
INSTANTIATE_TEST_SUITE_P(
    Z, TurntableAngleTest,
    ::testing::Values(WheelAngleCase{"0", 0, 0}, WheelAngleCase{"36", 36, 36},
                      WheelAngleCase{"minus 10", -10, 350}, WheelAngleCase{"minus 370", -370, 350},
                      WheelAngleCase{"359.4", 359.4f, 359}, WheelAngleCase{"minus 0.5", -0.5f, 359},
                      WheelAngleCase{"720", 720, 0}, WheelAngleCase{"180", 180, 180}),
    rg::test::NameByWhat());

TEST_F(TurntableTest, OpeningOffersTheFreeSpinOrTheVideoAndPricesByLevel) {
    GameData::Instance().Level(7);
    GameData::Instance().UserCoin(1234);
    StartRewards();
    gifts->OnClickTurnTable();
    EXPECT_EQ(Events("Click_TurnTable"), 1);
    ASSERT_TRUE(wheel->IsShowing());
    EXPECT_TRUE(Shown(wheel->freeButton));
    EXPECT_TRUE(Shown(wheel->coinButton));
    EXPECT_FALSE(Shown(&wheel->adsButton->gameObject())) << "video only after the free spin";
    // The price is 100 coins a level: 700 at level 7 here and 200 at level 2 below.
    EXPECT_EQ(wheel->useCoin, 700);
    EXPECT_EQ(TextOf(wheel->buttonCoin), "700");
    EXPECT_EQ(TextOf(wheel->coinsText), "1234");
    EXPECT_FALSE(Shown(wheel->gunTip));
    // Closed so that the next click opens the wheel afresh, with the day and the level that are
    // changed in between.
    wheel->HideUI();

    Prefs::SetInt("TurntableDayNumber", Today());
    GameData::Instance().Level(2);
    gifts->OnClickTurnTable();
    EXPECT_FALSE(Shown(wheel->freeButton));
    EXPECT_TRUE(Shown(wheel->coinButton));
    EXPECT_TRUE(Shown(&wheel->adsButton->gameObject()));
    EXPECT_FALSE(wheel->adsButton->Interactable()) << "no video loaded";
    EXPECT_EQ(wheel->useCoin, 200);
    // The panel stays open from here on: the video button and the balance must follow changes made
    // while it shows, 1234 + 6 coins giving 1240.
    LoadVideo();
    EXPECT_TRUE(wheel->adsButton->Interactable());
    GameData::Instance().AddCoins(6, true);
    EXPECT_EQ(TextOf(wheel->coinsText), "1240") << "the balance follows the store";
}

// A run of lost battles and whether the wheel must open without a click. The free spin of the day
// changes which buttons are offered, not whether the wheel opens.
struct FailureCase {
    const char* what;
    int failures;
    bool freeUsedToday;
    bool opens;
};

class TurntableAfterFailuresTest : public Rewards,
                                   public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TurntableAfterFailuresTest, ThreeFailuresInARowOpenTheWheelByItself) {
    const FailureCase& c = GetParam();
    // Set before the screen starts, because the wheel decides at the start whether to open by
    // itself.
    GameData::Instance().failureLevelNumber = c.failures;
    if (c.freeUsedToday) Prefs::SetInt("TurntableDayNumber", Today());
    StartRewards();
    EXPECT_EQ(wheel->IsShowing(), c.opens);
    if (c.opens) {
        EXPECT_EQ(Shown(wheel->freeButton), !c.freeUsedToday);
        // Opening resets the count, so the same three failures do not open the wheel a second
        // time. A shorter run stays counted, as the other branch checks.
        EXPECT_EQ(GameData::Instance().failureLevelNumber, 0);
    } else {
        EXPECT_EQ(GameData::Instance().failureLevelNumber, c.failures);
    }
    EXPECT_FALSE(Shown(gifts->turnTableDot));
}

INSTANTIATE_TEST_SUITE_P(Failures, TurntableAfterFailuresTest,
                         ::testing::Values(FailureCase{"three, free spin due", 3, false, true},
                                           FailureCase{"three, free spin used today", 3, true,
                                                       true},
                                           FailureCase{"two", 2, false, false}),
                         rg::test::NameByWhat());

TEST_F(TurntableTest, FreeSpinRunsItsPhasesAndTheTakenPrizeUsesUpTheDay) {
    StartRewards();
    gifts->OnClickTurnTable();
    // A known start makes the end of the acceleration exact: 100 - 885.5 is -785.5, and three
    // turns added give 294.5, read as 294.
    SetWheelAngle(100);
    wheel->OnClickFreeTurn();
    ASSERT_TRUE(wheel->isInTurn);

    // Accelerating: the speed grows by 0.5 a frame until it reaches -30.
    int frames = 0;
    // The frame limit in these loops turns a phase that does not end into a failed check instead
    // of a hanging test.
    while (wheel->turnState == TurnState::ACCELERATE && frames < 200) {
        Frames(1);
        ++frames;
    }
    // Fifty-eight frames bring the speed to 29 degrees a frame, and the next one turns by 30
    // instead of 29.5. The phase therefore takes 59 frames, not the 60 that 30 / 0.5 suggests.
    EXPECT_EQ(frames, 59);
    EXPECT_FLOAT_EQ(wheel->turnSpeed, -30);
    // The length of the steady phase varies between 1.5 and 2 seconds, so this test can predict
    // neither its frame count nor the winning gun. The small margins allow for float rounding.
    EXPECT_GE(wheel->staleTimeCur, 1.5f - 1e-4f);
    EXPECT_LE(wheel->staleTimeCur, 2.0f + 1e-4f);
    // Turned by 0.5 + 1 + ... + 29 and then 30: 885.5 degrees back from 100.
    EXPECT_EQ(wheel->WheelAngle(), 294);

    // Everything is blocked while the wheel turns.
    GameData::Instance().UserCoin(5000);
    // With 5000 coins in hand the coin spin cannot be turned down for its price, so an unchanged
    // balance shows that the turning wheel blocked it.
    wheel->OnClickCoinTurn();
    wheel->OnClickClose();
    wheel->OnClickFreeTurn();
    EXPECT_EQ(GameData::Instance().UserCoin(), 5000);
    EXPECT_TRUE(wheel->IsShowing());
    EXPECT_EQ(wheel->turnState, TurnState::STABLE);

    frames = 0;
    while (wheel->turnState == TurnState::STABLE && frames < 400) {
        Frames(1);
        ++frames;
    }
    // At sixty frames a second 1.5 to 2 seconds are 90 to 120 frames; the bounds leave a little
    // room for rounding at both ends.
    EXPECT_GE(frames, 89);
    EXPECT_LE(frames, 122);
    frames = 0;
    float angleBeforeLast = 0;
    while (wheel->isInTurn && frames < 200) {
        // Taken before each frame, so that after the loop it holds the angle at which the last
        // frame began. That is the angle the prize is read from.
        angleBeforeLast = wheel->turnTran->transform().localEulerAngles().z;
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 59) << "-29.5 ... -0.5";
    EXPECT_FALSE(wheel->isInTurn);

    // The prize is the sector under the pointer before the last half degree.
    float a = std::fmod(angleBeforeLast, 360.0f);
    // std::fmod keeps the sign of its first argument, so a negative angle needs one turn added.
    if (a < 0) a += 360;
    // The added thousandth keeps an angle such as 35.9995, a hair under a whole degree through
    // rounding, from reading one degree too low. The remainder folds 360 back to 0.
    const AngleID* expected = wheel->SectorAt(int(std::floor(a + 1e-3f)) % 360);
    ASSERT_NE(expected, nullptr) << "five sectors cover the whole wheel";
    EXPECT_EQ(wheel->targetGunID, expected->gunID);
    EXPECT_EQ(TextOf(wheel->tipGunName), expected->name);
    EXPECT_TRUE(wheel->isInShowGunTip);
    EXPECT_TRUE(logs.Contains("转到的枪::" + std::to_string(expected->gunID)));

    // The tip follows 0.3 seconds later; until then nothing can be pressed.
    EXPECT_FALSE(Shown(wheel->gunTip));
    // The wheel has stopped and isInTurn is already false, so these clicks have to be refused
    // because a prize is waiting to be shown.
    wheel->OnClickClose();
    wheel->OnClickFreeTurn();
    EXPECT_FALSE(wheel->isInTurn);
    EXPECT_TRUE(wheel->IsShowing());
    // The 12 frames and the 8 after them lie on either side of the delay: at sixty a second 0.2
    // seconds have passed here and 0.33 at the second check.
    Frames(12);
    EXPECT_FALSE(Shown(wheel->gunTip));
    Frames(8);
    EXPECT_TRUE(Shown(wheel->gunTip));
    wheel->OnClickClose();
    EXPECT_TRUE(wheel->IsShowing()) << "the tip is left only through use-gun";

    // Emptied so that the two indexes below can come from the use-gun click alone.
    posts.posts.clear();
    wheel->OnClickUseGun();
    const int turn = PostIndex(GameConfig::M_TURNTABLE_TURN);
    const int use = PostIndex(GameConfig::M_TURNTABLE_USEGUN);
    ASSERT_GE(turn, 0);
    ASSERT_GE(use, 0);
    EXPECT_LT(turn, use);
    EXPECT_EQ(std::any_cast<int>(posts.posts[size_t(use)].data), expected->gunID);
    EXPECT_FALSE(wheel->IsShowing());
    EXPECT_FALSE(wheel->isInShowGunTip);
    EXPECT_EQ(Stored("TurntableDayNumber"), Today());
    EXPECT_EQ(GameData::Instance().ExperienceGunID(), expected->gunID) << "lent for the battle";

    gifts->OnClickTurnTable();
    EXPECT_FALSE(Shown(wheel->freeButton)) << "the free spin of the day is used";
    EXPECT_TRUE(Shown(&wheel->adsButton->gameObject()));
}

TEST_F(TurntableTest, ThePrizeIsReadBeforeTheLastTurnAndAMissWinsNothing) {
    StartRewards();
    gifts->OnClickTurnTable();
    struct Case {
        std::vector<std::pair<int, int>> sectors;
        float angle;  // wheel angle on the last frame, before it turns by -0.5
        int gun;
    };
    // The miss has to come first: it leaves the day's free spin for the second case, whose prize
    // uses it up.
    const Case cases[] = {
        {{{4, 0}}, 180, 0},             // no sector near: nothing won
        {{{4, 0}, {5, 72}}, 36.2f, 4},  // reads 36 (earlier sector), ends at 35.7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        wheel->angleIDs.clear();
        for (auto [gun, angle] : c.sectors)
            wheel->angleIDs.push_back({gun, angle, 0, "G", nullptr, ""});
        // Cleared so that a gun found afterwards was set by this spin.
        wheel->targetGunID = 0;
        wheel->OnClickFreeTurn();
        ASSERT_TRUE(wheel->isInTurn);
        // Jumps to the last frame of a spin. From -1 the slowdown brings the speed to -0.5, the
        // wheel turns by that half degree and stops, so one frame gives the result for a chosen
        // angle.
        wheel->turnState = TurnState::SLOWDOWN;
        wheel->turnSpeed = -1;
        SetWheelAngle(c.angle);
        Frames(1);
        EXPECT_FALSE(wheel->isInTurn);
        EXPECT_NEAR(wheel->turnTran->transform().localEulerAngles().z, c.angle - 0.5f, 1e-3f);
        EXPECT_EQ(wheel->targetGunID, c.gun);
        EXPECT_EQ(wheel->isInShowGunTip, c.gun != 0);
        if (c.gun == 0) {
            Frames(30);
            EXPECT_FALSE(Shown(wheel->gunTip));
            EXPECT_TRUE(Shown(wheel->freeButton)) << "a miss uses up nothing";
            EXPECT_EQ(Stored("TurntableDayNumber"), 0);
        } else {
            Frames(30);
            wheel->OnClickUseGun();
            gifts->OnClickTurnTable();
        }
    }
}

TEST_F(TurntableTest, CoinSpinPaysTheLevelPriceWithItsPrizeOrSendsToTheShop) {
    GameData::Instance().Level(3);
    // One coin short of the level 3 price of 300. The click must lead to the shop with the balance
    // untouched.
    GameData::Instance().UserCoin(299);
    StartRewards();
    gifts->OnClickTurnTable();
    Frames(1);  // the panel starts once first shown
    posts.posts.clear();
    wheel->OnClickCoinTurn();
    EXPECT_FALSE(wheel->isInTurn);
    EXPECT_EQ(GameData::Instance().UserCoin(), 299);
    EXPECT_EQ(posts.Count(GameConfig::M_SHOW_SHOP), 1);

    // Exactly the price is enough, and it leaves a balance of 0.
    GameData::Instance().UserCoin(300);
    posts.posts.clear();
    // With a single sector at 0, the angle 5 set below is well inside its 36 degrees, so the prize
    // is certain to be gun 4.
    wheel->angleIDs = {{4, 0, 0, "UZI", nullptr, ""}};
    wheel->OnClickCoinTurn();
    EXPECT_TRUE(wheel->isInTurn);
    EXPECT_EQ(posts.Count(GameConfig::M_SHOW_SHOP), 0);
    EXPECT_EQ(GameData::Instance().UserCoin(), 300) << "nothing is paid before the prize is known";
    EXPECT_EQ(GameData::Instance().ExperienceGunID(), 0);

    wheel->turnState = TurnState::SLOWDOWN;
    wheel->turnSpeed = -1;
    SetWheelAngle(5);
    Frames(1);
    ASSERT_FALSE(wheel->isInTurn);
    EXPECT_EQ(GameData::Instance().UserCoin(), 0);
    EXPECT_EQ(Stored("PlayerConsumeCoins"), 300);
    EXPECT_EQ(Stored("ExperienceGunID"), 4) << "paid together with the prize";
    EXPECT_EQ(GameData::Instance().ExperienceGunID(), 4);
    // A coin spin marks the day too, just as the free spin does.
    EXPECT_EQ(Stored("TurntableDayNumber"), Today());
    EXPECT_EQ(TextOf(wheel->coinsText), "0");
}

TEST_F(TurntableTest, VideoSpinStartsOnlyOnTheRewardAndWaitsForTheNextVideo) {
    Prefs::SetInt("TurntableDayNumber", Today());
    StartRewards();
    LoadVideo();
    gifts->OnClickTurnTable();
    ASSERT_TRUE(wheel->adsButton->Interactable());

    // Closed without a reward: no spin, the button waits for a new video.
    wheel->OnClickAdsTurn();
    // The button goes dead at the click, before the video has ended, so one loaded video cannot be
    // shown twice.
    EXPECT_FALSE(wheel->adsButton->Interactable());
    EXPECT_TRUE(HasEvent("Click_RewardAds_Turntable", "Count", 1));
    EXPECT_EQ(services.ads->video.showCount(), 1);
    services.ads->video.Close();
    Frames(1);
    EXPECT_FALSE(wheel->isInTurn);
    EXPECT_EQ(Events("Finish_RewardAds_Turntable"), 0);
    EXPECT_FALSE(wheel->adsButton->Interactable());

    LoadVideo();
    ASSERT_TRUE(wheel->adsButton->Interactable());
    wheel->OnClickAdsTurn();
    services.ads->video.GrantReward("spin", 1);
    services.ads->video.Close();
    Frames(1);
    EXPECT_TRUE(wheel->isInTurn);
    EXPECT_TRUE(HasEvent("Finish_RewardAds_Turntable", "Count", 1));
    EXPECT_FALSE(wheel->adsButton->Interactable());
}

TEST_F(TurntableTest, AVideoRewardReportedAgainAfterItsSpinStartsNoSecondSpin) {
    StartAVideoSpin();
    ASSERT_TRUE(wheel->isInTurn);
    // A full spin takes at most 59 + 122 + 59 = 240 frames by the phase test above, so the limit
    // of 1000 is not reached by a working wheel.
    for (int frames = 0; wheel->isInTurn && frames < 1000; ++frames) Frames(1);
    ASSERT_FALSE(wheel->isInTurn);
    services.ads->video.GrantReward("spin", 1);  // the same video's reward, reported again
    Frames(1);
    EXPECT_FALSE(wheel->isInTurn) << "one video, one spin";
    EXPECT_EQ(Events("Finish_RewardAds_Turntable"), 1);
}

// The game stops while the wheel turns the spin a video earned (an app swiped
// away, a closed tab): the next wheel offers that spin free, even with the
// day's free spin taken, and its prize ends what is owed.
TEST_F(TurntableTest, AVideoSpinCutShortByAStopIsOfferedFreeOnTheNextWheel) {
    StartAVideoSpin();
    ASSERT_TRUE(wheel->isInTurn);
    StopAndStartAgain();
    // The screen has to be started again after the stop; what the new wheel knows of the owed spin
    // comes from what was stored.
    StartRewards();
    gifts->OnClickTurnTable();
    ASSERT_TRUE(wheel->freeButton->activeSelf()) << "the watched video's spin is still owed";
    SetWheelAngle(0);
    wheel->OnClickFreeTurn();
    for (int frames = 0; wheel->isInTurn && frames < 1000; ++frames) Frames(1);
    // The varying steady phase leaves the winning gun open, so the check asks for some gun and not
    // for a certain one.
    ASSERT_GT(Stored("ExperienceGunID"), 0) << "the owed spin won its prize";
    EXPECT_EQ(Stored("PlayerConsumeCoins"), 0) << "for nothing";

    gifts->OnClickTurnTable();
    EXPECT_FALSE(wheel->freeButton->activeSelf()) << "paid out: nothing more is owed";
}

TEST_F(TurntableTest, VideoSpinWithoutAVideoDoesNothing) {
    Prefs::SetInt("TurntableDayNumber", Today());
    StartRewards();
    gifts->OnClickTurnTable();
    wheel->OnClickAdsTurn();
    Frames(2);
    EXPECT_EQ(services.ads->video.showCount(), 0);
    EXPECT_FALSE(wheel->isInTurn);
    EXPECT_FALSE(wheel->adsButton->Interactable());
}

TEST_F(TurntableTest, TheWonGunIsSelectedInTheGarageAsATrialAtFullLevel) {
    StartRewards();
    gifts->OnClickTurnTable();
    wheel->angleIDs = {{4, 0, 0, "UZI", nullptr, ""}};
    wheel->OnClickFreeTurn();
    wheel->turnState = TurnState::SLOWDOWN;
    wheel->turnSpeed = -1;
    SetWheelAngle(5);
    // One frame ends the spin, and the rest outlast the 0.3 seconds before the tip, which must
    // show before the gun can be used.
    Frames(30);
    wheel->OnClickUseGun();
    Glide();
    EXPECT_EQ(GameData::Instance().ExperienceGunID(), 4);
    EXPECT_EQ(canvas->selectGunID, 4);
    EXPECT_TRUE(canvas->fullLevelTip->gameObject().activeSelf()) << "shown as the trial gun";
    EXPECT_FALSE(GameData::Instance().IsGunUnlock(4)) << "lent, not given";
    EXPECT_EQ(GameData::Instance().GunID(), 1) << "the player's own gun is kept";
}

// The wheel on a store file whose disk can fill up: the coin spin's price,
// its prize and the day of the wheel are stored together or not at all.
class TurntableStoreTest : public RewardsOnDisk {
  protected:
    // A coin spin at level 3 (300 coins) that stops on gun 4, with the disk
    // filling after `writes` writes (-1: never) as the wheel stops.
    void CoinSpin(int writes) {
        // Starts from a fresh fixture, so a test can call this several times without coins, prizes
        // or the day carrying over from the previous spin.
        TearDown();
        SetUp();
        GameData::Instance().Level(3);
        GameData::Instance().UserCoin(500);
        StartRewards();
        gifts->OnClickTurnTable();
        Frames(1);
        // Emptied here so that the test counts just the messages that come with the spin.
        told.clear();
        wheel->angleIDs = {{4, 0, 0, "UZI", nullptr, ""}};
        wheel->OnClickCoinTurn();
        ASSERT_TRUE(wheel->isInTurn);
        wheel->turnState = TurnState::SLOWDOWN;
        wheel->turnSpeed = -1;
        SetWheelAngle(5);
        // The limit is set right before the frame that stops the wheel and lifted right after it.
        // The writes of the preparation succeed, and the ones under test are those of the prize.
        rg::test::FailingVfs::writesLeft = writes;
        Frames(1);
        rg::test::FailingVfs::writesLeft = -1;
        ASSERT_FALSE(wheel->isInTurn);
    }
};

TEST_F(TurntableStoreTest, AFullDiskWhenTheWheelStopsPaysNothingAndWinsNothing) {
    CoinSpin(0);
    EXPECT_EQ(GameData::Instance().UserCoin(), 500);
    EXPECT_EQ(GameData::Instance().ExperienceGunID(), 0);
    // Memory and file are checked separately: a price taken back in one but kept in the other
    // would show here.
    EXPECT_EQ(OnDisk("PlayerCoins"), 500);
    EXPECT_EQ(OnDisk("ExperienceGunID"), 0);
    EXPECT_EQ(OnDisk("TurntableDayNumber"), 0);
    EXPECT_FALSE(wheel->isInShowGunTip) << "no prize tip for a prize that was not stored";
    Frames(30);
    EXPECT_FALSE(Shown(wheel->gunTip));
    ASSERT_EQ(told.size(), 1u);
    wheel->OnClickClose();
    EXPECT_FALSE(wheel->IsShowing()) << "the panel is left as it was before the spin";
}

// Lets the disk fill one write later on each round until the spin is stored, so the failure falls
// on one point of the commit after another.
TEST_F(TurntableStoreTest, ADiskThatFillsInsideTheCommitStoresThePriceWithThePrizeOrNeither) {
    bool stored = false;
    for (int writes = 0; writes < 8 && !stored; ++writes) {
        SCOPED_TRACE(std::to_string(writes) + " writes before the disk filled");
        CoinSpin(writes);
        // One stored figure decides which outcome is expected, and the others must agree with it:
        // 200 coins, gun 4 and today, or 500 coins, no gun and no day.
        const bool paid = OnDisk("PlayerConsumeCoins") == 300;
        EXPECT_EQ(OnDisk("PlayerCoins"), paid ? 200 : 500);
        EXPECT_EQ(OnDisk("ExperienceGunID"), paid ? 4 : 0);
        EXPECT_EQ(OnDisk("TurntableDayNumber"), paid ? Today() : 0);
        EXPECT_EQ(GameData::Instance().UserCoin(), OnDisk("PlayerCoins"));
        EXPECT_EQ(GameData::Instance().ExperienceGunID(), OnDisk("ExperienceGunID"));
        EXPECT_EQ(wheel->isInShowGunTip, paid);
        stored = paid;
    }
    // Guards the loop itself: without this, a spin that failed at every limit would satisfy the
    // checks above.
    EXPECT_TRUE(stored) << "the spin was paid once the disk had room";
}

}  // namespace
}  // namespace rg::game::test
