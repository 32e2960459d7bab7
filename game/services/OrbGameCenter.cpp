/*
 * Initial sets up and activates the games backend and then starts the sign-in. Requests that have
 * a completion wrap it with OnMainThread, which parks it on queue_ until Update drains it. The
 * sign-in completion sets isLogin, and that flag together with isEditor decides whether later
 * calls reach the service. The answers to score, user, friend and achievement queries are only
 * logged, not stored.
 */
#include "game/services/OrbGameCenter.h"

#include "engine/core/Log.h"
#include "game/services/Services.h"
#include "game/services/native/PelNative.h"

namespace rg::game {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// type_identity_t keeps fn out of template deduction, so a lambda can be passed and converted to
// std::function; in return the caller must name the argument types, as in OnMainThread<bool>. The
// arguments are copied into the task, since it runs after the service's call has returned. A
// completion that arrives once the queue is gone is dropped.
template <class... A>
std::function<void(A...)> OrbGameCenter::OnMainThread(
    std::type_identity_t<std::function<void(A...)>> fn) {
    std::weak_ptr<MainThreadQueue> queue = queue_;
    return [queue, fn](A... args) {
        if (auto q = queue.lock()) q->Post([fn, args...] { fn(args...); });
    };
}

void OrbGameCenter::Initial() {
    if (isInit) return;
    GamesService& games = Services::Games();
    games.Configure(true);
    games.Initialize();
    games.SetDebugLog(true);
    games.Activate();
    // This only starts the sign-in: isLogin stays false until Update drains the completion, so
    // scores reported before then are dropped.
    LoginIn();
    isInit = true;
    log::Info("OrbGameCenter: leaderboard service initialised");
}

void OrbGameCenter::LoginIn() {
    if (isEditor) return;
    GamesService& games = Services::Games();
    // The completion keeps a reference to the backend, so that backend must still exist when
    // Update runs it.
    games.Authenticate(OnMainThread<bool>([this, &games](bool success) {
        if (success) {
            const GamesUser user = games.LocalUser();
            userInfo = "Username: " + user.userName + "\nUser ID: " + user.id +
                       "\nIsUnderage: " + TrueFalse(user.underage);
            log::Info("{}", userInfo);
            isLogin = true;
        } else {
            log::Info("Failed to authenticate");
            // LoginIn can be called again, and a failed attempt also clears an earlier successful
            // sign-in.
            isLogin = false;
        }
    }));
}

void OrbGameCenter::ShowLeaderboardUI() {
    // In editor mode the call ends without the sign-in tip; the tip is for a player who could sign
    // in.
    if (isEditor) return;
    if (isLogin) {
        Services::Games().ShowLeaderboardUI();
    } else {
        TipLogin();
    }
}

void OrbGameCenter::TipLogin() {
    // With no native helper present the tip is skipped silently.
    if (PelNative* native = PelNative::Instance()) native->NativeTip("", kLoginTip, "");
}

void OrbGameCenter::ReportScore(const std::string& board, int64_t score) {
    if (!CanUseService()) return;
    // A failed report is only logged; the score is neither kept nor sent again.
    Services::Games().ReportScore(score, board, OnMainThread<bool>([](bool success) {
                                      log::Info("*** HandleProgressReported: success = {}",
                                                TrueFalse(success));
                                  }));
}

void OrbGameCenter::ShowAchievementsUI() {
    if (isEditor) return;
    if (isLogin) {
        Services::Games().ShowAchievementsUI();
    } else {
        TipLogin();
    }
}

void OrbGameCenter::ReportProgress(const std::string& achievementID, double progress) {
    if (!CanUseService()) return;
    Services::Games().ReportProgress(achievementID, progress, OnMainThread<bool>([](bool success) {
                                         log::Info("*** HandleProgressReported: success = {}",
                                                   TrueFalse(success));
                                     }));
}

void OrbGameCenter::LoadScores(const std::string& leaderboardID) {
    if (!CanUseService()) return;
    Services::Games().LoadScores(leaderboardID, OnMainThread<std::vector<LeaderboardScore>>(
                                                    [](std::vector<LeaderboardScore>) {
                                                        log::Info("获取排行榜数据完成~~~");
                                                    }));
}

void OrbGameCenter::LoadUserData(const std::vector<std::string>& users) {
    if (!CanUseService()) return;
    Services::Games().LoadUsers(
        users, OnMainThread<std::vector<GamesUser>>(
                   [](std::vector<GamesUser>) { log::Info("加载玩家数据~~~~~"); }));
}

void OrbGameCenter::LoadFriends() {
    if (!CanUseService()) return;
    // Both template arguments are needed to match the two-parameter completion, and the two values
    // travel in one task. The names are logged whatever success says.
    Services::Games().LoadFriends(OnMainThread<bool, std::vector<std::string>>(
        [](bool success, std::vector<std::string> friends) {
            log::Info("*** HandleFriendsLoaded: success = {}", TrueFalse(success));
            for (const auto& f : friends) log::Info("* friend = {}", f);
        }));
}

void OrbGameCenter::LoadAchievements() {
    if (!CanUseService()) return;
    Services::Games().LoadAchievements(
        OnMainThread<std::vector<std::string>>([](std::vector<std::string> list) {
            log::Info("* HandleAchievementsLoaded");
            for (const auto& a : list) log::Info("* achievement = {}", a);
        }));
}

void OrbGameCenter::LoadAchievementDescriptions() {
    if (!CanUseService()) return;
    Services::Games().LoadAchievementDescriptions(
        OnMainThread<std::vector<std::string>>([](std::vector<std::string> list) {
            log::Info("*** HandleAchievementDescriptionsLoaded");
            for (const auto& d : list) log::Info("* achievementDescription = {}", d);
        }));
}

// Completions run nowhere else, so without this call isLogin would never become true.
void OrbGameCenter::Update() { queue_->Drain(); }

}  // namespace rg::game
