// Killing the game at its durable commits. A seeded three-level autoplay run
// makes some seventy fdatasync calls (counted in an uncut traced run first);
// strace kills the process with SIGKILL on entry to the Nth one, and the
// store left behind must be whole:
// - SQLite's integrity check passes and the game opens it without finding
//   damage;
// - the balance equals coins earned minus coins spent;
// - compared with the store left by a kill one commit earlier, coins spent
//   always came with what they bought (an upgrade level, bullets, a gun, a
//   lent gun), nothing was bought without its coins being spent, a check-in
//   was counted only with its gift and the wheel's day only with its prize.
// A second, scripted run visits the garage for a check-in and two spins of
// the prize wheel, killed at every one of its commits. A third kill lands
// at a random write of the autoplay run instead, in the middle of a commit
// or a checkpoint: the store it leaves must be exactly the one a kill at
// the commit before leaves.
// CTest runs a spread of the autoplay run's points; RG_CRASH_POINTS=all runs every one
// (RG_CRASH_EXE names another build's executable to measure it the same way,
// RG_CRASH_JOBS how many runs go at once, RG_CRASH_SEED which writes are drawn).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqliteDatabase.h"
#include "engine/prefs/SqliteStatement.h"

namespace {

namespace fs = std::filesystem;
using Store = std::map<std::string, long long>;

std::string Exe() {
    const char* other = std::getenv("RG_CRASH_EXE");
    return other && *other ? other : RG_REARGUARD_EXE;
}

bool StraceWorks() { return std::system("strace -f -o /dev/null true > /dev/null 2>&1") == 0; }

struct Crash {
    int point = 0;
    bool killed = false;
    std::string problem;  // empty when the store is whole
    Store store;
};

// One run of the game: its options after the executable, and what is put
// in the run's folder before it starts.
struct GameRun {
    std::vector<std::string> args;  // "{data}" and "{dir}" name the run's folders
    std::function<void(const fs::path& dir)> prepare;
};

// Starts `run` under strace, killed on entry to its `point`th call of
// `syscall` (0: not killed; `log` then receives every write and sync).
pid_t StartKilledRun(const GameRun& run, const fs::path& dir, int point,
                     const std::string& syscall = "fdatasync",
                     const std::string& log = "/dev/null") {
    fs::create_directories(dir);
    if (run.prepare) run.prepare(dir);
    std::fflush(stdout);  // or each child writes what the parent has not yet
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string out = (dir / "out.txt").string();
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(out.c_str(), "a", stderr);
        std::vector<std::string> words = {"strace", "-f", "-o", log, "-e"};
        if (point > 0) {
            words.push_back("trace=" + syscall);
            words.push_back("-e");
            words.push_back("inject=" + syscall + ":signal=SIGKILL:when=" + std::to_string(point));
        } else {
            words.push_back("trace=pwrite64,fdatasync");
        }
        words.push_back(Exe());
        for (std::string a : run.args) {
            if (a == "{data}") a = (dir / "data").string();
            if (a == "{dir}") a = dir.string();
            if (a.rfind("{dir}/", 0) == 0) a = (dir / a.substr(6)).string();
            words.push_back(a);
        }
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        ::execvp("strace", argv.data());
        ::_exit(127);
    }
    return pid;
}

std::string CheckWhole(const fs::path& data, Store& store) {
    const fs::path file = data / rg::PrefsStore::kFileName;
    if (!fs::exists(file)) return {};  // killed before the store existed
    {
        std::string error;
        auto db = rg::SqliteDatabase::Open(file, error);
        if (!db) return "cannot open: " + error;
        int rc = 0;
        const std::string check = db->QueryText("PRAGMA integrity_check", rc);
        if (check != "ok") return "integrity check: " + check;
        rg::SqliteStatement all(*db, "SELECT key, value FROM prefs");
        if (!all.ok()) return {};  // killed before the table was made
        while (all.Step() == 100 /* SQLITE_ROW */)
            store[std::string(all.ColumnText(0))] = all.ColumnInt(1);
    }
    // The game itself must take it as sound (on a copy: opening may upgrade it).
    const fs::path copy = data.parent_path() / "copy";
    fs::create_directories(copy);
    for (const auto& e : fs::directory_iterator(data))
        fs::copy_file(e.path(), copy / e.path().filename());
    auto opened = rg::PrefsStore::Open(copy / rg::PrefsStore::kFileName);
    if (!opened->setAsidePath().empty() || !opened->droppedKeys().empty())
        return "the game found damage";
    return {};
}

long long Value(const Store& s, const std::string& key) {
    const auto it = s.find(key);
    return it == s.end() ? 0 : it->second;
}

std::optional<long long> Find(const Store& s, const std::string& key) {
    const auto it = s.find(key);
    if (it == s.end()) return std::nullopt;
    return it->second;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// What a gun key reads as before it was ever written: "Gun_{0}" (unlocked)
// 0, "Gun_Bullet_{0}" 100, the upgrade levels 1.
long long DefaultOf(const std::string& gunKey) {
    if (StartsWith(gunKey, "Gun_Bullet_")) return 100;
    return gunKey.find('_', 4) == std::string::npos ? 0 : 1;
}

// What one commit changed between two stores, judged as a bookkeeper would.
std::string CheckStep(const Store& before, const Store& after) {
    const bool spent = Value(after, "PlayerConsumeCoins") > Value(before, "PlayerConsumeCoins");
    const bool gift = Find(before, "TipGetGun2") != Find(after, "TipGetGun2") ||
                      Find(before, "CheckInDayNumber") != Find(after, "CheckInDayNumber");
    bool bought = false;
    std::set<std::string> keys;
    for (const auto& [k, v] : after) keys.insert(k);
    for (const auto& [k, v] : before) keys.insert(k);
    for (const std::string& key : keys) {
        const bool item = StartsWith(key, "Gun_");
        if (!item || Find(before, key) == Find(after, key)) continue;
        const long long was = Find(before, key).value_or(DefaultOf(key));
        const long long now = Value(after, key);
        if (now > was) {
            bought = true;
            if (!spent && !gift)
                return "'" + key + "' went up to " + std::to_string(now) + " without coins spent";
        }
    }
    // A gun lent by the wheel is what a coin spin buys.
    if (Value(after, "ExperienceGunID") > 0 &&
        Find(before, "ExperienceGunID") != Find(after, "ExperienceGunID")) {
        bought = true;
    }
    if (spent && !bought) return "coins spent with nothing stored for them";
    const bool earned = Value(after, "PlayerEarnCoins") > Value(before, "PlayerEarnCoins");
    if (Value(after, "CheckInGiftNumber") > Value(before, "CheckInGiftNumber") && !earned &&
        !bought) {
        return "a check-in counted without its gift";
    }
    if (Find(before, "TurntableDayNumber") != Find(after, "TurntableDayNumber") &&
        Find(before, "ExperienceGunID") == Find(after, "ExperienceGunID")) {
        return "the day of the wheel taken without its prize";
    }
    return {};
}

// The commits of a run with `commits` of them that CTest kills at, in pairs
// so each step is judged too: the first ones (the fresh store, the
// tutorial's gifts), a spread over the purchases and level ends after, and
// the last two; with RG_CRASH_POINTS=all every one, and one past the last
// (the run's own end).
std::vector<int> Points(int commits) {
    std::vector<int> points;
    const char* all = std::getenv("RG_CRASH_POINTS");
    if (all && std::string(all) == "all") {
        for (int n = 1; n <= commits + 1; ++n) points.push_back(n);
        return points;
    }
    points = {1, 2, 3, commits - 1, commits};
    for (int k = 1; k <= 4; ++k) {
        points.push_back(commits * k / 5);
        points.push_back(commits * k / 5 + 1);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// Kills `run` at each of `points` (calls of `syscall`) and judges every
// store it leaves; the stores by point number (an unkilled run's is the
// run's last state).
std::map<int, Crash> KillAtEachPoint(const GameRun& run, const std::vector<int>& points,
                                     const std::string& syscall = "fdatasync") {
    std::map<int, Crash> crashes;
    if (!StraceWorks()) {
        ADD_FAILURE() << "strace cannot trace here (install it: scripts/bootstrap.sh)";
        return crashes;
    }
    char pattern[] = "/tmp/rg-crash-XXXXXX";
    if (!::mkdtemp(pattern)) {
        ADD_FAILURE() << "mkdtemp failed";
        return crashes;
    }
    const fs::path root = pattern;
    const char* jobsText = std::getenv("RG_CRASH_JOBS");
    const size_t jobs = jobsText ? std::max(1, std::atoi(jobsText)) : 2;

    std::map<pid_t, int> running;
    size_t next = 0;
    while (next < points.size() || !running.empty()) {
        while (next < points.size() && running.size() < jobs) {
            const int n = points[next++];
            running[StartKilledRun(run, root / std::to_string(n), n, syscall)] = n;
        }
        int status = 0;
        const pid_t done = ::wait(&status);
        if (done <= 0) {
            ADD_FAILURE() << "wait failed";
            return crashes;
        }
        const int n = running[done];
        running.erase(done);
        Crash& c = crashes[n];
        c.point = n;
        c.killed =
            WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
        c.problem = CheckWhole(root / std::to_string(n) / "data", c.store);
        const long long coins = Value(c.store, "PlayerCoins");
        const long long balance =
            Value(c.store, "PlayerEarnCoins") - Value(c.store, "PlayerConsumeCoins");
        if (c.problem.empty() && coins != balance) {
            c.problem = "balance " + std::to_string(coins) +
                        " but earned - spent = " + std::to_string(balance);
        }
    }

    int killedPoints = 0, whole = 0;
    for (auto& [n, c] : crashes) {
        if (!c.killed) continue;  // the run ended before its Nth commit
        ++killedPoints;
        const auto previous = crashes.find(n - 1);
        if (c.problem.empty() && previous != crashes.end() && previous->second.problem.empty()) {
            c.problem = CheckStep(previous->second.store, c.store);
        }
        if (c.problem.empty()) {
            ++whole;
        } else {
            ADD_FAILURE() << "killed at commit " << n << ": " << c.problem;
        }
    }
    std::printf("crash points (%s): %d killed, %d left the store whole with an exact balance\n",
                syscall.c_str(), killedPoints, whole);
    EXPECT_GT(killedPoints, 0);
    if (!::testing::Test::HasFailure()) fs::remove_all(root);
    return crashes;
}

// Every write and sync of an uncut run of `run`, in order: the thread that
// made it and whether it is a write.
std::vector<std::pair<long, bool>> TraceStoreCalls(const GameRun& run, const fs::path& dir) {
    const pid_t traced = StartKilledRun(run, dir, 0, "", (dir / "calls").string());
    int status = 0;
    if (::waitpid(traced, &status, 0) != traced || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the traced run failed";
        return {};
    }
    std::vector<std::pair<long, bool>> calls;
    std::ifstream in(dir / "calls");
    for (std::string line; std::getline(in, line);) {
        const bool write = line.find(" pwrite64(") != std::string::npos;
        const bool sync = line.find(" fdatasync(") != std::string::npos;
        if (!write && !sync) continue;  // a call resumed, or the thread's end
        calls.emplace_back(std::atol(line.c_str()), write);
    }
    return calls;
}

// The highest point a kill at a sync can reach: the syncs of the thread
// that makes the most (strace counts per thread).
int LastSync(const std::vector<std::pair<long, bool>>& calls) {
    std::map<long, int> syncs;
    int most = 0;
    for (const auto& [thread, write] : calls)
        if (!write) most = std::max(most, ++syncs[thread]);
    return most;
}

const GameRun kAutoplay{
    {"--headless", "--autoplay", "--levels", "3", "--seed", "1", "--data-dir", "{data}"}, {}};

// A folder of its own for a test's traced run, removed when the test passed.
struct TraceFolder {
    TraceFolder() {
        char pattern[] = "/tmp/rg-crash-trace-XXXXXX";
        if (::mkdtemp(pattern)) path = pattern;
    }
    ~TraceFolder() {
        if (!path.empty() && !::testing::Test::HasFailure()) fs::remove_all(path);
    }
    fs::path path;
};

TEST(CrashPointE2E, EveryCommitLeavesAWholeStoreWithAnExactBalance) {
    TraceFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const int commits = LastSync(TraceStoreCalls(kAutoplay, folder.path / "whole"));
    ASSERT_GT(commits, 20) << "the seeded run commits at every purchase and level end";
    KillAtEachPoint(kAutoplay, Points(commits));
}

// strace counts the calls it kills at per thread. The store is made on the
// start-up worker and written by the main thread after that: a write of the
// main thread can be paired with the sync before it only past the worker's
// own counts. For each such write: its number among the main thread's
// writes, and the number of the main thread's syncs before it.
struct WriteAfterSync {
    int write = 0;
    int syncsBefore = 0;
};

std::vector<WriteAfterSync> MainThreadWrites(const std::vector<std::pair<long, bool>>& calls) {
    std::map<long, std::pair<int, int>> counts;  // per thread: writes, syncs
    if (calls.empty()) return {};
    long main = calls.front().first;
    for (const auto& c : calls) main = std::min(main, c.first);  // the first thread
    int workerWrites = 0, workerSyncs = 0;
    for (const auto& [thread, write] : calls) {
        auto& [writes, syncs] = counts[thread];
        ++(write ? writes : syncs);
        if (thread != main) {
            workerWrites = std::max(workerWrites, writes);
            workerSyncs = std::max(workerSyncs, syncs);
        }
    }
    std::vector<WriteAfterSync> out;
    int writes = 0, syncs = 0;
    for (const auto& [thread, write] : calls) {
        if (thread != main) continue;
        if (!write) {
            ++syncs;
            continue;
        }
        ++writes;
        if (writes > workerWrites && syncs > workerSyncs) out.push_back({writes, syncs});
    }
    return out;
}

TEST(CrashPointE2E, AKillInTheMiddleOfAnyWriteLeavesTheStoreOfTheCommitBefore) {
    TraceFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::vector<WriteAfterSync> writes =
        MainThreadWrites(TraceStoreCalls(kAutoplay, folder.path / "whole"));
    ASSERT_GT(writes.size(), 50u) << "the run writes its store a hundred times or more";

    std::vector<WriteAfterSync> drawn = writes;
    const char* all = std::getenv("RG_CRASH_POINTS");
    if (!all || std::string(all) != "all") {
        const char* seedText = std::getenv("RG_CRASH_SEED");
        std::mt19937 random(seedText ? unsigned(std::atoi(seedText)) : 2026u);
        std::shuffle(drawn.begin(), drawn.end(), random);
        drawn.resize(std::min<size_t>(drawn.size(), 8));
    }
    std::vector<int> writePoints, syncPoints;
    for (const WriteAfterSync& w : drawn) {
        writePoints.push_back(w.write);
        syncPoints.push_back(w.syncsBefore);
    }
    std::sort(syncPoints.begin(), syncPoints.end());
    syncPoints.erase(std::unique(syncPoints.begin(), syncPoints.end()), syncPoints.end());
    const std::map<int, Crash> byWrite = KillAtEachPoint(kAutoplay, writePoints, "pwrite64");
    const std::map<int, Crash> bySync = KillAtEachPoint(kAutoplay, syncPoints);
    for (const WriteAfterSync& w : drawn) {
        const Crash& mid = byWrite.at(w.write);
        const Crash& before = bySync.at(w.syncsBefore);
        ASSERT_TRUE(mid.killed && before.killed) << "write " << w.write;
        EXPECT_EQ(mid.store, before.store)
            << "killed at write " << w.write << ", after sync " << w.syncsBefore;
    }
}

// A garage visit by script, on a store past the tutorial with 1,000 coins at
// level 2: the day's check-in (it opens by itself), a free spin of the wheel
// and a coin spin (200 coins), each prize taken. Taps are screen pixels of
// the 540x960 headless screen, from the bottom left.
TEST(CrashPointE2E, ACheckInAndTwoWheelSpinsKeepEveryPrizeWithItsPrice) {
    const GameRun visit{
        {"--headless", "--frames", "920", "--seed", "1", "--data-dir", "{data}", "--input",
         "{dir}/taps.jsonl"},
        [](const fs::path& dir) {
            fs::create_directories(dir / "data");
            auto store = rg::PrefsStore::Open(dir / "data" / rg::PrefsStore::kFileName);
            ASSERT_TRUE(store->Commit(rg::PrefsBatch()
                                          .SetInt("TeachingType", 4)
                                          .SetInt("PlayerLevel", 2)
                                          .SetInt("PlayerCoins", 1000)
                                          .SetInt("PlayerEarnCoins", 1000)));
            const struct {
                int frame, x, y;
            } taps[] = {{60, 270, 290},  {90, 139, 767},  {140, 160, 315}, {460, 270, 335},
                        {500, 139, 767}, {540, 380, 315}, {860, 270, 335}};
            std::FILE* f = std::fopen((dir / "taps.jsonl").c_str(), "w");
            ASSERT_NE(f, nullptr);
            for (const auto& t : taps) {
                for (const char* kind : {"down", "up"}) {
                    std::fprintf(f, "{\"frame\": %d, \"kind\": \"%s\", \"x\": %d, \"y\": %d}\n",
                                 t.frame + (kind[0] == 'u'), kind, t.x, t.y);
                }
            }
            std::fclose(f);
        }};
    std::vector<int> points;
    for (int n = 1; n <= 24; ++n) points.push_back(n);
    const std::map<int, Crash> crashes = KillAtEachPoint(visit, points);
    ASSERT_TRUE(crashes.count(24));
    const Crash& last = crashes.at(24);
    ASSERT_FALSE(last.killed) << "the visit makes fewer than 24 commits";
    // The visit went as scripted: otherwise the crash points above judged less.
    EXPECT_EQ(Value(last.store, "CheckInGiftNumber"), 1);
    EXPECT_EQ(Value(last.store, "PlayerEarnCoins"), 1100) << "the first day's 100 coins";
    EXPECT_EQ(Value(last.store, "PlayerConsumeCoins"), 200) << "the coin spin at level 2";
    EXPECT_GT(Value(last.store, "TurntableDayNumber"), 0);
    EXPECT_GT(Value(last.store, "ExperienceGunID"), 0);
}

}  // namespace
