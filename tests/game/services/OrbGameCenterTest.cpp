/*
 * Tests the leaderboard code at two levels. The OrbGameCenter tests use a backend that records
 * calls and holds its completions until the test releases them; a Frame() must then run before the
 * result shows in the singleton. The DesktopGamesService tests skip the engine, work on a real
 * file in a temporary directory, and imitate a restart by destroying one service and building
 * another on the same file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"

#include "game/services/games/DesktopGamesService.h"
#include "tests/game/services/ServiceFixture.h"

namespace rg::game {
namespace {

class OrbGameCenterTest : public test::ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        center = OrbGameCenter::Instance();
        ASSERT_NE(center, nullptr);
    }
    // Looks for a single recorded bridge call that holds both makeText and the login tip, so a
    // toast with some other text does not count.
    bool TipShown() const {
        const auto& calls = services.bridge->calls;
        return std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
            return c.find("makeText") != std::string::npos &&
                   c.find(OrbGameCenter::kLoginTip) != std::string::npos;
        });
    }
    OrbGameCenter* center = nullptr;
};

TEST_F(OrbGameCenterTest, InitialSetsUpTheClientThenSignsInOnce) {
    center->Initial();
    center->Initial();
    // Comparing the whole list checks the order and also that the second Initial() added no call.
    EXPECT_EQ(services.games->calls,
              (std::vector<std::string>{"Configure(idToken)", "Initialize", "SetDebugLog(true)",
                                        "Activate", "Authenticate"}));
    EXPECT_TRUE(center->isInit);
    EXPECT_FALSE(center->isLogin);
}

TEST_F(OrbGameCenterTest, SuccessfulSignInBuildsTheUserInfoOnTheFrameLoop) {
    services.games->user = {"Ann", "G-42", true};
    center->Initial();
    services.games->CompleteAuthentication(true);
    EXPECT_FALSE(center->isLogin) << "the completion waits for the frame loop";
    Frame();
    EXPECT_TRUE(center->isLogin);
    // The underage flag is written as the word True, not as 1.
    EXPECT_EQ(center->userInfo, "Username: Ann\nUser ID: G-42\nIsUnderage: True");
    EXPECT_TRUE(logs.Contains("Username: Ann"));
}

TEST_F(OrbGameCenterTest, FailedSignInDropsScoresAndTheListShowsTheTip) {
    center->Initial();
    services.games->CompleteAuthentication(false);
    Frame();
    EXPECT_TRUE(logs.Contains("Failed to authenticate"));
    // With the sign-in failed the score is dropped before it reaches the backend, so no report is
    // recorded.
    center->ReportScore("board", 10);
    EXPECT_TRUE(services.games->reports.empty());
    center->ShowLeaderboardUI();
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(
        std::count(services.games->calls.begin(), services.games->calls.end(), "ShowLeaderboardUI"),
        0);
}

TEST_F(OrbGameCenterTest, LeaderboardListBeforeTheSignInCompletesShowsTheTip) {
    center->Initial();
    center->ShowLeaderboardUI();  // the completion has not arrived yet
    EXPECT_TRUE(TipShown());
}

TEST_F(OrbGameCenterTest, SignedInReportsScoresAndLogsTheCompletion) {
    center->Initial();
    services.games->CompleteAuthentication(true);
    Frame();
    // The score is far above the 32-bit limit of 2147483647, so a narrowing anywhere on the way to
    // the backend would change it.
    center->ReportScore("earned", 1234567890123LL);
    ASSERT_EQ(services.games->reports.size(), 1u);
    EXPECT_EQ(services.games->reports[0].board, "earned");
    EXPECT_EQ(services.games->reports[0].score, 1234567890123LL);
    // Answers the score report with a failure; the handler only logs it, and the player stays
    // signed in, as the list call below shows.
    services.games->CompletePending(false);
    Frame();
    EXPECT_TRUE(logs.Contains("*** HandleProgressReported: success = False"));
    center->ShowLeaderboardUI();
    EXPECT_EQ(services.games->calls.back(), "ShowLeaderboardUI");
    EXPECT_FALSE(TipShown());
}

TEST_F(OrbGameCenterTest, EditorSwitchSkipsSignInScoresAndTheList) {
    // Must be set before Initial(), since that is where the sign-in would be started.
    center->isEditor = true;
    center->Initial();
    center->isLogin = true;  // even a signed-in flag does not matter
    center->ReportScore("board", 1);
    center->ShowLeaderboardUI();
    EXPECT_EQ(
        std::count(services.games->calls.begin(), services.games->calls.end(), "Authenticate"), 0);
    EXPECT_TRUE(services.games->reports.empty());
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(
        std::count(services.games->calls.begin(), services.games->calls.end(), "ShowLeaderboardUI"),
        0);
}

TEST_F(OrbGameCenterTest, UnusedOperationsOnlyLogTheirResults) {
    services.games->friends = {"Bo"};
    services.games->achievements = {"first-boss"};
    center->Initial();
    services.games->CompleteAuthentication(true);
    Frame();
    center->LoadScores("board");
    center->LoadUserData({"G-1"});
    center->LoadFriends();
    center->LoadAchievements();
    center->LoadAchievementDescriptions();
    center->ReportProgress("first-boss", 100.0);
    // The requests above are answered together here, and the frame after it lets their handlers
    // write the log lines checked below.
    services.games->CompletePending(true);
    Frame();
    for (const char* line :
         {"获取排行榜数据完成~~~", "加载玩家数据~~~~~", "*** HandleFriendsLoaded: success = True",
          "* friend = Bo", "* HandleAchievementsLoaded", "* achievement = first-boss",
          "*** HandleAchievementDescriptionsLoaded", "* achievementDescription = first-boss",
          "*** HandleProgressReported: success = True"}) {
        EXPECT_TRUE(logs.Contains(line)) << line;
    }
}

TEST(DesktopGamesService, BestScoresSurviveARestartAndFillThePanel) {
    std::string dir = (std::filesystem::temp_directory_path() / "rg-boards-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer, and dir
    // holds the real directory name afterwards.
    ASSERT_TRUE(mkdtemp(dir.data()));
    const auto file = std::filesystem::path(dir) / DesktopGamesService::kFileName;
    const std::vector<LeaderboardBoard> boards = {
        {"lv", "Highest level"}, {"earn", "Coins earned"}, {"spent", "Coins spent"}};
    std::string firstId;
    {
        // This service lives only to the end of the block, so it is gone before the second one
        // opens the same file.
        DesktopGamesService games(file, boards);
        games.Initialize();
        bool ok = false;
        games.ReportScore(3, "lv", [&](bool r) { ok = r; });
        EXPECT_FALSE(ok) << "not signed in yet";
        games.Authenticate([&](bool r) { ok = r; });
        ASSERT_TRUE(ok);
        firstId = games.LocalUser().id;
        games.ReportScore(3, "lv", [&](bool r) { ok = r; });
        EXPECT_TRUE(ok);
        games.ReportScore(9, "lv", nullptr);
        games.ReportScore(5, "lv", nullptr);  // lower than the best: kept at 9
        // 4000000000 does not fit a signed 32-bit integer, so the value read back below also
        // checks the width of the stored column.
        games.ReportScore(4000000000LL, "earn", nullptr);
    }
    DesktopGamesService games(file, boards);
    games.Initialize();
    games.Authenticate(nullptr);
    EXPECT_EQ(games.LocalUser().id, firstId) << "the local profile is kept";
    // Rows follow the order of boards, not of the scores. Row 0 holds 9, the best of 3, 9 and 5;
    // row 2 is listed although no score was ever reported for it.
    const LeaderboardPanel panel = games.BuildPanel();
    ASSERT_EQ(panel.rows.size(), 3u);
    EXPECT_EQ(panel.rows[0].title, "Highest level");
    EXPECT_TRUE(panel.rows[0].hasScore);
    EXPECT_EQ(panel.rows[0].best, 9);
    EXPECT_EQ(panel.rows[1].best, 4000000000LL);
    EXPECT_FALSE(panel.rows[2].hasScore);
    LeaderboardPanel shown;
    // The presenter receives the panel in place of a real screen; copying it into shown lets the
    // test look at it after the call.
    games.SetPanelPresenter([&](const LeaderboardPanel& p) { shown = p; });
    games.ShowLeaderboardUI();
    EXPECT_EQ(shown.rows.size(), 3u);
    std::filesystem::remove_all(dir);
}

// A damaged leaderboard file is set aside (one warning) and the player is
// signed in on a fresh one, instead of being warned at every use and never
// signed in again.
TEST(DesktopGamesService, DamagedFileIsSetAsideAndThePlayerSignsInAfresh) {
    // Covers two kinds of damage: a file that was never a database, and a real one cut off in the
    // middle.
    for (const std::string damage : {"garbage", "truncated"}) {
        std::string dir = (std::filesystem::temp_directory_path() / "rg-boards-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(dir.data()));
        const auto file = std::filesystem::path(dir) / DesktopGamesService::kFileName;
        const std::vector<LeaderboardBoard> boards = {{"lv", "Highest level"}};
        if (damage == "garbage") {
            // The temporary stream is closed at the end of this statement, so the bytes are on
            // file before the service opens it.
            std::ofstream(file) << std::string(5000, 'x');
        } else {
            {
                // The inner block destroys this service before the file is cut, so nothing it
                // still holds can be written back over the damage.
                DesktopGamesService games(file, boards);
                games.Authenticate(nullptr);
                // Each score goes to a board name of its own, lv0 to lv199, so the reports add up
                // in the file instead of replacing one another.
                for (int i = 0; i < 200; ++i)
                    games.ReportScore(i, "lv" + std::to_string(i), nullptr);
            }
            std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
        }
        // Capturing starts after the damage is done, so only lines logged by the service that
        // opens the damaged file are counted.
        log::Capture capture;
        DesktopGamesService games(file, boards);
        games.Initialize();
        bool signedIn = false;
        games.Authenticate([&](bool ok) { signedIn = ok; });
        EXPECT_TRUE(signedIn) << damage;
        bool stored = false;
        games.ReportScore(7, "lv", [&](bool ok) { stored = ok; });
        EXPECT_TRUE(stored) << damage;
        // Exactly one line is allowed over Initialize, Authenticate and ReportScore together; a
        // warning repeated at each use would raise the count.
        ASSERT_EQ(capture.lines().size(), 1u) << damage;
        EXPECT_NE(capture.lines()[0].find("moved it to"), std::string::npos) << capture.lines()[0];
        int copies = 0;
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test. The comparison adds 1 for a set-aside copy and 0 for any other file, including the
        // fresh database.
        for (const auto& e : std::filesystem::directory_iterator(dir))
            copies += e.path().filename().string().rfind("leaderboards.sqlite3.damaged-", 0) == 0;
        EXPECT_EQ(copies, 1) << damage;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace rg::game
