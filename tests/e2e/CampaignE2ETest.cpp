// The campaign the content is tuned for, played by the autoplay bot through
// the garage from a fresh data folder: a player who takes the videos wins
// level 30 within 45 battles, one who never does keeps winning new levels,
// and with either no battle drags: none past 150 game seconds, none but a
// boss level past 120, and the road never empty for more than 5 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/AutoplayRun.h"

namespace {

namespace fs = std::filesystem;

struct Battle {
    int number = 0, level = 0;
    bool won = false;
    double seconds = 0, longestEmpty = 0;
};

// The rows of a --report file (battle, level, result, seconds, ... longest_empty).
std::vector<Battle> ReadReport(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Battle> battles;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        if (cells.size() != 16) {
            ADD_FAILURE() << "a report row of " << cells.size() << " cells: " << line;
            continue;
        }
        battles.push_back({std::stoi(cells[0]), std::stoi(cells[1]), cells[2] == "won",
                           std::stod(cells[3]), std::stod(cells[15])});
    }
    return battles;
}

std::vector<Battle> PlayCampaign(const std::string& bot, int seed, int battles) {
    const fs::path dir = fs::temp_directory_path() /
                         ("rearguard-campaign-" + bot + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path report = dir / "report.csv";
    const rg::test::AutoplayRun run = rg::test::RunGame(
        dir / "run", "--autoplay --bot " + bot + " --seed " + std::to_string(seed) + " --levels " +
                         std::to_string(battles) + " --report \"" + report.string() + "\"");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    std::vector<Battle> played = ReadReport(report);
    fs::remove_all(dir);
    EXPECT_EQ(int(played.size()), battles);
    return played;
}

void ExpectBriskBattles(const std::vector<Battle>& battles) {
    for (const Battle& b : battles) {
        SCOPED_TRACE("battle " + std::to_string(b.number) + " at level " + std::to_string(b.level));
        const bool boss = b.level % 3 == 0;
        EXPECT_LE(b.seconds, boss ? 150.0 : 120.0);
        EXPECT_LE(b.longestEmpty, 5.0);
    }
}

TEST(CampaignE2E, APlayerWhoTakesTheVideosWinsLevel30Within45Battles) {
    const std::vector<Battle> battles = PlayCampaign("player", 1, 45);
    const auto won30 = std::find_if(battles.begin(), battles.end(),
                                    [](const Battle& b) { return b.level == 30 && b.won; });
    EXPECT_NE(won30, battles.end()) << "level 30 not won in 45 battles";
    ExpectBriskBattles(battles);
}

// Slower, but never stuck: a new level is won at least every ten battles.
TEST(CampaignE2E, APlayerWhoNeverWatchesAVideoKeepsWinningNewLevels) {
    const std::vector<Battle> battles = PlayCampaign("thrifty", 1, 45);
    int streak = 0, longest = 0, longestAt = 0;
    for (const Battle& b : battles) {
        streak = b.won ? 0 : streak + 1;
        if (streak > longest) {
            longest = streak;
            longestAt = b.level;
        }
    }
    EXPECT_LT(longest, 10) << longest << " battles lost in a row at level " << longestAt;
    ExpectBriskBattles(battles);
}

}  // namespace
