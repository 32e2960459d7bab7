// The desktop toast and leaderboard screens, built headless.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
    EXPECT_EQ(engine.FindObjectsOfType<DesktopToastView>(true).size(), 1u)
        << "one view serves every toast";
    Frames(4 * 60);
    EXPECT_EQ(view->shownText(), "");
}

// Every line of a toast is inside its box, however long the text; a short
// one keeps the box's least height.
TEST_F(OverlayViewsTest, ToastBoxHoldsEveryLineOfItsText) {
    const struct {
        const char* text;
        bool severalLines;
    } cases[] = {{"Saved", false},
                 {"Copied to the clipboard, ready to share; picture saved as "
                  "/home/player/shares/rearguard-level-12.png",
                  true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DesktopToasts::Clear();
        DesktopToasts::Show(c.text);
        Frames(1);
        auto* view = engine.FindObjectOfType<DesktopToastView>();
        ASSERT_NE(view, nullptr);
        const Transform* box = view->transform().Find("Toast");
        const Transform* line = view->transform().Find("Toast/Text");
        ASSERT_TRUE(box && line);
        auto* boxRect = box->gameObject().GetComponent<ui::RectTransform>();
        auto* label = line->gameObject().GetComponent<ui::Text>();
        ASSERT_TRUE(boxRect && label);
        const Vec2 text = label->preferredSize();
        const Vec2 room = line->gameObject().GetComponent<ui::RectTransform>()->size();
        EXPECT_LE(text.x, room.x + 0.5f) << "wrapped inside the box";
        EXPECT_LE(text.y, room.y + 0.5f) << "no line cut off";
        EXPECT_EQ(boxRect->size().y > DesktopToastView::kMinHeight + 0.5f, c.severalLines)
            << boxRect->size().y;
    }
}

TEST_F(OverlayViewsTest, LeaderboardPanelListsEveryBoardAndCloses) {
    LeaderboardPanel panel;
    panel.playerName = "Local Player";
    panel.rows = {{"Highest level", "lv", true, 12},
                  {"Coins earned", "earn", true, 900},
                  {"Coins spent", "spent", false, 0}};
    LeaderboardPanelView* view = LeaderboardPanelView::Open(panel);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->rows(), (std::vector<std::string>{"Highest level: 12", "Coins earned: 900",
                                                      "Coins spent: no score yet"}));
    Frames(1);
    auto* close = engine.FindObjectOfType<ui::Button>();
    ASSERT_NE(close, nullptr);
    close->Press();
    Frames(1);
    EXPECT_EQ(engine.FindObjectOfType<LeaderboardPanelView>(), nullptr);
}

// The title names the panel alone; the player's name, when the service
// has one, is a line of its own under it.
TEST_F(OverlayViewsTest, LeaderboardTitleReadsWholeWithOrWithoutAPlayerName) {
    for (const std::string name : {"", "Local Player"}) {
        SCOPED_TRACE(name);
        LeaderboardPanel panel;
        panel.playerName = name;
        LeaderboardPanelView* view = LeaderboardPanelView::Open(panel);
        ASSERT_NE(view, nullptr);
        const Transform* title = view->transform().Find("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->gameObject().GetComponent<ui::Text>()->text, "LEADERBOARDS");
        const Transform* player = view->transform().Find("Player");
        EXPECT_EQ(player != nullptr, !name.empty());
        if (player) {
            EXPECT_EQ(player->gameObject().GetComponent<ui::Text>()->text, name);
        }
        view->Close();
        Frames(1);
    }
}

}  // namespace
}  // namespace rg::game
