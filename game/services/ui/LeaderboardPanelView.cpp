/*
 * Builds the leaderboard screen from a LeaderboardPanel in one go and takes it down again. Open
 * closes a panel that is already there, lays out cover, title, rows and button, and keeps only the
 * row texts, so the caller's data is not needed afterwards.
 */
#include "game/services/ui/LeaderboardPanelView.h"

#include "engine/core/Engine.h"
#include "game/core/text/PlayerLanguage.h"
#include "game/services/ui/OverlayWidgets.h"

namespace rg::game {

LeaderboardPanelView* LeaderboardPanelView::Open(const LeaderboardPanel& panel) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    if (auto* open = engine->FindObjectOfType<LeaderboardPanelView>()) open->Close();
    using namespace overlay;
    GameObject* root = OpenCanvas("LeaderboardPanel", 31000);
    GameObject* cover = Child(root, "Cover");
    Place(cover, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The cover lies on the root, so it also fills the screen outside the safe area, and it keeps
    // touches from the game below.
    Panel(cover, Color{0.04f, 0.06f, 0.12f, 1},
          true);  // opaque: the screen below does not read through
    GameObject* safe = SafeArea(root);
    GameObject* title = Child(safe, "Title");
    Place(title, {0, 1}, {1, 1}, {0, 120}, {0, -220});
    Label(title, InPlayerLanguage("LEADERBOARDS", "排行榜"), 64, Color{1, 0.85f, 0.3f, 1});
    // The signed-in player's name under the title, when the service has one.
    if (!panel.playerName.empty()) {
        GameObject* player = Child(safe, "Player");
        Place(player, {0, 1}, {1, 1}, {0, 70}, {0, -320});
        Label(player, panel.playerName, 40, Color{0.75f, 0.8f, 0.9f, 1});
    }

    auto* view = root->AddComponent<LeaderboardPanelView>();
    // Rows go down from the middle at 200, 80, -40 and so on; with a height of 90 that leaves gaps
    // of 30.
    float y = 200;
    for (const auto& row : panel.rows) {
        std::string text = row.title + (PlayerReadsChinese() ? "：" : ": ") +
                           (row.hasScore ? std::to_string(row.best)
                                         : InPlayerLanguage("no score yet", "暂无成绩"));
        GameObject* line = Child(safe, row.boardId);
        Place(line, {0, 0.5f}, {1, 0.5f}, {0, 90}, {0, y});
        Label(line, text, 46, Color::White());
        // Moved only after Label has used the text.
        view->rows_.push_back(std::move(text));
        y -= 120;
    }
    AddButton(safe, "Close", InPlayerLanguage("Close", "关闭"), {0.5f, 0}, {300, 120}, {0, 330},
              [view] { view->Close(); });
    return view;
}

// The view's object is the canvas root, so the whole panel goes, not just the view.
void LeaderboardPanelView::Close() { Engine::Current().Destroy(&gameObject()); }

}  // namespace rg::game
