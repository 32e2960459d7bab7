// The game loop played headless by the autoplay bot: `--levels N` goes
// garage, clearing scene, battle, level end, collect, garage ... and prints a
// line per level and a total line. The progress it leaves in the data folder
// is what the next start of the executable plays on, also after the process
// was killed (SIGKILL) in the middle of a battle.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PrefsStore.h"

#include "tests/e2e/TestFolder.h"

namespace {

namespace fs = std::filesystem;

struct Level {
    int level;
    bool won;
    double seconds;
    int kills, quota, coins;
};
struct Total {
    int levels, won, coins, gun;
};
struct RunResult {
    int exitCode = -1;
    std::vector<Level> levels;
    std::optional<Total> total;
    double gameSeconds = 0;  // the whole run's, from its closing log line
    std::string out, err;
};

class LoopE2E : public rg::test::TestFolder {
  protected:
    LoopE2E() : TestFolder("rearguard-loop-") {}

    std::vector<std::string> Args(int levels, int seed) const {
        return {RG_REARGUARD_EXE,       "--headless", "--services",           "desktop",
                "--autoplay",           "--seed",     std::to_string(seed),   "--levels",
                std::to_string(levels), "--data-dir", (dir / "data").string()};
    }

    // Starts the executable with stdout and stderr going to files.
    pid_t Spawn(const std::vector<std::string>& args) {
        const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
                ::_exit(127);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }
    RunResult Collect(int status) {
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = rg::test::ReadWholeFile(dir / "out.txt");
        r.err = rg::test::ReadWholeFile(dir / "err.txt");
        const std::regex line(
            R"(level=(\d+) result=(won|lost) time=(\d+\.\d) kills=(\d+)/(\d+) bullets=\d+ coins=(\d+))");
        const std::regex total(R"(total levels=(\d+) won=(\d+) coins=(-?\d+) gun=(\d+))");
        std::istringstream in(r.out);
        for (std::string l; std::getline(in, l);) {
            std::smatch m;
            if (std::regex_match(l, m, line)) {
                r.levels.push_back({std::stoi(m[1]), m[2] == "won", std::stod(m[3]),
                                    std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])});
            } else if (std::regex_match(l, m, total)) {
                r.total = Total{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
            }
        }
        std::smatch ran;
        const std::regex ranLine(R"(ran \d+ frames \((\d+\.\d) game seconds\))");
        if (std::regex_search(r.err, ran, ranLine)) r.gameSeconds = std::stod(ran[1]);
        return r;
    }
    RunResult Play(int levels, int seed) {
        const pid_t pid = Spawn(Args(levels, seed));
        int status = 0;
        ::waitpid(pid, &status, 0);
        return Collect(status);
    }

    struct Stored {
        int level, coins, gun;
        bool operator==(const Stored&) const = default;
    };
    Stored ReadStore(const fs::path& data) const {
        auto store = rg::PrefsStore::Open(data / rg::PrefsStore::kFileName);
        return {store->GetInt("PlayerLevel", 1), store->GetInt("PlayerCoins", 0),
                store->GetInt("PlayerGunID", 1)};
    }
    Stored ReadStore() const { return ReadStore(dir / "data"); }
    // What a copy of the live store's files holds (the running game's own
    // files are not touched).
    Stored ReadStoreCopy() const {
        const fs::path copy = dir / "copy";
        fs::remove_all(copy);
        fs::create_directories(copy);
        for (const auto& e : fs::directory_iterator(dir / "data")) {
            if (e.path().filename().string().rfind(rg::PrefsStore::kFileName, 0) == 0)
                fs::copy_file(e.path(), copy / e.path().filename());
        }
        return ReadStore(copy);
    }

    // Checks the lines of a finished run that started at `firstLevel`;
    // returns the level the next run starts at.
    int CheckLoop(const RunResult& r, int levels, int firstLevel) {
        EXPECT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
        EXPECT_EQ(int(r.levels.size()), levels) << r.out;
        EXPECT_TRUE(r.total.has_value()) << r.out;
        int next = firstLevel, won = 0;
        double battleSeconds = 0;
        for (const Level& l : r.levels) {
            EXPECT_GT(l.seconds, 0.0) << r.out;
            battleSeconds += l.seconds;
            EXPECT_EQ(l.level, next) << "a win moves on one level, a loss replays it";
            EXPECT_EQ(l.won, l.kills == l.quota) << r.out;
            won += l.won;
            next = l.level + (l.won ? 1 : 0);
        }
        // Each line times its own battle: together they fit in the run.
        EXPECT_GT(r.gameSeconds, 0.0) << "no closing log line";
        EXPECT_LE(battleSeconds, r.gameSeconds) << r.out;
        if (r.total) {
            EXPECT_EQ(r.total->levels, levels);
            EXPECT_EQ(r.total->won, won);
            // The closing line reports what the store holds.
            const Stored s = ReadStore();
            EXPECT_EQ(s.level, next);
            EXPECT_EQ(s.coins, r.total->coins);
            EXPECT_EQ(s.gun, r.total->gun);
        }
        return next;
    }
};

TEST_F(LoopE2E, ThreeLevelsThroughTheGarageAndTheProgressSurvivesARestart) {
    const RunResult first = Play(3, 5);
    const int next = CheckLoop(first, 3, 1);
    ASSERT_FALSE(first.levels.empty());
    EXPECT_TRUE(first.levels[0].won) << "the bot wins level 1";
    // Collecting paid the coins: some were earned, and the run went back to
    // the garage after each level (the clearing scene before each battle).
    int earned = 0;
    for (const Level& l : first.levels) earned += l.coins;
    EXPECT_GT(earned, 0);
    size_t clears = 0;
    for (size_t at = first.err.find("clearing scene:"); at != std::string::npos;
         at = first.err.find("clearing scene:", at + 1))
        ++clears;
    EXPECT_EQ(clears, 3u);
    // The cold start is logged once, for the first frame only.
    std::smatch started;
    const std::regex startLine(R"(first frame simulated (\d+\.\d) ms after start)");
    ASSERT_TRUE(std::regex_search(first.err, started, startLine));
    EXPECT_GT(std::stod(started[1]), 0.0);
    EXPECT_EQ(first.err.find("first frame", first.err.find(started[0]) + 1), std::string::npos);

    // A new start plays on from the stored level, coins and gun.
    const RunResult second = Play(1, 6);
    CheckLoop(second, 1, next);
}

TEST_F(LoopE2E, AKillInTheMiddleOfABattleKeepsTheStoredProgress) {
    CheckLoop(Play(1, 3), 1, 1);

    // Attempts until the kill lands inside a battle (a headless battle lasts
    // well under a second of wall time).
    const std::regex started(R"(levels: battle 1 of 2 starts at level (\d+))");
    const std::regex ended(R"(level \d+ (won|lost): )");
    bool killedInBattle = false;
    int battleLevel = 0;
    Stored before{};
    int attempts = 0;
    for (int attempt = 0; attempt < 8 && !killedInBattle; ++attempt) {
        ++attempts;
        const pid_t pid = Spawn(Args(2, 20 + attempt));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::smatch m;
        std::string err;
        bool inBattle = false;
        while (std::chrono::steady_clock::now() < deadline) {
            err = rg::test::ReadWholeFile(dir / "err.txt");
            if (std::regex_search(err, m, started)) {
                inBattle = true;
                break;
            }
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!inBattle) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            ADD_FAILURE() << "the battle never started:\n" << err;
            return;
        }
        // Frozen almost at once (a headless battle lasts only tens of
        // milliseconds of wall time), a little later on each attempt, so
        // that the log and the store can be read while nothing moves.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * attempt));
        ::kill(pid, SIGSTOP);
        err = rg::test::ReadWholeFile(dir / "err.txt");
        ASSERT_TRUE(std::regex_search(err, m, started)) << err;
        battleLevel = std::stoi(m[1].str());
        const std::string afterStart = err.substr(size_t(m.position(0)));
        killedInBattle = !std::regex_search(afterStart, ended);
        if (killedInBattle) before = ReadStoreCopy();
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    ASSERT_TRUE(killedInBattle) << "no attempt was killed inside a battle";
    RecordProperty("killAttempts", attempts);
    EXPECT_EQ(before.level, battleLevel) << "the level changes only at the level's end";

    // The store is whole after the kill: nothing set aside, the same values.
    for (const auto& e : fs::directory_iterator(dir / "data"))
        EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
    EXPECT_EQ(ReadStore(), before);

    // And the next start plays that level.
    CheckLoop(Play(1, 9), 1, battleLevel);
}

TEST_F(LoopE2E, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
    const pid_t first = Spawn(Args(3, 5));
    // The first game holds the folder once it has opened its store.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline &&
           rg::test::ReadWholeFile(dir / "err.txt").find("prefs:") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::ostringstream second;
    second << '"' << RG_REARGUARD_EXE << "\" --headless --frames 5 --data-dir \""
           << (dir / "data").string() << "\" 2> \"" << (dir / "second.txt").string() << '"';
    const int status = std::system(second.str().c_str());
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 4);
    EXPECT_NE(
        rg::test::ReadWholeFile(dir / "second.txt").find("already running with the data folder"),
        std::string::npos)
        << rg::test::ReadWholeFile(dir / "second.txt");
}

}  // namespace
