// The desktop toast and leaderboard screens, built headless.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/GameState.h"
#include "game/services/ads/DesktopAdOverlay.h"
#include "game/services/ads/DesktopMobileAds.h"
#include "game/services/native/DesktopToasts.h"
#include "game/services/ui/DesktopToastView.h"
#include "game/services/ui/LeaderboardPanelView.h"
#include "tests/support/EngineSteps.h"

namespace rg::game {
namespace {

// The engine is a plain member, so it is built before SetUp resets the game state and destroyed
// after TearDown has reset it again.
class OverlayViewsTest : public ::testing::Test, public rg::test::EngineSteps {
  protected:
    void SetUp() override { ResetGameState(); }
    void TearDown() override { ResetGameState(); }
    Engine engine;
};

TEST_F(OverlayViewsTest, ToastShowsForAWhileThenHides) {
    Frames(1);
    DesktopToasts::Show("Copied to the clipboard");
    Frames(1);
    // The view is looked up only after a frame has run following Show(), and the same pointer is
    // then used for the second toast and for the hidden state.
    auto* view = engine.FindObjectOfType<DesktopToastView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->shownText(), "Copied to the clipboard");
    DesktopToasts::Show("Second");
    Frames(1);
    EXPECT_EQ(view->shownText(), "Second");
    EXPECT_EQ(engine.FindObjectsOfType<DesktopToastView>(true).size(), 1u)
        << "one view serves every toast";
    // Runs 240 frames, enough for the toast to expire. The view itself stays alive, with its text
    // emptied.
    Frames(4 * 60);
    EXPECT_EQ(view->shownText(), "");
}

// Every line of a toast is inside its box, however long the text; a short
// one keeps the box's least height.
TEST_F(OverlayViewsTest, ToastBoxHoldsEveryLineOfItsText) {
    // severalLines says whether the text is expected to need more height than the box's minimum.
    const struct {
        const char* text;
        bool severalLines;
    } cases[] = {{"Saved", false},
                 {"Copied to the clipboard, ready to share; picture saved as "
                  "/home/player/shares/rearguard-level-12.png",
                  true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Removes what the previous case left, so the sizes measured below belong to this text.
        DesktopToasts::Clear();
        DesktopToasts::Show(c.text);
        Frames(1);
        auto* view = engine.FindObjectOfType<DesktopToastView>();
        ASSERT_NE(view, nullptr);
        const Transform* box = view->transform().Find("SafeArea/Toast");
        const Transform* line = view->transform().Find("SafeArea/Toast/Text");
        ASSERT_TRUE(box && line);
        auto* boxRect = box->gameObject().GetComponent<ui::RectTransform>();
        auto* label = line->gameObject().GetComponent<ui::Text>();
        ASSERT_TRUE(boxRect && label);
        // The preferred size is what the wrapped text needs, and room is what its rectangle
        // offers. The half unit of slack absorbs rounding in the layout.
        const Vec2 text = label->preferredSize();
        const Vec2 room = line->gameObject().GetComponent<ui::RectTransform>()->size();
        EXPECT_LE(text.x, room.x + 0.5f) << "wrapped inside the box";
        EXPECT_LE(text.y, room.y + 0.5f) << "no line cut off";
        // Comparing two booleans checks both directions: the short text must leave the box at its
        // minimum height, and the long one must make it grow.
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
    // The rows can be read straight after Open(), before any frame. A row without a score shows
    // words instead of its number, so the 0 given for "Coins spent" never appears.
    EXPECT_EQ(view->rows(), (std::vector<std::string>{"Highest level: 12", "Coins earned: 900",
                                                      "Coins spent: no score yet"}));
    Frames(1);
    // The lookup names no particular button, so it relies on the close button being the one it
    // finds in this scene.
    auto* close = engine.FindObjectOfType<ui::Button>();
    ASSERT_NE(close, nullptr);
    close->Press();
    // The closed view is looked for only after another frame, which gives its removal time to take
    // effect.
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
        const Transform* title = view->transform().Find("SafeArea/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->gameObject().GetComponent<ui::Text>()->text, "LEADERBOARDS");
        const Transform* player = view->transform().Find("SafeArea/Player");
        // Checks both cases at once: the player line must exist for a name and must be absent, not
        // just blank, for an empty one.
        EXPECT_EQ(player != nullptr, !name.empty());
        if (player) {
            EXPECT_EQ(player->gameObject().GetComponent<ui::Text>()->text, name);
        }
        // Closes this round's panel so that it is not still open when the next name is tried.
        view->Close();
        Frames(1);
    }
}

// Whether the rectangle of `path` under `root` lies inside the safe area.
::testing::AssertionResult InsideTheSafeArea(const Component* root, const std::string& path) {
    // A null root, such as a view that was not found, ends in the same failure message as a
    // missing path instead of a crash.
    const Transform* t = root ? root->transform().Find(path) : nullptr;
    if (!t) return ::testing::AssertionFailure() << "no " << path;
    const auto corners = t->gameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
    const Rect safe = Screen::safeArea();
    // Testing each corner means that a rectangle only partly outside fails too. With a safe area
    // from x 0 to 1170, a corner at 1170.4 passes and one at 1170.6 fails.
    for (const Vec3& c : corners) {
        if (c.x < safe.x - 0.5f || c.x > safe.x + safe.width + 0.5f || c.y < safe.y - 0.5f ||
            c.y > safe.y + safe.height + 0.5f) {
            return ::testing::AssertionFailure()
                   << path << " has a corner at " << c.x << "," << c.y << " outside the safe area "
                   << safe.x << "," << safe.y << " " << safe.width << "x" << safe.height;
        }
    }
    return ::testing::AssertionSuccess();
}

// On a phone with a notch and a gesture bar, what the player must tap or
// read on the services' own screens stays clear of both, and follows the
// safe area when the screen changes (a phone turned, a browser's bars).
TEST_F(OverlayViewsTest, ButtonsAndToastsStayInsideTheSafeArea) {
    DesktopAdSettings settings;
    // With no delay, Pump(0) is enough to finish the load, so Show() has a video to present
    // without any waiting.
    settings.loadDelaySeconds = 0;
    DesktopRewardBasedVideo video(settings);
    video.LoadAd({}, "unit");
    video.Pump(0);
    video.Show();
    // The overlay is opened on this video next, so the test stops here if the video is not
    // showing.
    ASSERT_TRUE(video.isShowing());
    auto* overlay = DesktopAdOverlay::Open(video);
    LeaderboardPanel panel;
    panel.rows = {{"Highest level", "lv", true, 12}};
    auto* board = LeaderboardPanelView::Open(panel);
    DesktopToasts::Show("Coins from your last battle: +57");
    // All three screens are already open when these shapes are applied, so they have to move to
    // the new safe area; being placed correctly once, when opened, is not enough.
    const Display shapes[] = {
        {1170, 2532, 0, {0, 100, 0, 140}},  // a notched phone upright
        {1080, 2340, 0, {0, 60, 0, 120}},   // another, the bars moved
    };
    for (const Display& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        Screen::SetDisplay(shape);
        // The frames let the layout take up the new display before the corners are read.
        Frames(2);
        EXPECT_TRUE(InsideTheSafeArea(overlay, "SafeArea/Close"));
        EXPECT_TRUE(InsideTheSafeArea(board, "SafeArea/Close"));
        EXPECT_TRUE(
            InsideTheSafeArea(engine.FindObjectOfType<DesktopToastView>(), "SafeArea/Toast"));
    }
    // The display is set through static calls and outlives this test's engine, so the default is
    // put back for the tests that follow.
    Screen::SetDisplay(Display{});
}

}  // namespace
}  // namespace rg::game
