/*
 * Logs the calls a test triggers and parks their completions, so the test decides when and how
 * each one ends. Sign-in has a slot of its own, filled by Authenticate and run by
 * CompleteAuthentication. The other operations share one list, which CompletePending runs in call
 * order with a single result.
 */
#include "game/services/games/TestGamesService.h"

#include <utility>

namespace rg::game {

void TestGamesService::Configure(bool requestIdToken) {
    calls.push_back(requestIdToken ? "Configure(idToken)" : "Configure");
}

void TestGamesService::SetDebugLog(bool enabled) {
    calls.push_back(enabled ? "SetDebugLog(true)" : "SetDebugLog(false)");
}

void TestGamesService::Authenticate(std::function<void(bool)> done) {
    calls.push_back("Authenticate");
    // There is one slot: a second sign-in before completion replaces the first callback, which
    // then never runs.
    pendingAuth_ = std::move(done);
}

void TestGamesService::ReportScore(int64_t score, const std::string& board,
                                   std::function<void(bool)> done) {
    calls.push_back("ReportScore");
    reports.push_back({score, board});
    pending_.push_back(std::move(done));
}

void TestGamesService::ReportProgress(const std::string&, double, std::function<void(bool)> done) {
    calls.push_back("ReportProgress");
    pending_.push_back(std::move(done));
}

void TestGamesService::LoadScores(const std::string&,
                                  std::function<void(std::vector<LeaderboardScore>)> done) {
    calls.push_back("LoadScores");
    // The shared list holds callbacks taking a bool, so list results are wrapped. Scores come back
    // empty whatever the result.
    pending_.push_back([done](bool) { done({}); });
}

void TestGamesService::LoadUsers(const std::vector<std::string>&,
                                 std::function<void(std::vector<GamesUser>)> done) {
    calls.push_back("LoadUsers");
    // The user is read when the completion runs, so a test may still change it after the call. The
    // requested ids play no part.
    pending_.push_back([this, done](bool) { done({user}); });
}

void TestGamesService::LoadFriends(std::function<void(bool, std::vector<std::string>)> done) {
    calls.push_back("LoadFriends");
    pending_.push_back([this, done](bool ok) { done(ok, friends); });
}

void TestGamesService::LoadAchievements(std::function<void(std::vector<std::string>)> done) {
    calls.push_back("LoadAchievements");
    pending_.push_back([this, done](bool) { done(achievements); });
}

void TestGamesService::LoadAchievementDescriptions(
    std::function<void(std::vector<std::string>)> done) {
    calls.push_back("LoadAchievementDescriptions");
    pending_.push_back([this, done](bool) { done(achievements); });
}

void TestGamesService::CompleteAuthentication(bool success) {
    // The slot is emptied before the callback runs, so a retry started inside it is kept for the
    // next completion.
    if (auto done = std::exchange(pendingAuth_, nullptr)) done(success);
}

void TestGamesService::CompletePending(bool success) {
    // Taking the list out first lets callbacks start new requests without disturbing this loop;
    // those wait for the next CompletePending.
    auto pending = std::exchange(pending_, {});
    for (auto& done : pending) {
        if (done) done(success);
    }
}

}  // namespace rg::game
