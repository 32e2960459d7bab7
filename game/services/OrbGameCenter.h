#pragma once
// The game's leaderboard wrapper: signs in once at start-up, reports scores
// while signed in (dropped otherwise, never queued), opens the leaderboard
// list or tells the player to sign in first. `isEditor` switches the
// service off for runs without it.
//
// Service completions are handed to the frame-loop thread and handled in
// this component's Update.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/events/OrbSingletonMono.h"
#include "game/services/MainThreadQueue.h"

namespace rg::game {

class OrbGameCenter : public OrbSingletonMono<OrbGameCenter> {
  public:
    static constexpr const char* kLoginTip =
        "You has not logged in yet. Please go to settings to login.";

    void Initial() override;
    void LoginIn();
    void ShowLeaderboardUI();
    void ReportScore(const std::string& board, int64_t score);

    // Offered by the service wrapper but not used by the game.
    void ShowAchievementsUI();
    void ReportProgress(const std::string& achievementID, double progress);
    void LoadScores(const std::string& leaderboardID);
    void LoadUserData(const std::vector<std::string>& users);
    void LoadFriends();
    void LoadAchievements();
    void LoadAchievementDescriptions();

    std::string userInfo;
    bool isLogin = false;
    bool isEditor = false;
    bool isInit = false;

  protected:
    void Update() override;

  private:
    void TipLogin();
    bool CanUseService() const { return !isEditor && isLogin; }
    // Wraps a completion so that it runs on the frame-loop thread.
    template <class... A>
    std::function<void(A...)> OnMainThread(std::type_identity_t<std::function<void(A...)>> fn);

    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
};

}  // namespace rg::game
