// The developer panel (developer runs only) and the back key.
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "game/core/Foundation.h"
#include "game/menu/MenuBackKey.h"
#include "tests/game/menu/GarageFixture.h"

namespace rg::game::test {
namespace {

class DeveloperTest : public Garage {
  protected:
    void SetUp() override {
        Garage::SetUp();
        ConfigureFoundation({.developerPanel = true});
        engine->scenes().Register(GameConfig::S_MAIN, "main", [this](Scene&) {
            // The loader builds nothing; it counts the loads and reports success.
            ++mainLoads;
            return true;
        });
    }
    int mainLoads = 0;
};

// Progress is set before the garage starts, so the clear must empty values already held in memory
// as well as the store. Level and damage level fall back to 1, coins to 0.
TEST_F(DeveloperTest, ClearDataEmptiesTheStoreAndMemoryAndRebuildsTheGarage) {
    GameData::Instance().UserCoin(5000);
    GameData::Instance().Level(9);
    GameData::Instance().SavaGunDmageLv(1, 4);
    BuildAndStart();
    EXPECT_TRUE(Shown(canvas->developerPanel));
    canvas->OnClickClearData();
    EXPECT_FALSE(Prefs::HasKey("PlayerCoins"));
    EXPECT_EQ(GameData::Instance().UserCoin(), 0) << "memory agrees with the store";
    EXPECT_EQ(GameData::Instance().Level(), 1);
    EXPECT_EQ(GameData::Instance().GetGunDmageLv(1), 1);
    Frames(1);
    EXPECT_EQ(mainLoads, 1);
}

TEST_F(DeveloperTest, SetLevelTakesOnlyPositiveWholeNumbers) {
    BuildAndStart();
    struct Case {
        const char* typed;
        int level;
    };
    // The cases share one garage and run in order: after 12 is set, the three refused entries must
    // leave 12 standing, and 7 shows that the level can also go down.
    const Case cases[] = {{"12", 12}, {"0", 12}, {"-3", 12}, {"", 12}, {"7", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        canvas->levelInput->text = c.typed;
        canvas->OnClickSetLevel();
        EXPECT_EQ(GameData::Instance().Level(), c.level);
        EXPECT_EQ(Prefs::GetInt("PlayerLevel", 1), c.level);
    }
    EXPECT_EQ(TextOf(canvas->levelText), "LEVEL 7");
}

TEST_F(DeveloperTest, CoinsTestAddsNinetyNineThousand) {
    BuildAndStart();
    canvas->OnClickCoinsTest();
    // The new store starts at zero, so the balance equals the amount added.
    EXPECT_EQ(GameData::Instance().UserCoin(), 99999);
    EXPECT_EQ(TextOf(canvas->coinsText), "99999");
}

using BackKeyTest = Garage;

// Settings open first and the shop over them, so the presses close the shop, then the settings,
// which brings the screen back; with nothing left open, the third one asks to quit.
TEST_F(BackKeyTest, BackClosesTheTopmostPanelFirstThenQuits) {
    BuildAndStart();
    auto* back = root->AddComponent<MenuBackKey>();
    back->gunCanvas = canvas;
    canvas->OnClickSet();
    canvas->OnClickShop();
    ASSERT_TRUE(canvas->shopUI->IsShowing());
    back->Back();
    EXPECT_FALSE(canvas->shopUI->IsShowing());
    EXPECT_TRUE(settingUI->IsShowing());
    back->Back();
    EXPECT_FALSE(settingUI->IsShowing());
    EXPECT_TRUE(canvas->gameObject().activeSelf());
    EXPECT_FALSE(Application::isQuitRequested());
    back->Back();
    EXPECT_TRUE(Application::isQuitRequested());
}

}  // namespace
}  // namespace rg::game::test
