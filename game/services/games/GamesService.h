#pragma once
// The platform games service (leaderboards and achievements) as the game
// uses it. Completions may arrive on any thread; the game's wrapper hands
// them to the frame-loop thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rg::game {

struct GamesUser {
    std::string userName;
    std::string id;
    bool underage = false;
};

struct LeaderboardScore {
    std::string userId;
    int64_t value = 0;
};

class GamesService {
  public:
    virtual ~GamesService() = default;

    // Client set-up, in the order the game calls them.
    virtual void Configure(bool requestIdToken) = 0;
    virtual void Initialize() = 0;
    virtual void SetDebugLog(bool enabled) = 0;
    virtual void Activate() = 0;

    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual GamesUser LocalUser() const = 0;

    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ReportScore(int64_t score, const std::string& board,
                             std::function<void(bool)> done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                std::function<void(bool)> done) = 0;
    virtual void LoadScores(const std::string& board,
                            std::function<void(std::vector<LeaderboardScore>)> done) = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIds,
                           std::function<void(std::vector<GamesUser>)> done) = 0;
    virtual void LoadFriends(std::function<void(bool, std::vector<std::string>)> done) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<std::string>)> done) = 0;
    virtual void LoadAchievementDescriptions(
        std::function<void(std::vector<std::string>)> done) = 0;
};

}  // namespace rg::game
