// The daily check-in: one gift per calendar day, seven in all, the gun day,
// the red dot and the panel opening by itself.
#include "tests/game/menu/RewardsFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

// One calendar date and its expected position in the year, counted from 1 on January 1.
struct DateCase {
    int y, m, d, dayOfYear;
};

// The suite needs no game state, so it derives from gtest's plain parameterised base and not from
// the rewards fixture.
class DayOfYearTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DayOfYearTest, CountsLeapDaysOnlyInLeapYears) {
    const DateCase& c = GetParam();
    EXPECT_EQ(SystemDate::Make(c.y, c.m, c.d).dayOfYear, c.dayOfYear);
}

// The dates sit around the places where the count can slip. February 29 of 2024 is 31 + 29 = 60
// and pushes March 1 to 61, while March 1 of 2025 is 60. The year 2000 divides by 400 and has 366
// days; 2100 divides by 100 but not by 400 and has 365.
INSTANTIATE_TEST_SUITE_P(Dates, DayOfYearTest,
                         ::testing::Values(DateCase{2025, 12, 31, 365}, DateCase{2026, 1, 1, 1},
                                           DateCase{2024, 12, 31, 366}, DateCase{2024, 2, 29, 60},
                                           DateCase{2024, 3, 1, 61}, DateCase{2025, 3, 1, 60},
                                           DateCase{2000, 12, 31, 366},
                                           DateCase{2100, 12, 31, 365}),
                         [](const ::testing::TestParamInfo<DateCase>& info) {
                             // gtest accepts only letters, digits and underscores in a parameter
                             // name and needs each one to be unique, so the date is joined with
                             // underscores, as in 2024_2_29.
                             const DateCase& c = info.param;
                             return std::to_string(c.y) + "_" + std::to_string(c.m) + "_" +
                                    std::to_string(c.d);
                         });

// A day number is year * 400 + day of the year. Because 400 is more than 366, no two dates share a
// number: December 31, 2025 gives 810365 and January 1, 2026 gives 810401. Neighbouring dates can
// thus be 36 apart, so the numbers tell whether two days differ, not how many days lie between
// them.
TEST(DayNumberTest, DatesAcrossYearEndsAreDistinct) {
    const LocalDate dec31 = SystemDate::Make(2025, 12, 31);
    const LocalDate jan1 = SystemDate::Make(2026, 1, 1);
    EXPECT_EQ(GiftCon::DayNumber(dec31.year, dec31.dayOfYear), 2025 * 400 + 365);
    EXPECT_EQ(GiftCon::DayNumber(jan1.year, jan1.dayOfYear), 2026 * 400 + 1);

    // A fixed date lets TodayNumber be compared with an exact value, here the 366th day of a leap
    // year.
    SystemDate::SetToday(2024, 12, 31);
    EXPECT_EQ(GiftCon::TodayNumber(), 2024 * 400 + 366);
    // The fixed date is shared state that outlives this test, so it is dropped before the end.
    SystemDate::ClearToday();
    EXPECT_GT(SystemDate::Today().year, 2000) << "the local clock again";
}

using CheckInTest = Rewards;

// Walks through one whole day: the dot before the gift is taken, the open panel, the payment with
// its records and posts, and then the same panel in its taken state.
TEST_F(CheckInTest, FirstLaunchPaysTheFirstDayOnceAndRecordsTheDay) {
    // Starting from 10 and not from zero shows that the gift is added to the balance: 10 + 100 =
    // 110.
    GameData::Instance().UserCoin(10);
    StartRewards();
    EXPECT_TRUE(Shown(gifts->checkInDot)) << "nothing checked in yet";
    EXPECT_TRUE(Shown(gifts->checkInButton));
    EXPECT_FALSE(Shown(gifts->turnTableDot));

    gifts->OnClickCheckIn();
    Frames(1);  // the cells start once the panel is first shown
    // The items count from zero, so index 2 is the third day.
    EXPECT_EQ(TextOf(items[2]->dayText), "DAY 3");
    EXPECT_EQ(TextOf(items[2]->coinText), "200");
    EXPECT_EQ(Events("Click_CheckIn"), 1);
    ASSERT_TRUE(checkIn->IsShowing());
    ASSERT_EQ(checkIn->checkInItems.size(), 7u) << "the hidden cell is collected too";
    // The panel's own list must be in day order, since the count of gifts taken serves as the
    // index of today's cell.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(checkIn->checkInItems[size_t(i)], items[size_t(i)]);
    EXPECT_TRUE(Shown(items[0]->nowObj));
    for (int i = 1; i < 7; ++i) EXPECT_FALSE(Shown(items[size_t(i)]->nowObj)) << i;
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(Shown(items[size_t(i)]->getObj)) << i;
    EXPECT_TRUE(checkIn->checkInButton->Interactable());
    EXPECT_TRUE(Shown(checkIn->checkInText));
    EXPECT_FALSE(Shown(checkIn->checkedInText));
    EXPECT_FALSE(Shown(checkIn->closeButton)) << "no way out but checking in";

    // Emptied so that the positions and counts below cover only the posts made by the press.
    posts.posts.clear();
    checkIn->OnClickCheckIn();
    EXPECT_FALSE(checkIn->IsShowing());
    EXPECT_EQ(GameData::Instance().UserCoin(), 110);
    EXPECT_EQ(Stored("CheckInDayNumber"), Today());
    EXPECT_EQ(Stored("CheckInGiftNumber"), 1);
    const int recorded = PostIndex(GameConfig::M_CHECKIN_GET);
    const int tip = PostIndex(GameConfig::M_COINS_TIP_NUMBER);
    ASSERT_GE(recorded, 0);
    ASSERT_GE(tip, 0);
    // Both positions were checked to be zero or more first; a post that never came would otherwise
    // make this comparison meaningless.
    EXPECT_LT(recorded, tip) << "the day is counted before the reward is paid";
    // The tip carries 20 although the balance rises by 100, so its payload is not the amount of
    // coins paid.
    EXPECT_EQ(std::any_cast<int>(posts.posts[size_t(tip)].data), 20);
    EXPECT_EQ(posts.Count(GameConfig::M_UI_UPDATE_COIN), 1);
    EXPECT_FALSE(Shown(gifts->checkInDot));

    // Opened again the same day: the taken state, with a close button.
    gifts->OnClickCheckIn();
    EXPECT_TRUE(Shown(items[0]->getObj));
    EXPECT_FALSE(Shown(items[0]->nowObj));
    EXPECT_FALSE(Shown(items[1]->nowObj)) << "tomorrow's gift is not open today";
    EXPECT_FALSE(checkIn->checkInButton->Interactable());
    EXPECT_TRUE(Shown(checkIn->checkedInText));
    EXPECT_FALSE(Shown(checkIn->checkInText));
    EXPECT_TRUE(Shown(checkIn->closeButton));
    // The handler is called directly, past the disabled button, so it has to refuse a second gift
    // on its own.
    checkIn->OnClickCheckIn();
    EXPECT_EQ(GameData::Instance().UserCoin(), 110) << "one gift a day";
    EXPECT_EQ(Stored("CheckInGiftNumber"), 1);
    checkIn->OnClickClose();
    EXPECT_FALSE(checkIn->IsShowing());
}

// A missing cell must cost the player nothing: the press closes the panel, but neither the count
// nor the balance moves and no post reports a day taken.
TEST_F(CheckInTest, TodaysCellGoneTakesNothing) {
    GameData::Instance().UserCoin(10);
    StartRewards();
    gifts->OnClickCheckIn();
    Frames(1);
    checkIn->OnClickClose();
    engine->Destroy(&items[0]->gameObject());
    Frames(1);
    // The list keeps its seven places when a cell is destroyed. If it shrank, each later day would
    // move down one index and show the wrong gift.
    ASSERT_EQ(checkIn->checkInItems.size(), 7u);
    EXPECT_FALSE(checkIn->checkInItems[0]) << "the panel's entry reads empty";

    gifts->OnClickCheckIn();
    ASSERT_TRUE(checkIn->IsShowing()) << "the other days still show";
    checkIn->OnClickCheckIn();
    EXPECT_FALSE(checkIn->IsShowing());
    EXPECT_EQ(GameData::Instance().UserCoin(), 10) << "no cell, no gift";
    EXPECT_EQ(Stored("CheckInGiftNumber"), 0);
    EXPECT_EQ(posts.Count(GameConfig::M_CHECKIN_GET), 0);
}

struct LastCheckInCase {
    const char* what;
    int year, month, day;  // the last check-in
    // Whether a gift is due today, which decides the dot, the open cell, the payment and the new
    // records alike.
    bool open;
};

// Rewards already brings in gtest's Test base, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class CheckInAfterTest : public Rewards, public ::testing::WithParamInterface<LastCheckInCase> {};

TEST_P(CheckInAfterTest, AnyOtherDateOpensTheNextGiftAndNothingIsLostBySkippedDays) {
    const LastCheckInCase& c = GetParam();
    // Each stored day is compared with today for being different, not for being earlier. Today is
    // 2026 * 400 + 166 = 810566. The same date a year ago is 810166, kept apart by the year term,
    // and July 1 is 810582, which is larger and still opens the gift.
    const int lastDay = Day(c.year, c.month, c.day);
    // The records go in before StartRewards, because the menu takes its state from them at the
    // start. Two gifts taken makes items[2] the next one.
    SetCheckIns(lastDay, 2);
    GameData::Instance().UserCoin(0);
    StartRewards();
    EXPECT_EQ(Shown(gifts->checkInDot), c.open);
    gifts->OnClickCheckIn();
    EXPECT_EQ(Shown(items[2]->nowObj), c.open) << "the third gift, whatever the gap";
    EXPECT_TRUE(Shown(items[0]->getObj));
    EXPECT_TRUE(Shown(items[1]->getObj));
    EXPECT_FALSE(Shown(items[2]->getObj));
    checkIn->OnClickCheckIn();
    EXPECT_EQ(GameData::Instance().UserCoin(), c.open ? 200 : 0);
    EXPECT_EQ(Stored("CheckInGiftNumber"), c.open ? 3 : 2);
    // With the clock set back, the stored later date is replaced by today's smaller number, so a
    // second press today finds the gift taken.
    EXPECT_EQ(Stored("CheckInDayNumber"), c.open ? Today() : lastDay);
}

// Today is 2026-06-15 in the fixture.
INSTANTIATE_TEST_SUITE_P(
    LastCheckIn, CheckInAfterTest,
    ::testing::Values(LastCheckInCase{"same day", 2026, 6, 15, false},
                      LastCheckInCase{"yesterday", 2026, 6, 14, true},
                      LastCheckInCase{"a week ago", 2026, 6, 8, true},
                      LastCheckInCase{"a year ago, same date", 2025, 6, 15, true},
                      LastCheckInCase{"a later date (clock set back)", 2026, 7, 1, true}),
    rg::test::NameByWhat());

// The button and the dot follow different rules: the button depends on how many gifts are taken,
// the dot on whether the stored day is today.
TEST_F(CheckInTest, TheSeventhGiftHidesTheButtonForGoodWhileTheDotFollowsTheDay) {
    SetCheckIns(Day(2026, 6, 14), 6);
    StartRewards();
    EXPECT_TRUE(Shown(gifts->checkInButton));
    gifts->OnClickCheckIn();
    EXPECT_TRUE(Shown(items[6]->nowObj));
    checkIn->OnClickCheckIn();
    // No balance was set, so the fresh store's zero makes the total equal to the seventh gift
    // alone.
    EXPECT_EQ(GameData::Instance().UserCoin(), 500);
    EXPECT_EQ(Stored("CheckInGiftNumber"), 7);
    EXPECT_FALSE(Shown(gifts->checkInButton));
    EXPECT_FALSE(Shown(gifts->checkInDot));

    // A new day with all seven taken.
    TearDown();
    SetUp();
    // Second run inside the same test, on a freshly built fixture. The count of seven now goes
    // with yesterday's date, which the first run could not produce because its press recorded
    // today.
    SetCheckIns(Day(2026, 6, 14), 7);
    StartRewards();
    EXPECT_FALSE(Shown(gifts->checkInButton));
    EXPECT_TRUE(Shown(gifts->checkInDot)) << "the dot still compares the days";
    // The report that no tutorial runs would open the panel if a gift were due, so the closed
    // panel below comes from the count of seven.
    OrbEvents::Instance().PostEvent(GameConfig::M_TEACH_INTEACHING, false);
    EXPECT_FALSE(checkIn->IsShowing()) << "no eighth gift opens by itself";
}

// On the gun day the gift is either the gun or the coins. With the gun still locked the cell shows
// the gun, and the press unlocks it, records the day, posts the gun's id and opens the unlock tip.
TEST_F(CheckInTest, GunDayUnlocksTheLockedGunAndAnnouncesIt) {
    SetCheckIns(Day(2026, 6, 14), kGunDay - 1);
    GameData::Instance().UserCoin(0);
    StartRewards();
    ASSERT_FALSE(GameData::Instance().IsGunUnlock(kGiftGun));
    // With kGunDay - 1 gifts taken, the same number is the zero-based index of today's cell.
    CheckInItem* gunDay = items[kGunDay - 1];
    gifts->OnClickCheckIn();
    Frames(1);
    EXPECT_TRUE(Shown(gunDay->gunObj));
    EXPECT_FALSE(Shown(gunDay->coinObj));
    EXPECT_TRUE(Shown(gunDay->nowObj));

    posts.posts.clear();
    checkIn->OnClickCheckIn();
    EXPECT_TRUE(GameData::Instance().IsGunUnlock(kGiftGun));
    EXPECT_EQ(GameData::Instance().UserCoin(), 0) << "the gun is the gift, not its coins";
    EXPECT_EQ(posts.Count(GameConfig::M_COINS_TIP_NUMBER), 0);
    EXPECT_EQ(Stored("CheckInGiftNumber"), kGunDay);
    EXPECT_EQ(Stored("CheckInDayNumber"), Today());
    const int gunPost = PostIndex(CheckInGift::M_CHECKIN_GET_GUN);
    ASSERT_GE(gunPost, 0);
    // The payload is the gun's id, the same one the unlock tip takes over below.
    EXPECT_EQ(std::any_cast<int>(posts.posts[size_t(gunPost)].data), kGiftGun);
    EXPECT_FALSE(checkIn->IsShowing());
    ASSERT_TRUE(unlockTip->IsShowing());
    EXPECT_EQ(unlockTip->tipGunID, kGiftGun);
    EXPECT_EQ(unlockTip->gunNameText->text, "MP5");
    EXPECT_TRUE(HasEvent("Unlock_Gun_MP5", "Count", 1));

    // Opened again: the gun day now shows its coin picture.
    gifts->OnClickCheckIn();
    // The picture follows the gun's lock and not the day: the press above unlocked the gun, so the
    // cell falls back to coins even though coins were not what it paid.
    EXPECT_FALSE(Shown(gunDay->gunObj));
    EXPECT_TRUE(Shown(gunDay->coinObj));
    EXPECT_TRUE(Shown(gunDay->getObj));
}

TEST_F(CheckInTest, GunDayPaysItsCoinsOnceTheGunIsAlreadyUnlocked) {
    SetCheckIns(Day(2026, 6, 14), kGunDay - 1);
    // Unlocked before the start, so the cell is drawn with coins from its first showing and the
    // press pays 300 with no gun post and no tip.
    GameData::Instance().UnlockGun(kGiftGun);
    GameData::Instance().UserCoin(0);
    StartRewards();
    CheckInItem* gunDay = items[kGunDay - 1];
    gifts->OnClickCheckIn();
    Frames(1);
    EXPECT_FALSE(Shown(gunDay->gunObj));
    EXPECT_TRUE(Shown(gunDay->coinObj));
    posts.posts.clear();
    checkIn->OnClickCheckIn();
    EXPECT_EQ(GameData::Instance().UserCoin(), 300);
    EXPECT_EQ(posts.Count(CheckInGift::M_CHECKIN_GET_GUN), 0);
    EXPECT_FALSE(unlockTip->IsShowing());
}

struct EditedCountCase {
    const char* what;
    // The raw number put into the store, which may lie outside 0 to 7.
    int stored;
    int used;  // gifts taken, as the game goes on
};

class CheckInEditedCountTest : public Rewards,
                               public ::testing::WithParamInterface<EditedCountCase> {};

TEST_P(CheckInEditedCountTest, AHandEditedGiftCountIsBroughtIntoTheSevenDays) {
    const EditedCountCase& c = GetParam();
    SetCheckIns(Day(2026, 6, 14), c.stored);
    GameData::Instance().UserCoin(0);
    // Cleared just before the start, so the message looked for below must come from reading the
    // stored count.
    logs.Clear();
    StartRewards();
    EXPECT_TRUE(logs.Contains("'CheckInGiftNumber' = " + std::to_string(c.stored)));
    EXPECT_EQ(Shown(gifts->checkInButton), c.used < 7);
    gifts->OnClickCheckIn();
    checkIn->OnClickCheckIn();
    if (c.used < 7) {
        // A stored -3 counts as 0 taken, so the press pays Days()[0] and writes 1.
        EXPECT_EQ(GameData::Instance().UserCoin(), Days()[size_t(c.used)].coins)
            << "the first day's gift";
        EXPECT_EQ(Stored("CheckInGiftNumber"), c.used + 1);
    } else {
        // A stored 99 counts as 7, which hides the button and pays nothing. The store still holds
        // 99 afterwards, so the limit is applied to the value in use and not written back.
        EXPECT_EQ(Stored("CheckInGiftNumber"), c.stored) << "no gift past the seventh";
    }
}

INSTANTIATE_TEST_SUITE_P(StoredCount, CheckInEditedCountTest,
                         ::testing::Values(EditedCountCase{"below zero", -3, 0},
                                           EditedCountCase{"past the seventh", 99, 7}),
                         rg::test::NameByWhat());

struct AutoOpenCase {
    const char* what;
    bool taken;       // today's gift already taken
    bool inTeaching;  // the tutorial's report
    bool opens;
};

class CheckInAutoOpenTest : public Rewards, public ::testing::WithParamInterface<AutoOpenCase> {};

// The panel opens only when both conditions hold: a gift is due and the report says that no
// tutorial step runs. The three cases break neither or one of them.
TEST_P(CheckInAutoOpenTest, PanelOpensByItselfWhenNoTutorialStepRuns) {
    const AutoOpenCase& c = GetParam();
    // Three gifts are taken in each case, so the next cell is items[3]; only the stored day
    // decides whether it is due.
    SetCheckIns(c.taken ? Today() : Day(2026, 6, 1), 3);
    StartRewards();
    EXPECT_FALSE(checkIn->IsShowing()) << "nothing opens before the tutorial reports";
    OrbEvents::Instance().PostEvent(GameConfig::M_TEACH_INTEACHING, c.inTeaching);
    ASSERT_EQ(checkIn->IsShowing(), c.opens);
    if (c.opens) {
        EXPECT_TRUE(Shown(items[3]->nowObj));
        // Opening by itself follows the same rule as opening by hand: no close button while
        // today's gift waits.
        EXPECT_FALSE(Shown(checkIn->closeButton));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Report, CheckInAutoOpenTest,
    ::testing::Values(AutoOpenCase{"gift due, no tutorial", false, false, true},
                      AutoOpenCase{"gift due, tutorial running", false, true, false},
                      AutoOpenCase{"already taken today", true, false, false}),
    rg::test::NameByWhat());

TEST_F(CheckInTest, PanelOpensByItselfOncePerSceneStart) {
    // A second report does not reopen it after close.
    SetCheckIns(Day(2026, 6, 1), 3);
    StartRewards();
    OrbEvents::Instance().PostEvent(GameConfig::M_TEACH_INTEACHING, false);
    ASSERT_TRUE(checkIn->IsShowing());
    // Hidden without taking the gift, so a gift is still due at the second report. Only the
    // once-per-start rule can keep the panel closed.
    checkIn->HideUI();
    OrbEvents::Instance().PostEvent(GameConfig::M_TEACH_INTEACHING, false);
    EXPECT_FALSE(checkIn->IsShowing());
}

// The day number is read once at the start and kept in todayNum. Moving the clock to the 16th
// changes neither the day recorded nor the answer to whether today's gift is taken.
TEST_F(CheckInTest, TodayIsFixedForTheLifeOfTheScene) {
    StartRewards();
    const int startDay = gifts->todayNum;
    SystemDate::SetToday(2026, 6, 16);
    gifts->OnClickCheckIn();
    checkIn->OnClickCheckIn();
    EXPECT_EQ(Stored("CheckInDayNumber"), startDay) << "midnight passes unseen until a new start";
    gifts->OnClickCheckIn();
    EXPECT_FALSE(checkIn->checkInButton->Interactable());
}

// The check-in on a store file whose disk can fill up: the day, its count
// and its gift are stored together or not at all.
struct Gift {
    const char* what;
    int taken;  // gifts taken before today
    bool gun;   // today is the gun day, its gun still locked
};

class CheckInStoreTest : public RewardsOnDisk, public ::testing::WithParamInterface<Gift> {
  public:
    // Two gifts taken makes the third day due, which pays coins; kGunDay - 1 makes the gun day
    // due. Both kinds of gift go through the same tests.
    static constexpr Gift kGifts[] = {{"coin day", 2, false}, {"gun day", kGunDay - 1, true}};

  protected:
    // Looks at the store file and not at memory. The coin comparison is exact, so it holds only
    // while the balance before the check-in is zero.
    bool GiftStored(const Gift& day) const {
        return day.gun ? OnDisk("Gun_3") == 1
                       : OnDisk("PlayerCoins") == Days()[size_t(day.taken)].coins;
    }
};

TEST_P(CheckInStoreTest, AFullDiskTakesNeitherTheDayNorTheGiftAndTheGiftStaysOpen) {
    const Gift& day = GetParam();
    SetCheckIns(Day(2026, 6, 14), day.taken);
    StartRewards();
    gifts->OnClickCheckIn();
    Frames(1);
    // Both lists are emptied after the panel is up, so they count only what the presses cause.
    told.clear();
    posts.posts.clear();

    // Zero writes left makes the next write fail, as on a full disk; -1 further down lifts the
    // limit.
    rg::test::FailingVfs::writesLeft = 0;
    // Pressed twice, to show that a failed press leaves the gift open and that the player hears of
    // the failure only once.
    checkIn->OnClickCheckIn();
    checkIn->OnClickCheckIn();
    EXPECT_EQ(GameData::Instance().UserCoin(), 0);
    EXPECT_FALSE(GameData::Instance().IsGunUnlock(kGiftGun));
    EXPECT_EQ(Stored("CheckInGiftNumber"), day.taken) << "memory keeps the old count";
    EXPECT_EQ(posts.Count(GameConfig::M_CHECKIN_GET), 0);
    EXPECT_EQ(posts.Count(GameConfig::M_COINS_TIP_NUMBER), 0)
        << "no coins fly that were not stored";
    EXPECT_EQ(posts.Count(CheckInGift::M_CHECKIN_GET_GUN), 0);
    EXPECT_FALSE(unlockTip->IsShowing());
    EXPECT_TRUE(checkIn->IsShowing());
    EXPECT_TRUE(checkIn->checkInButton->Interactable()) << "today's gift can be tried again";
    EXPECT_TRUE(Shown(gifts->checkInDot));
    ASSERT_EQ(told.size(), 1u) << "told once, not once per press";

    rg::test::FailingVfs::writesLeft = -1;
    // The file must agree with memory: yesterday's date, the old count and no gift, with nothing
    // left over from the failed attempts.
    EXPECT_EQ(OnDisk("CheckInDayNumber"), Day(2026, 6, 14));
    EXPECT_EQ(OnDisk("CheckInGiftNumber"), day.taken);
    EXPECT_FALSE(GiftStored(day));

    // Room again: the same press pays once and takes the day.
    checkIn->OnClickCheckIn();
    // The second press finds the day taken, so the check-in is posted once and the gift is not
    // paid again.
    checkIn->OnClickCheckIn();
    EXPECT_EQ(OnDisk("CheckInDayNumber"), Today());
    EXPECT_EQ(OnDisk("CheckInGiftNumber"), day.taken + 1);
    EXPECT_TRUE(GiftStored(day));
    EXPECT_EQ(posts.Count(GameConfig::M_CHECKIN_GET), 1);
    EXPECT_FALSE(checkIn->IsShowing());
}

// Lets the disk fill after 0, 1, 2 and more writes until a check-in gets through, so the failure
// falls on each write in turn. The date on disk tells whether the check-in was stored, and the
// count, the gift and memory must all agree with it.
TEST_P(CheckInStoreTest, ADiskThatFillsInsideTheCommitStoresAllOfTheCheckInOrNone) {
    const Gift& day = GetParam();
    bool stored = false;
    for (int writes = 0; writes < 8 && !stored; ++writes) {
        SCOPED_TRACE(std::to_string(writes) + " writes before the disk filled");
        TearDown();
        // Every round needs a new store and menu, since a check-in or a failure from the round
        // before would change the result.
        SetUp();
        SetCheckIns(Day(2026, 6, 14), day.taken);
        StartRewards();
        gifts->OnClickCheckIn();
        rg::test::FailingVfs::writesLeft = writes;
        checkIn->OnClickCheckIn();
        rg::test::FailingVfs::writesLeft = -1;
        const bool dayTaken = OnDisk("CheckInDayNumber") == Today();
        EXPECT_EQ(OnDisk("CheckInGiftNumber"), dayTaken ? day.taken + 1 : day.taken);
        EXPECT_EQ(GiftStored(day), dayTaken);
        EXPECT_EQ(GameData::Instance().UserCoin(), OnDisk("PlayerCoins"));
        EXPECT_EQ(Stored("CheckInGiftNumber"), OnDisk("CheckInGiftNumber"));
        stored = dayTaken;
    }
    // Without this the loop could end after eight failed rounds, with all the agreement checks
    // passed and no check-in ever stored.
    EXPECT_TRUE(stored) << "the check-in went through once the disk had room";
}

INSTANTIATE_TEST_SUITE_P(Today, CheckInStoreTest, ::testing::ValuesIn(CheckInStoreTest::kGifts),
                         rg::test::NameByWhat());

}  // namespace
}  // namespace rg::game::test

namespace rg::game::test {
namespace {

using GiftBackKeyTest = Rewards;

// CloseTopPanel answers whether the back key was used up, not whether a panel closed. A panel that
// may not be closed yet still takes the key, so the press cannot fall through to whatever comes
// next.
TEST_F(GiftBackKeyTest, BackClosesTheGiftPanelsOnlyWhereTheirCloseButtonWould) {
    StartRewards();
    // Today's gift open: the back key is taken but the panel stays.
    gifts->OnClickCheckIn();
    EXPECT_TRUE(canvas->CloseTopPanel());
    EXPECT_TRUE(checkIn->IsShowing());
    checkIn->OnClickCheckIn();
    // Reopened after the gift is taken, the panel has its close button, and the back key now works
    // as well.
    gifts->OnClickCheckIn();
    EXPECT_TRUE(canvas->CloseTopPanel());
    EXPECT_FALSE(checkIn->IsShowing()) << "closable once checked in";

    gifts->OnClickTurnTable();
    wheel->OnClickFreeTurn();
    EXPECT_TRUE(canvas->CloseTopPanel());
    EXPECT_TRUE(wheel->IsShowing()) << "not while the wheel turns";
    // The turn is ended by hand through its flag, so the test need not run the wheel's frames.
    wheel->isInTurn = false;
    EXPECT_TRUE(canvas->CloseTopPanel());
    EXPECT_FALSE(wheel->IsShowing());
    EXPECT_FALSE(canvas->CloseTopPanel()) << "nothing open: the back key goes on";
}

}  // namespace
}  // namespace rg::game::test
