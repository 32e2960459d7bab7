#pragma once
// Games service for desktop builds: a local player profile and the
// leaderboards kept in SQLite in the data folder ("leaderboards.sqlite3"),
// so best scores survive restarts. The leaderboard list is a panel of the
// configured boards with their best scores; without a window the panel is
// written to the log. Damage is handled as for the progress store: a damaged
// file is set aside with a timestamp and a fresh one used.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/games/GamesService.h"

namespace rg {
class SqliteDatabase;
}

namespace rg::game {

struct LeaderboardBoard {
    std::string id;
    std::string title;
};

struct LeaderboardPanel {
    struct Row {
        std::string title;
        std::string boardId;
        bool hasScore = false;
        int64_t best = 0;
    };
    std::string playerName;
    std::vector<Row> rows;
};

class DesktopGamesService : public GamesService {
  public:
    static constexpr const char* kFileName = "leaderboards.sqlite3";

    DesktopGamesService(std::filesystem::path file, std::vector<LeaderboardBoard> boards);
    ~DesktopGamesService() override;

    void Configure(bool) override {}
    void Initialize() override;
    void SetDebugLog(bool) override {}
    void Activate() override {}
    void Authenticate(std::function<void(bool)> done) override;
    GamesUser LocalUser() const override { return user_; }
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void ReportScore(int64_t score, const std::string& board,
                     std::function<void(bool)> done) override;
    void ReportProgress(const std::string& achievementId, double progress,
                        std::function<void(bool)> done) override;
    void LoadScores(const std::string& board,
                    std::function<void(std::vector<LeaderboardScore>)> done) override;
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(std::vector<GamesUser>)> done) override;
    void LoadFriends(std::function<void(bool, std::vector<std::string>)> done) override;
    void LoadAchievements(std::function<void(std::vector<std::string>)> done) override;
    void LoadAchievementDescriptions(std::function<void(std::vector<std::string>)> done) override;

    // The panel that ShowLeaderboardUI presents, built from the stored scores.
    LeaderboardPanel BuildPanel();
    // Who shows the panel on screen (it is always written to the log too).
    void SetPanelPresenter(std::function<void(const LeaderboardPanel&)> presenter);

  private:
    // Opens the file once; a damaged one is set aside with a timestamp and
    // a fresh one started. When even that fails it says so once.
    bool Open();
    bool TryOpen(std::string& reason, bool& damaged);
    bool EnsureProfile();

    std::filesystem::path file_;
    std::vector<LeaderboardBoard> boards_;
    std::unique_ptr<SqliteDatabase> db_;
    GamesUser user_;
    bool signedIn_ = false;
    bool unusable_ = false;
    std::function<void(const LeaderboardPanel&)> presenter_;
};

}  // namespace rg::game
