// The battle screens' payments on a disk that is full when the player taps:
// the out-of-ammunition offer takes no coins and loads no bullets and stays
// up, the coin counter shows the stored balance, the player is told; the
// level end's coins that a collect could not store are paid at the next
// start, also when more levels ended in between.
#include "tests/engine/prefs/FailingVfs.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/game/screens/ScreensFixture.h"

namespace rg::game::test {
namespace {

class BattleScreensStoreTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        Prefs::Use(PrefsStore::Open(File()));
        GameData::ResetForTests();
        GameData::SetNoticeShower([this](const std::string& text) { told.push_back(text); });
        ASSERT_TRUE(GameData::Instance().AddCoins(500, false));
    }
    void TearDown() override {
        rg::test::FailingVfs::writesLeft = -1;
        GameData::SetNoticeShower(nullptr);
        ScreensTest::TearDown();
    }
    std::filesystem::path File() const { return dir / PrefsStore::kFileName; }
    // What a fresh start would read back from the file.
    int OnDisk(const char* key, int fallback = 0) const {
        return PrefsStore::Open(File())->GetInt(key, fallback);
    }

    rg::test::TempDir dir;
    rg::test::FailingVfs disk;
    std::vector<std::string> told;
};

TEST_F(BattleScreensStoreTest, BulletsBoughtOnAFullDiskAreNeitherPaidNorLoadedAndTheOfferStays) {
    StartBattle(2);
    gunParameter->bulletAdd = 30;
    gunParameter->bulletPrice = 10;  // 360 coins with the surcharge
    ASSERT_TRUE(GameData::Instance().SavaGunBullet(1, 0));
    OrbEvents::Instance().PostEvent(GameConfig::M_SHOW_NOBULLETTIP);
    ASSERT_TRUE(tip->IsShowing());
    told.clear();

    rg::test::FailingVfs::writesLeft = 0;
    tip->OnClickBuy();
    Frame();
    EXPECT_TRUE(tip->IsShowing()) << "the offer stays, the battle paused";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(GameData::Instance().UserCoin(), 500);
    EXPECT_EQ(OnDisk("PlayerCoins"), 500);
    EXPECT_EQ(OnDisk("PlayerConsumeCoins"), 0);
    EXPECT_EQ(OnDisk("Gun_Bullet_1", 100), 0);
    EXPECT_EQ(Str(coins->coinsText.get()), "500") << "the counter shows what is stored";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("nothing changed"), std::string::npos) << told[0];

    rg::test::FailingVfs::writesLeft = -1;
    tip->OnClickBuy();
    EXPECT_FALSE(tip->IsShowing());
    EXPECT_EQ(OnDisk("PlayerCoins"), 140);
    EXPECT_EQ(OnDisk("PlayerConsumeCoins"), 360);
    EXPECT_EQ(OnDisk("Gun_Bullet_1", 100), 30);
}

TEST_F(BattleScreensStoreTest, LevelCoinsACollectCouldNotStoreArePaidAtTheNextStart) {
    StartBattle(4, 57);
    OrbEvents::Instance().PostEvent(GameConfig::M_UI_GAME_OVER, true);
    Seconds(1);
    ASSERT_TRUE(over->IsShowing());
    ASSERT_EQ(OnDisk("UnpaidLevelCoins"), 57) << "offered with the level's outcome";
    told.clear();
    loads.clear();

    rg::test::FailingVfs::writesLeft = 0;
    over->OnClickLingQuCoin();
    for (int frames = 0; loads.empty() && frames < 600; ++frames) Frame();
    EXPECT_EQ(loads, std::vector<std::string>{"main"}) << "back to the garage all the same";
    EXPECT_EQ(GameData::Instance().UserCoin(), 500);
    EXPECT_EQ(OnDisk("PlayerCoins"), 500);
    ASSERT_EQ(told.size(), 1u);

    rg::test::FailingVfs::writesLeft = -1;
    GameData::ResetForTests();  // the next start
    EXPECT_EQ(GameData::Instance().UserCoin(), 557);
    EXPECT_EQ(OnDisk("PlayerCoins"), 557);
    EXPECT_EQ(OnDisk("PlayerEarnCoins"), 557);
    EXPECT_EQ(OnDisk("UnpaidLevelCoins"), 0);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find("+57"), std::string::npos) << told[1];
}

// The disk had room again for the next level: its outcome and its collect
// are stored, and the coins of the level before are still paid at the start.
TEST_F(BattleScreensStoreTest, CoinsACollectCouldNotStoreOutliveTheLevelsAfterIt) {
    StartBattle(4, 57);
    OrbEvents::Instance().PostEvent(GameConfig::M_UI_GAME_OVER, true);
    Seconds(1);
    rg::test::FailingVfs::writesLeft = 0;
    over->OnClickLingQuCoin();
    Seconds(0.5f);
    rg::test::FailingVfs::writesLeft = -1;

    struct Case {
        const char* name;
        void (*leave)(GameOverUI&);
        int coinsNow;
    };
    const Case nextLevels[] = {
        {"level 5 collected", [](GameOverUI& ui) { ui.OnClickLingQuCoin(); }, 520},
        {"level 6 left by next", [](GameOverUI& ui) { ui.OnClickNext(); }, 520},
    };
    for (const Case& c : nextLevels) {
        SCOPED_TRACE(c.name);
        StartBattle(GameData::Instance().Level(), 20);
        OrbEvents::Instance().PostEvent(GameConfig::M_UI_GAME_OVER, true);
        Seconds(2.5f);
        ASSERT_TRUE(over->IsShowing());
        c.leave(*over);
        Seconds(1);
        EXPECT_EQ(GameData::Instance().UserCoin(), c.coinsNow);
        EXPECT_EQ(OnDisk("UnpaidLevelCoins"), 57) << "level 4's coins are still owed";
    }
    GameData::ResetForTests();  // the next start
    EXPECT_EQ(GameData::Instance().UserCoin(), 577);
    EXPECT_EQ(OnDisk("PlayerCoins"), 577);
    EXPECT_EQ(OnDisk("PlayerEarnCoins"), 577);
    EXPECT_EQ(OnDisk("UnpaidLevelCoins"), 0);
}

}  // namespace
}  // namespace rg::game::test
