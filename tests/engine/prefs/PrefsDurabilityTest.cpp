// A writer killed with SIGKILL in the middle of a burst must lose nothing
// whose write call had already returned, and must leave a file that opens
// cleanly (no "damaged" set-aside).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace rg {
namespace {

struct BurstCase {
    const char* name;
    int keyCycle;   // write i goes to key i % keyCycle with value i
    int killAfter;  // reports the parent waits for before the kill
};

// Test listings show the case, not the struct's bytes.
void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << c.name << " (key cycle " << c.keyCycle << ", kill after " << c.killAfter << ")";
}

std::string KeyOf(const std::string& prefix, int i, int cycle) {
    return prefix + std::to_string(i % cycle);
}

// Child: writes forever, reporting each index after its SetInt returned.
[[noreturn]] void WriteBurst(const std::filesystem::path& file, const std::string& prefix,
                             int cycle, int reportFd) {
    auto store = PrefsStore::Open(file);
    for (int32_t i = 0;; ++i) {
        if (!store->SetInt(KeyOf(prefix, i, cycle), i)) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

// Parent: collects reports, kills the writer after `killAfter` of them and
// returns the last index reported (the pipe is drained after the kill).
std::optional<int32_t> KillMidBurst(pid_t child, int readFd, int killAfter) {
    std::vector<char> bytes;
    bool killed = false;
    for (;;) {
        if (!killed && static_cast<int>(bytes.size() / sizeof(int32_t)) >= killAfter) {
            kill(child, SIGKILL);
            killed = true;
        }
        pollfd p{readFd, POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) break;  // a stuck writer fails the test below
        char chunk[4096];
        const ssize_t n = read(readFd, chunk, sizeof chunk);
        if (n <= 0) break;  // EOF: the writer is gone and everything is read
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    if (!killed) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!killed || !WIFSIGNALED(status) || bytes.size() < sizeof(int32_t)) return std::nullopt;
    int32_t last = 0;
    std::memcpy(&last, bytes.data() + (bytes.size() / sizeof last - 1) * sizeof last, sizeof last);
    return last;
}

class PrefsDurabilityTest : public ::testing::TestWithParam<BurstCase> {};

TEST_P(PrefsDurabilityTest, EveryReturnedWriteSurvivesSigkill) {
    const BurstCase& c = GetParam();
    test::TempDir dir;
    const auto file = dir / PrefsStore::kFileName;

    // Several rounds on one file, so later kills land on a store that has
    // already survived earlier ones.
    const int rounds = 3;
    size_t keysOfEarlierRounds = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::string prefix = fmt::format("r{}-", round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteBurst(file, prefix, c.keyCycle, fds[1]);
        }
        close(fds[1]);
        const auto last = KillMidBurst(child, fds[0], c.killAfter * (round + 1));
        close(fds[0]);
        ASSERT_TRUE(last.has_value()) << "writer did not report and die by SIGKILL";
        const int32_t L = *last;

        log::Capture capture;
        auto store = PrefsStore::Open(file);
        EXPECT_FALSE(store->inMemory());
        EXPECT_TRUE(store->setAsidePath().empty()) << "a killed writer left a damaged file";
        EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();

        // The write in flight at the kill (index L+1) may or may not have
        // landed; everything up to L must have.
        const int32_t inFlight = L + 1;
        size_t keysOfRound = 0;
        for (int k = 0; k < c.keyCycle && k <= inFlight; ++k) {
            const std::string key = prefix + std::to_string(k);
            // Last returned write to key k: the largest i <= L with i % cycle == k.
            const int32_t lastReturned = k <= L ? L - ((L - k) % c.keyCycle) : -1;
            const bool inFlightHere = inFlight % c.keyCycle == k;
            if (lastReturned < 0) {
                ASSERT_TRUE(inFlightHere);
                if (store->HasKey(key)) {
                    EXPECT_EQ(store->GetInt(key), inFlight) << key;
                }
            } else {
                ASSERT_TRUE(store->HasKey(key)) << "lost returned write " << lastReturned;
                const int value = store->GetInt(key);
                EXPECT_TRUE(value == lastReturned || (inFlightHere && value == inFlight))
                    << key << " = " << value << ", last returned " << lastReturned;
            }
            keysOfRound += store->HasKey(key) ? 1 : 0;
        }
        // Nothing beyond the in-flight write exists, and no earlier round
        // lost or gained keys.
        EXPECT_EQ(store->size(), keysOfEarlierRounds + keysOfRound);
        keysOfEarlierRounds += keysOfRound;
    }
}

INSTANTIATE_TEST_SUITE_P(Bursts, PrefsDurabilityTest,
                         ::testing::Values(BurstCase{"NewKeys", 1 << 30, 40},
                                           BurstCase{"Overwrites", 7, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rg
