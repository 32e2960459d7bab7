// The authored battle scene's end panel, pause panel and back key, pressed
// through the event system as a player would: every button reaches its
// operation, the teaching overlay is wired and hidden, and Esc pauses.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BattleBackKey.h"
#include "game/screens/GameOverTeachUI.h"
#include "tests/game/screens/BattleSceneFixture.h"

namespace rg::game::test {
namespace {

TEST_F(BattleSceneScreens, TheEndPanelIsWiredAndItsTeachingOverlayHidden) {
    auto* teach = engine->FindObjectOfType<GameOverTeachUI>(true);
    ASSERT_NE(teach, nullptr);
    EXPECT_NE(teach->fingerObj, nullptr);
    EXPECT_NE(teach->tipObj, nullptr);
    EXPECT_NE(teach->tipText, nullptr);
    EXPECT_EQ(teach->teachObj, &teach->gameObject());
    EXPECT_FALSE(teach->gameObject().activeSelf());
    for (const auto& ref : {over->levelText, over->levelFailText}) EXPECT_NE(ref, nullptr);
    for (const auto& ref :
         {over->bulletText, over->coinsText, over->coinsLevelText, over->vedioText})
        EXPECT_NE(ref, nullptr);
    for (const auto& ref :
         {over->vedioObj, over->winObj, over->failureObj, over->tipNormal, over->tipFailure})
        EXPECT_NE(ref, nullptr);
    EXPECT_NE(engine->FindObjectOfType<BattleBackKey>(), nullptr);

    EndLost();
    EXPECT_TRUE(Shown(Find(std::string(kBox) + "Failure/ReplayBtn")));
    EXPECT_FALSE(Shown(Find(std::string(kBox) + "Win/NextBtn"))) << "next belongs to the win";
    EXPECT_EQ(Str(over->levelText->localText.get()), "LEVEL 4");
}

// Each outcome's coloured band holds its title and ends above the level
// line under it.
TEST_F(BattleSceneScreens, TheOutcomeBandLeavesTheLevelLineClear) {
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "lost");
        if (won) {
            engine->scenes().LoadSceneNow(GameConfig::S_GAME);
            Frame(3);
            over = GameCon::Instance()->gameOverUI.get();
        }
        OrbEvents::Instance().PostEvent(GameConfig::M_UI_GAME_OVER, won);
        Seconds(1);
        ASSERT_TRUE(over->IsShowing());
        const std::string group = std::string(kBox) + (won ? "Win/" : "Failure/");
        GameObject* band = Find(group + "Band");
        GameObject* title = Find(group + "Title");
        GameObject* level = Find(std::string(kBox) + "Level");
        ASSERT_TRUE(band && title && level);
        auto corners = [](GameObject* g) {
            return g->GetComponent<ui::RectTransform>()->GetWorldCorners();
        };
        const auto b = corners(band), t = corners(title), l = corners(level);
        EXPECT_GT(b[0].y, l[2].y) << "the band's bottom is above the level line's top";
        EXPECT_GE(t[0].y, b[0].y - 0.5f);
        EXPECT_LE(t[2].y, b[2].y + 0.5f) << "the title sits within its band";
    }
}

// The HUD's coin counter stays over the end panel (the level's coins fly
// into it), so it must sit above the panel's top edge, not on it, on every
// phone: notched, tall, 9:16 and tablet.
TEST_F(BattleSceneScreens, TheCoinCounterSitsAboveTheEndPanelOnEveryShape) {
    struct Shape {
        int w, h;
        int insets[4];  // left, bottom, right, top
    } shapes[] = {
        {1080, 1920, {0, 0, 0, 0}},   {1080, 1920, {0, 60, 0, 100}}, {1170, 2532, {0, 100, 0, 140}},
        {720, 1600, {0, 0, 0, 80}},   {840, 1959, {0, 0, 0, 0}},     {1536, 2048, {0, 0, 0, 0}},
        {2048, 2732, {0, 40, 0, 48}},
    };
    EndLost();
    GameObject* bar = Find("HUD/BattleUI/CoinsBox/Coins/Bar");
    GameObject* box = Find("HUD/BattleUI/GameOverUI/Box");
    ASSERT_TRUE(bar && box);
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " top inset " << s.insets[3]);
        Screen::SetSize(s.w, s.h);
        Screen::SetSafeAreaInsets(s.insets[0], s.insets[1], s.insets[2], s.insets[3]);
        Frame();
        auto* rt = box->GetComponent<ui::RectTransform>();
        const auto b = bar->GetComponent<ui::RectTransform>()->GetWorldCorners();
        const auto p = rt->GetWorldCorners();
        const float unit = (p[2].x - p[0].x) / rt->size().x;  // pixels per layout unit
        // The counter's coin swells by a few units as coins land.
        EXPECT_GE((b[0].y - p[2].y) / unit, 10) << "units between the counter and the panel";
        EXPECT_GE(p[0].y, float(s.insets[1])) << "the panel ends above the bottom inset";
    }
}

TEST_F(BattleSceneScreens, TheServiceButtonsReachTheirServicesAndStay) {
    EndLost();
    Tap(std::string(kBox) + "RankBtn");
    EXPECT_EQ(services.games->calls.back(), "ShowLeaderboardUI");
    Tap(std::string(kBox) + "RateBtn");
    EXPECT_EQ(services.urls->opened.size(), 1u);
    const size_t before = services.bridge->calls.size();
    Tap(std::string(kBox) + "ShareBtn");
    EXPECT_GT(services.bridge->calls.size(), before);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(over->IsShowing());
}

TEST_F(BattleSceneScreens, ReplayReloadsTheBattleAndTheGarageButtonGoesThroughTheClearingScene) {
    EndLost();
    Tap(std::string(kBox) + "Failure/ReplayBtn");
    Frame();
    EXPECT_EQ(loads, std::vector<std::string>{"battle"});
    ASSERT_NE(GameCon::Instance(), nullptr);
    over = GameCon::Instance()->gameOverUI.get();
    EXPECT_FALSE(over->isShowGameOver) << "a fresh battle";

    loads.clear();
    EndLost();
    Tap(std::string(kBox) + "HomeBtn");
    Seconds(0.5f);
    EXPECT_EQ(loads, (std::vector<std::string>{"clear", "main"}));
    EXPECT_EQ(GameData::Instance().UserCoin(), 100) << "leaving pays nothing";
}

TEST_F(BattleSceneScreens, CollectFliesTheCoinsIntoTheHudCounterThenLoadsTheGarage) {
    GameData::Instance().LevelRewardCoin(57);
    EndLost();
    Tap(std::string(kBox) + "CollectBtn");
    EXPECT_EQ(GameData::Instance().UserCoin(), 157);
    EXPECT_EQ(int(con->battleUI->coinsCon->listTipCoins.size()), 20)
        << "the authored counter flies 20 icons";
    EXPECT_TRUE(loads.empty());
    for (int i = 0; i < 600 && loads.empty(); ++i) Frame();
    EXPECT_EQ(loads, std::vector<std::string>{"main"});
}

TEST_F(BattleSceneScreens, EscPausesAndEscAgainContinues) {
    Frame(30);
    Input::PressBack();
    Frame();
    Input::BeginFrame();
    ASSERT_NE(con->pauseUI, nullptr);
    EXPECT_TRUE(Shown(&con->pauseUI->gameObject()));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Tap("HUD/BattleUI/PauseUI/Box/ContinueBtn");
    EXPECT_FALSE(Shown(&con->pauseUI->gameObject()));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Back from another app or tab, the running battle waits on the pause
// panel; an open panel is left as it is (the pause panel not closed again,
// the end screen not collected).
TEST_F(BattleSceneScreens, ComingBackFromTheBackgroundPausesOnlyARunningBattle) {
    Frame(30);
    auto comeBack = [this] {
        Input::NoteReturnFromBackground();
        Frame();
        Input::BeginFrame();
    };
    GameObject& pause = con->pauseUI->gameObject();
    comeBack();
    EXPECT_TRUE(Shown(&pause));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    comeBack();
    EXPECT_TRUE(Shown(&pause)) << "still paused";
    Tap("HUD/BattleUI/PauseUI/Box/ContinueBtn");
    EXPECT_FALSE(Shown(&pause));
    EndLost();
    comeBack();
    EXPECT_TRUE(over->IsShowing()) << "the end screen stays";
    EXPECT_FALSE(Shown(&pause));
    EXPECT_TRUE(loads.empty());
}

}  // namespace
}  // namespace rg::game::test
