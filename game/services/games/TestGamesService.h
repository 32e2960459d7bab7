#pragma once
// Games-service backend for tests: records every call in order and keeps the
// completions until the test runs them.
#include <functional>
#include <string>
#include <vector>

#include "game/services/games/GamesService.h"

namespace rg::game {

class TestGamesService : public GamesService {
  public:
    struct ScoreReport {
        int64_t score;
        std::string board;
    };

    void Configure(bool requestIdToken) override;
    void Initialize() override { calls.push_back("Initialize"); }
    void SetDebugLog(bool enabled) override;
    void Activate() override { calls.push_back("Activate"); }
    void Authenticate(std::function<void(bool)> done) override;
    GamesUser LocalUser() const override { return user; }
    void ShowLeaderboardUI() override { calls.push_back("ShowLeaderboardUI"); }
    void ShowAchievementsUI() override { calls.push_back("ShowAchievementsUI"); }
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

    // Runs the pending sign-in completion.
    void CompleteAuthentication(bool success);
    // Runs every pending completion of the other operations with `success`
    // (lists come from the fields below).
    void CompletePending(bool success);

    std::vector<std::string> calls;
    std::vector<ScoreReport> reports;
    GamesUser user{"tester", "T-1", false};
    std::vector<std::string> friends;
    std::vector<std::string> achievements;

  private:
    std::function<void(bool)> pendingAuth_;
    std::vector<std::function<void(bool)>> pending_;
};

}  // namespace rg::game
