#pragma once
// The desktop leaderboard list: one row per board with the player's best
// score, over a dark cover, closed by its button.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/games/DesktopGamesService.h"

namespace rg::game {

class LeaderboardPanelView : public Component {
  public:
    // Opens the panel (needs a current engine); an open one is replaced.
    static LeaderboardPanelView* Open(const LeaderboardPanel& panel);

    // The rows as shown ("Highest level: 12").
    const std::vector<std::string>& rows() const { return rows_; }
    void Close();

  private:
    std::vector<std::string> rows_;
};

}  // namespace rg::game
