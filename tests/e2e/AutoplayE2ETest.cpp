// Runs `rearguard --headless --level L --autoplay --seed S --trace FILE` in a
// fresh data folder and checks the summary line against the trace of the
// same run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/AutoplayRun.h"

namespace {

namespace fs = std::filesystem;

using rg::test::AutoplayRun;
using rg::test::CountMessages;

AutoplayRun Autoplay(int level, int seed) {
    // A data folder of this process's own: runs of the suite side by side on
    // the machine would otherwise wipe, or be locked out of, each other's.
    const fs::path dir =
        fs::temp_directory_path() / ("rearguard-e2e-" + std::to_string(level) + "-" +
                                     std::to_string(seed) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return rg::test::PlayAutoplayBattle(dir, level, seed);
}

void CheckRun(int level, int seed, bool mustWin) {
    SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
    const AutoplayRun r = Autoplay(level, seed);
    EXPECT_EQ(r.exitCode, 0);
    const std::regex line(
        R"(level=(\d+) result=(won|lost) time=(\d+\.\d) kills=(\d+)/(\d+) bullets=(\d+) coins=(\d+))");
    std::smatch m;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("level=", 0) == 0) lines.push_back(l);
    }
    ASSERT_EQ(lines.size(), 1u) << r.out;
    ASSERT_TRUE(std::regex_match(lines[0], m, line)) << lines[0];
    EXPECT_EQ(std::stoi(m[1]), level);
    const bool won = m[2] == "won";
    if (mustWin) {
        EXPECT_TRUE(won) << lines[0];
    }
    const int kills = std::stoi(m[4]), quota = std::stoi(m[5]), bullets = std::stoi(m[6]);
    EXPECT_EQ(won, kills == quota) << lines[0];

    // The trace of the same run agrees with the line.
    ASSERT_FALSE(r.trace.empty());
    const nlohmann::json* end = nullptr;
    for (const auto& j : r.trace) {
        if (j.value("msg", "") == "M_UI_GAME_OVER") {
            end = &j;
            break;
        }
    }
    ASSERT_NE(end, nullptr);
    EXPECT_EQ((*end)["payload"].get<bool>(), won);
    EXPECT_NEAR((*end)["time"].get<double>(), std::stod(m[3]), 0.051);
    EXPECT_EQ(CountMessages(r, "M_GUN_SHOT"), bullets);
    // Every shot of the bot went through the HUD's aim pad.
    EXPECT_GT(CountMessages(r, "M_OPERATION_ROTATION_BEGIN"), 0);
    EXPECT_GT(CountMessages(r, "M_OPERATION_ROTATION"), 0);
    EXPECT_GE(CountMessages(r, "M_UI_UPDATE_LEVELPECENT"), kills + 1);
}

TEST(AutoplayE2E, WinsLevelOne) { CheckRun(1, 1, true); }

TEST(AutoplayE2E, PlaysLevelTwoToItsEnd) {
    CheckRun(2, 7, false);
    CheckRun(2, 11, false);
}

TEST(AutoplayE2E, BadInputFileIsAUsageError) {
    // Named after this process, as above.
    const std::string own = std::to_string(::getpid());
    const fs::path bad = fs::temp_directory_path() / ("rearguard-e2e-bad-input-" + own + ".jsonl");
    std::ofstream(bad) << "{\"frame\": 1, \"kind\": \"tap\", \"x\": 1, \"y\": 1}\n";
    const fs::path data = fs::temp_directory_path() / ("rearguard-e2e-bad-input-data-" + own);
    const std::string cmd = std::string("\"") + RG_REARGUARD_EXE +
                            "\" --headless --level 1 --frames 5 --input \"" + bad.string() +
                            "\" --data-dir \"" + data.string() + "\" > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    fs::remove(bad);
    fs::remove_all(data);
}

}  // namespace
