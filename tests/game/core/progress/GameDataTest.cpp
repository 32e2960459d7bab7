/*
 * Exercises GameData's ordinary behaviour: defaults on an empty store, writing through and
 * reloading, coin changes, and the services started by its construction. Setters and coin calls
 * are checked from three sides: the value in memory, the key in Prefs, and the messages and
 * leaderboard reports sent out. ResetForTests() discards the instance, so the next Instance() call
 * loads again from whatever store is then in use; tests use this to imitate a new run.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/core/config/GameConfig.h"
#include "game/core/progress/GameData.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/game/services/ServiceFixture.h"

namespace rg::game {
namespace {

// Leaves the player signed out by default; tests that count leaderboard reports call SignIn()
// first, because scores are dropped until then.
class GameDataTest : public test::ServiceFixture {
  protected:
    // Sign the leaderboard service in, so that score reports go out.
    void SignIn() {
        services.games->CompleteAuthentication(true);
        Frame();
    }
};

TEST_F(GameDataTest, FreshInstallValues) {
    GameData& data = GameData::Instance();
    EXPECT_EQ(data.UserCoin(), 0);
    EXPECT_EQ(data.userEarnCoin, 0);
    EXPECT_EQ(data.userConsumeCoin, 0);
    EXPECT_EQ(data.Level(), 1);
    EXPECT_EQ(data.GunID(), 1);
    EXPECT_TRUE(data.IsAmingSlow());
    EXPECT_EQ(data.Level3FailureNumber(), 0);
    EXPECT_EQ(data.ExperienceGunID(), 0);
    EXPECT_TRUE(data.IsGunUnlock(1));
    for (int gun = 1; gun <= 6; ++gun) {
        // Gun 1 is left out of the locked check because it is unlocked from the start.
        if (gun > 1) {
            EXPECT_FALSE(data.IsGunUnlock(gun)) << gun;
        }
        EXPECT_EQ(data.GetGunDmageLv(gun), 1);
        EXPECT_EQ(data.GetGunHuanDanLv(gun), 1);
        EXPECT_EQ(data.GetGunDanJiaLv(gun), 1);
        EXPECT_EQ(data.GetGunSheJiLv(gun), 1);
        EXPECT_EQ(data.GetGunBullet(gun), 100);
    }
    // Defaults are supplied on reading and not saved, so a fresh install has no keys until
    // something changes.
    EXPECT_EQ(Prefs::Store().size(), 0u) << "reading writes nothing";
}

TEST_F(GameDataTest, ConstructionStartsTheServicesInOrderAndLogsItsLine) {
    // Both settings start at the opposite of what construction should leave, so the checks below
    // cannot pass by default.
    Input::SetMultiTouchEnabled(true);
    Application::SetTargetFrameRate(30);
    GameData::Instance();
    EXPECT_FALSE(Input::multiTouchEnabled());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // Advert service, then analytics (app open), then leaderboards.
    EXPECT_EQ(services.ads->initializeCalls, 1);
    EXPECT_EQ(services.ads->video.loads().size(), 1u);
    // Asserted because the next line indexes the first event; exactly one means construction logs
    // nothing besides the app opening.
    ASSERT_EQ(services.analytics->events.size(), 1u);
    EXPECT_EQ(services.analytics->events[0].name, "app_open");
    EXPECT_EQ(services.games->calls.back(), "Authenticate");
    ASSERT_NE(OrbAdmob::Instance(), nullptr);
    EXPECT_TRUE(OrbAdmob::Instance()->isInit);
    EXPECT_TRUE(OrbAnalysis::Instance()->isInit);
    EXPECT_TRUE(OrbGameCenter::Instance()->isInit);
    EXPECT_TRUE(logs.Contains("游戏gamedata初始化~~~~~~~~~~~~~~~~~~"));
}

TEST_F(GameDataTest, StoredPropertiesAndGunValuesWriteThrough) {
    rg::test::TempDir dir;
    // A store on disk is needed here, since the values must survive Close() and be read again by a
    // second Open().
    Prefs::Open(dir.path());
    {
        // The reference lives only in this block, so nothing can use it after the instance is
        // reset below.
        GameData& data = GameData::Instance();
        data.UserCoin(250);
        data.GunID(3);
        data.Level(7);
        data.IsAmingSlow(false);
        data.UnlockGun(4);
        // Each value differs from the others and from the default of 1, so two mixed-up keys would
        // show as a wrong number.
        data.SavaGunDmageLv(4, 5);
        data.SavaGunHuanDanLv(4, 6);
        data.SavaGunDanJiaLv(4, 7);
        data.SavaGunSheJiLv(4, 8);
        data.SavaGunBullet(4, 33);
        data.EnemyTotal(20);  // memory only
    }
    EXPECT_EQ(Prefs::GetInt("PlayerCoins"), 250);
    // The flag is stored as an integer, and the fallback of -1 tells a written 0 from a key that
    // was never written.
    EXPECT_EQ(Prefs::GetInt("AmingSpeedSlow", -1), 0);
    Prefs::Close();
    Prefs::Open(dir.path());  // a new run
    // Reset after the store is open again, so that the new instance loads from the file and not
    // from a closed store.
    GameData::ResetForTests();
    GameData& data = GameData::Instance();
    EXPECT_EQ(data.UserCoin(), 250);
    EXPECT_EQ(data.GunID(), 3);
    EXPECT_EQ(data.Level(), 7);
    EXPECT_FALSE(data.IsAmingSlow());
    EXPECT_TRUE(data.IsGunUnlock(4));
    EXPECT_EQ(data.GetGunDmageLv(4), 5);
    EXPECT_EQ(data.GetGunHuanDanLv(4), 6);
    EXPECT_EQ(data.GetGunDanJiaLv(4), 7);
    EXPECT_EQ(data.GetGunSheJiLv(4), 8);
    EXPECT_EQ(data.GetGunBullet(4), 33);
    // Back to 0 although 20 was set, because this total is never written to the store.
    EXPECT_EQ(data.EnemyTotal(), 0);
    for (const char* key : {"Gun_4", "Gun_Damge_4", "Gun_HuanDan_4", "Gun_DanJia_4", "Gun_SheJi_4",
                            "Gun_Bullet_4", "PlayerGunID", "PlayerLevel"}) {
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
    }
    Prefs::Close();
}

TEST_F(GameDataTest, GunOneIsUnlockedWhateverItsKeyHolds) {
    Prefs::SetInt("Gun_1", 0);
    Prefs::SetInt("Gun_2", 0);
    // A stored 2 still counts as unlocked, so the flag is not compared with exactly 1, while gun 1
    // ignores its key altogether.
    Prefs::SetInt("Gun_3", 2);
    GameData& data = GameData::Instance();
    EXPECT_TRUE(data.IsGunUnlock(1));
    EXPECT_FALSE(data.IsGunUnlock(2));
    EXPECT_TRUE(data.IsGunUnlock(3));
}

TEST_F(GameDataTest, AddCoinsPostsAndReportsTheEarnedTotal) {
    GameData& data = GameData::Instance();
    SignIn();
    auto posts = CountPosts(GameConfig::M_UI_UPDATE_COIN);
    data.AddCoins(0, true);  // still posts and reports
    data.AddCoins(40, true);
    data.AddCoins(5, false);
    // The second argument decides only whether the update message is posted: three calls, two
    // posts, yet each call changes the totals and sends a report.
    EXPECT_EQ(*posts, 2);
    EXPECT_EQ(data.UserCoin(), 45);
    EXPECT_EQ(data.userEarnCoin, 45);
    EXPECT_EQ(Prefs::GetInt("PlayerCoins"), 45);
    EXPECT_EQ(Prefs::GetInt("PlayerEarnCoins"), 45);
    ASSERT_EQ(services.games->reports.size(), 3u);
    EXPECT_EQ(services.games->reports[0].score, 0);
    // Reports carry the running total and not the amount added: 0 first, then 40, then 45.
    EXPECT_EQ(services.games->reports[2].score, 45);
    EXPECT_EQ(services.games->reports[2].board, GameData::Rank_EarnCoin());
}

TEST_F(GameDataTest, CosumeConsPaysExactlyTheBalanceButNotMore) {
    struct Case {
        int balance;
        int price;
        bool paid;
        int left;
    };
    // Rows are balance, price, paid, left. 50 for 50 leaves nothing, 49 for 50 is refused and
    // keeps its 49, and a price of zero on an empty balance still counts as paid.
    const Case cases[] = {
        {50, 50, true, 0}, {49, 50, false, 49}, {80, 50, true, 30}, {0, 0, true, 0}};
    for (const Case& c : cases) {
        // The old instance goes first and the store is emptied next, so the instance made below
        // starts with no coins or totals from the previous row.
        GameData::ResetForTests();
        Prefs::DeleteAll();
        GameData& data = GameData::Instance();
        SignIn();
        data.UserCoin(c.balance);
        // Reports from signing in or setting the balance are discarded, leaving only those the
        // purchase causes.
        services.games->reports.clear();
        auto posts = CountPosts(GameConfig::M_UI_UPDATE_COIN);
        EXPECT_EQ(data.CosumeCons(c.price, true), c.paid) << c.balance << " / " << c.price;
        EXPECT_EQ(data.UserCoin(), c.left);
        EXPECT_EQ(Prefs::GetInt("PlayerCoins"), c.left);
        EXPECT_EQ(*posts, c.paid ? 1 : 0);
        EXPECT_EQ(data.userConsumeCoin, c.paid ? c.price : 0);
        // Whether the key exists matters as well as its value: the free purchase writes a consumed
        // total of 0, while a refused one writes nothing.
        EXPECT_EQ(Prefs::HasKey("PlayerConsumeCoins"), c.paid);
        ASSERT_EQ(services.games->reports.size(), c.paid ? 1u : 0u);
        if (c.paid) {
            EXPECT_EQ(services.games->reports[0].board, GameData::Rank_ConsumeCoin());
        }
    }
}

TEST_F(GameDataTest, ScoresAreDroppedWhileNotSignedIn) {
    GameData& data = GameData::Instance();
    data.AddCoins(10, true);
    // The report is lost but the coins are still added; the leaderboard has no say in the balance.
    EXPECT_TRUE(services.games->reports.empty());
    EXPECT_EQ(data.UserCoin(), 10);
}

TEST_F(GameDataTest, Level3FailureCountsUp) {
    GameData& data = GameData::Instance();
    data.Level3Failure();
    data.Level3Failure();
    EXPECT_EQ(data.Level3FailureNumber(), 2);
    EXPECT_EQ(Prefs::GetInt("Level3Failure"), 2);
}

TEST_F(GameDataTest, ReloadAfterDeleteAllBringsMemoryBackToTheStore) {
    GameData& data = GameData::Instance();
    data.UserCoin(99);
    data.Level(5);
    // This empties the store without going through GameData, so its loaded values have to be
    // refreshed by the explicit reload.
    Prefs::DeleteAll();
    data.ReloadStoredValues();
    EXPECT_EQ(data.UserCoin(), 0);
    EXPECT_EQ(data.Level(), 1);
}

// Uses no fixture and therefore no engine, so it resets the shared state itself before and after.
// Construction must cope without the service components and still read the stored coins.
TEST(GameDataWithoutEngine, ConstructsWithoutServiceComponents) {
    ResetGameState();
    Prefs::Use(PrefsStore::OpenInMemory());
    Prefs::SetInt("PlayerCoins", 12);
    EXPECT_EQ(GameData::Instance().UserCoin(), 12);
    ResetGameState();
}

}  // namespace
}  // namespace rg::game
