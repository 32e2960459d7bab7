// GameData on a real store file whose disk can fill up: one commit per
// logical change, failures that change nothing and are told once, values
// read back brought into range, and coin sums that saturate.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/progress/GameData.h"
#include "game/core/text/SystemLanguage.h"
#include "tests/engine/prefs/FailingVfs.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/game/services/ServiceFixture.h"

namespace rg::game {
namespace {

// Swaps the service fixture's preferences for a file in a temporary folder and collects the
// notices shown to the player. Comparing GameData's values with Stored() then shows whether memory
// and file still agree after a failed write.
class GameDataStoreTest : public test::ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        Prefs::Use(PrefsStore::Open(File()));
        GameData::SetNoticeShower([this](const std::string& text) { told.push_back(text); });
        // Signed in from the start, so that a missing score report means the change was refused
        // and not that nobody was signed in.
        services.games->CompleteAuthentication(true);
        Frame();
    }
    std::filesystem::path File() const { return dir / PrefsStore::kFileName; }
    // What a fresh start would read back from the file.
    int Stored(const char* key, int fallback = 0) {
        // Opens the file a second time rather than asking the live store, so the answer is what
        // was really committed.
        auto copy = PrefsStore::Open(File());
        return copy->GetInt(key, fallback);
    }

    rg::test::TempDir dir;
    rg::test::FailingVfs disk;
    std::vector<std::string> told;
};

TEST_F(GameDataStoreTest, AFailedPurchaseChangesNothingAnywhereAndIsToldOnce) {
    GameData& data = GameData::Instance();
    ASSERT_TRUE(data.AddCoins(500, true));
    // The successful AddCoins above may already have reported, so later counts are compared with
    // this baseline. The post counter is likewise attached only now and starts from zero.
    const size_t reports = services.games->reports.size();
    auto coinUpdates = CountPosts(GameConfig::M_UI_UPDATE_COIN);

    // writesLeft is the number of writes that still succeed: 0 fails the next one, and -1 lifts
    // the limit.
    rg::test::FailingVfs::writesLeft = 0;  // the disk is full
    // The batch passed as third argument belongs to the same commit as the payment, so the gun
    // level must not rise when the coins cannot be taken.
    EXPECT_FALSE(data.CosumeCons(100, true, GameData::StoredGunLevel(GunStat::Damage, 1, 2)));
    EXPECT_FALSE(data.CosumeCons(30, true, GameData::StoredBullets(1, 150)));
    EXPECT_FALSE(data.AddCoins(50, true));
    EXPECT_FALSE(data.Level(2));

    EXPECT_EQ(data.UserCoin(), 500);
    EXPECT_EQ(data.userEarnCoin, 500);
    EXPECT_EQ(data.userConsumeCoin, 0);
    EXPECT_EQ(data.Level(), 1);
    EXPECT_EQ(data.GetGunDmageLv(1), 1);
    EXPECT_EQ(data.GetGunBullet(1), 100);
    EXPECT_EQ(*coinUpdates, 0) << "no screen shows coins that were not stored";
    EXPECT_EQ(services.games->reports.size(), reports) << "no leaderboard hears of them";
    // Four attempts failed in a row but only the first is told; a successful commit in between is
    // what allows another message.
    ASSERT_EQ(told.size(), 1u) << "one message, not one per attempt";
    EXPECT_NE(told[0].find("Could not save"), std::string::npos) << told[0];

    rg::test::FailingVfs::writesLeft = -1;
    EXPECT_EQ(Stored("PlayerCoins"), 500);
    EXPECT_EQ(Stored("PlayerConsumeCoins"), 0);
    EXPECT_EQ(Stored("Gun_Damge_1", 1), 1);

    // Room again: the purchase goes through whole, and a new failure is told anew.
    ASSERT_TRUE(data.CosumeCons(100, true, GameData::StoredGunLevel(GunStat::Damage, 1, 2)));
    // 500 earned less the 100 paid; the failed attempts left no trace in either total.
    EXPECT_EQ(Stored("PlayerCoins"), 400);
    EXPECT_EQ(Stored("PlayerConsumeCoins"), 100);
    EXPECT_EQ(Stored("Gun_Damge_1"), 2);
    EXPECT_EQ(*coinUpdates, 1);
    rg::test::FailingVfs::writesLeft = 0;
    EXPECT_FALSE(data.AddCoins(5, true));
    // The purchase above succeeded, so this failure starts a new run and adds the second message.
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(GameDataStoreTest, AChineseReaderIsToldInChinese) {
    DeviceLanguage::SetOverride(SystemLanguage::ChineseSimplified);
    rg::test::FailingVfs::writesLeft = 0;  // the disk is full
    EXPECT_FALSE(GameData::Instance().AddCoins(50, true));
    rg::test::FailingVfs::writesLeft = -1;
    // Cleared before the assertion, which would leave the test early on failure and let the
    // language leak into later tests.
    DeviceLanguage::ClearOverride();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "保存失败：没有任何改动");
}

TEST_F(GameDataStoreTest, ADiskThatFillsInsideACommitStoresNoneOfIt) {
    GameData& data = GameData::Instance();
    ASSERT_TRUE(data.AddCoins(500, true));
    // Lets 0, then 1, then 2 writes through and so on, so the disk fills at successive points
    // within the commit, until the purchase first succeeds. A failed pass must leave 500 = 500 - 0
    // and gun 3 locked; the paid one gives 400 = 500 - 100 and the unlock. The check after the
    // loop proves that six tries were enough.
    for (int writes = 0; writes < 6; ++writes) {
        rg::test::FailingVfs::writesLeft = writes;
        const bool paid = data.CosumeCons(100, true, GameData::StoredUnlock(3));
        rg::test::FailingVfs::writesLeft = -1;
        const bool unlocked = Stored("Gun_3") == 1;
        EXPECT_EQ(unlocked, paid) << writes << " writes before the disk filled";
        EXPECT_EQ(Stored("PlayerCoins"), data.UserCoin()) << writes;
        EXPECT_EQ(Stored("PlayerConsumeCoins"), data.userConsumeCoin) << writes;
        EXPECT_EQ(data.UserCoin(), data.userEarnCoin - data.userConsumeCoin) << writes;
        if (paid) break;
    }
    EXPECT_TRUE(data.IsGunUnlock(3));
}

TEST_F(GameDataStoreTest, ALentGunIsPaidInItsOwnCommitAndOutlivesARestartUntilTheLendEnds) {
    ASSERT_TRUE(GameData::Instance().AddCoins(500, true));
    EXPECT_FALSE(GameData::Instance().LendGun(5, 1000)) << "too few coins";
    EXPECT_EQ(Stored("ExperienceGunID"), 0);
    // The extra batch rides in the same commit as the lend and its price, so the day number is
    // stored only if the 300 coins are paid, leaving 200.
    ASSERT_TRUE(GameData::Instance().LendGun(4, 300, PrefsBatch().SetInt("TurntableDayNumber", 7)));
    EXPECT_EQ(Stored("ExperienceGunID"), 4);
    EXPECT_EQ(Stored("PlayerCoins"), 200);
    EXPECT_EQ(Stored("PlayerConsumeCoins"), 300);
    EXPECT_EQ(Stored("TurntableDayNumber"), 7);

    // Drops the current instance to imitate a restart. A reference taken earlier would dangle or
    // be stale, which is why the lines above call Instance() each time.
    GameData::ResetForTests();
    GameData& data = GameData::Instance();
    EXPECT_EQ(data.ExperienceGunID(), 4) << "still lent after a restart";
    rg::test::FailingVfs::writesLeft = 0;
    // With an argument this is the setter, and its result says whether the value reached the
    // store.
    EXPECT_FALSE(data.ExperienceGunID(0));
    EXPECT_EQ(data.ExperienceGunID(), 4) << "memory keeps what the store holds";
    rg::test::FailingVfs::writesLeft = -1;
    ASSERT_TRUE(data.ExperienceGunID(0));
    GameData::ResetForTests();
    EXPECT_EQ(GameData::Instance().ExperienceGunID(), 0) << "the lend ended for good";
}

TEST_F(GameDataStoreTest, CoinSumsSaturateAtTheLimit) {
    GameData& data = GameData::Instance();
    ASSERT_TRUE(data.AddCoins(INT_MAX - 10, true));
    // INT_MAX - 10 plus 100 would overflow an int; both the balance and the earned total stop at
    // INT_MAX instead.
    ASSERT_TRUE(data.AddCoins(100, true));
    EXPECT_EQ(data.UserCoin(), INT_MAX);
    EXPECT_EQ(data.userEarnCoin, INT_MAX);
    EXPECT_EQ(Stored("PlayerCoins"), INT_MAX);
    // Subtracting a negative price would add coins, so it is refused before any sum changes.
    EXPECT_FALSE(data.CosumeCons(-5, true)) << "a negative price is no purchase";
    EXPECT_EQ(data.UserCoin(), INT_MAX);
    // A price equal to the balance is allowed and leaves exactly zero.
    ASSERT_TRUE(data.CosumeCons(INT_MAX, true));
    EXPECT_EQ(data.UserCoin(), 0);
    EXPECT_EQ(data.userConsumeCoin, INT_MAX);
}

// Hand-edited or damaged values, as a fresh start reads them.
struct StoredCase {
    const char* key;
    int stored;
    int used;  // what the game goes on with
};

class GameDataRangeTest : public GameDataStoreTest,
                          public ::testing::WithParamInterface<StoredCase> {};

// Maps a stored key to the getter that exposes it. Keys without a branch fall through to the level
// 3 failure count, so a new table row needs a new branch here or it compares the wrong value.
int ReadBack(const GameData& data, const std::string& key) {
    if (key == "PlayerCoins") return data.UserCoin();
    if (key == "PlayerEarnCoins") return data.userEarnCoin;
    if (key == "PlayerLevel") return data.Level();
    if (key == "PlayerGunID") return data.GunID();
    if (key == "Gun_Bullet_1") return data.GetGunBullet(1);
    if (key == "Gun_Damge_1") return data.GetGunDmageLv(1);
    if (key == "Gun_SheJi_2") return data.GetGunSheJiLv(2);
    if (key == "ExperienceGunID") return data.ExperienceGunID();
    return data.Level3FailureNumber();
}

TEST_P(GameDataRangeTest, StoredValueIsBroughtIntoRangeWithALogLineNamingTheKey) {
    // Written straight to the store, past GameData's own setters, so the bad value is really there
    // when the new instance loads. The log is cleared after the reset, so only lines from the load
    // and the reads count.
    ASSERT_TRUE(Prefs::SetInt(GetParam().key, GetParam().stored));
    GameData::ResetForTests();
    logs.Clear();
    const GameData& data = GameData::Instance();
    EXPECT_EQ(ReadBack(data, GetParam().key), GetParam().used);
    // Read a second time to show that the value stays corrected and that repeated reads add no
    // further log line.
    EXPECT_EQ(ReadBack(data, GetParam().key), GetParam().used);
    int named = 0;
    for (const auto& line : logs.lines())
        named += line.find(std::string("'") + GetParam().key + "'") != std::string::npos;
    EXPECT_EQ(named, 1) << "one line naming the key";
}

INSTANTIATE_TEST_SUITE_P(
    Values, GameDataRangeTest,
    ::testing::Values(StoredCase{"PlayerCoins", -40, 0}, StoredCase{"PlayerEarnCoins", INT_MIN, 0},
                      StoredCase{"PlayerLevel", 0, 1}, StoredCase{"PlayerLevel", -7, 1},
                      StoredCase{"PlayerLevel", INT_MAX, GameData::kMaxLevel},
                      StoredCase{"PlayerGunID", -1, 1}, StoredCase{"Gun_Bullet_1", -3, 0},
                      StoredCase{"Gun_Damge_1", 0, 1},
                      StoredCase{"Gun_SheJi_2", INT_MAX, GameData::kMaxUpgradeLevel},
                      StoredCase{"Level3Failure", -2, 0}, StoredCase{"ExperienceGunID", -4, 0}),
    [](const auto& info) {
        // GoogleTest names take letters, digits and underscores, so the sign becomes a word: -40
        // gives "PlayerCoins_minus40". The cast to long long comes before the negation because
        // -INT_MIN does not fit an int.
        return std::string(info.param.key) + "_" + (info.param.stored < 0 ? "minus" : "") +
               std::to_string(info.param.stored < 0 ? -(long long)info.param.stored
                                                    : info.param.stored);
    });

TEST_F(GameDataStoreTest, ALostBalanceIsRebuiltFromItsTotals) {
    // Only the two totals are written and the balance key is left out, so it has to be derived:
    // 2343 - 1530 = 813.
    ASSERT_TRUE(Prefs::Commit(
        PrefsBatch().SetInt("PlayerEarnCoins", 2343).SetInt("PlayerConsumeCoins", 1530)));
    GameData::ResetForTests();
    EXPECT_EQ(GameData::Instance().UserCoin(), 813);
}

}  // namespace
}  // namespace rg::game
