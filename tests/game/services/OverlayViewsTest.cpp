// The desktop toast and leaderboard screens, built headless.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/services/native/DesktopToasts.h"
#include "game/services/ui/DesktopToastView.h"
#include "game/services/ui/LeaderboardPanelView.h"
#include "tests/support/EngineSteps.h"

namespace rg::game {
namespace {

class OverlayViewsTest : public ::testing::Test, public rg::test::EngineSteps {
protected:
    void SetUp() override { DesktopToasts::Clear(); }
    void TearDown() override { DesktopToasts::Clear(); }
    Engine engine;
};

TEST_F(OverlayViewsTest, ToastShowsForAWhileThenHides) {
    Frames(1);
    DesktopToasts::Show("Copied to the clipboard");
    Frames(1);
    auto* view = engine.FindObjectOfType<DesktopToastView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->shownText(), "Copied to the clipboard");
    DesktopToasts::Show("Second");
    Frames(1);
    EXPECT_EQ(view->shownText(), "Second");
    EXPECT_EQ(engine.FindObjectsOfType<DesktopToastView>(true).size(), 1u) << "one view serves every toast";
    Frames(4 * 60);
    EXPECT_EQ(view->shownText(), "");
}

TEST_F(OverlayViewsTest, LeaderboardPanelListsEveryBoardAndCloses) {
    LeaderboardPanel panel;
    panel.playerName = "Local Player";
    panel.rows = {{"Highest level", "lv", true, 12}, {"Coins earned", "earn", true, 900}, {"Coins spent", "spent", false, 0}};
    LeaderboardPanelView* view = LeaderboardPanelView::Open(panel);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->rows(), (std::vector<std::string>{"Highest level: 12", "Coins earned: 900", "Coins spent: no score yet"}));
    Frames(1);
    auto* close = engine.FindObjectOfType<ui::Button>();
    ASSERT_NE(close, nullptr);
    close->Press();
    Frames(1);
    EXPECT_EQ(engine.FindObjectOfType<LeaderboardPanelView>(), nullptr);
}

}  // namespace
}  // namespace rg::game
