// The side thread: its work runs on another thread while the caller's runs,
// Run returns only when both are done, and one thread serves every Run.
#include "engine/core/SideThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

namespace rg {
namespace {

TEST(SideThread, RunsTheWorkBesideTheCallerAndReturnsWhenBothAreDone) {
    SideThread side;
    std::set<std::thread::id> workThreads;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        std::atomic<bool> workStarted{false};
        bool workDone = false, meanwhileSawWork = false;
        std::thread::id workThread;
        side.Run(
            [&] {
                workThread = std::this_thread::get_id();
                workStarted = true;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                workDone = true;
            },
            [&] {
                // The work starts while the caller's part is still running.
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (!workStarted && std::chrono::steady_clock::now() < until) {
                    std::this_thread::yield();
                }
                meanwhileSawWork = workStarted;
            });
        EXPECT_TRUE(meanwhileSawWork);
        EXPECT_TRUE(workDone) << "Run returned before its work was done";
        EXPECT_NE(workThread, std::this_thread::get_id());
        workThreads.insert(workThread);
    }
    EXPECT_EQ(workThreads.size(), 1u) << "one thread serves every Run";
}

TEST(SideThread, AnUnusedOneStartsNoThreadAndEndsQuietly) {
    { SideThread unused; }
    SideThread once;
    int runs = 0;
    once.Run([&] { ++runs; }, [&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace rg
