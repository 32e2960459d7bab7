// Invariant checks: a broken one stops the program naming the condition,
// the reason and the place; a kept one costs nothing but its test.
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace rg {
namespace {

int Halve(int even) {
    RG_ASSERT(even % 2 == 0, "only even counts are halved");
    return even / 2;
}

TEST(InvariantCheck, AKeptInvariantLetsTheCodeRun) { EXPECT_EQ(Halve(8), 4); }

TEST(InvariantCheckDeathTest, ABrokenInvariantStopsWithConditionReasonAndPlace) {
#if RG_ASSERTS
    EXPECT_DEATH(
        {
            log::Configure();  // the game's logging: to stderr
            Halve(3);
        },
        "invariant broken at .*AssertTest.cpp:[0-9]+: only even counts are halved "
        "\\(even % 2 == 0\\)");
#else
    GTEST_SKIP() << "this build leaves RG_ASSERT out";
#endif
}

TEST(InvariantCheckDeathTest, FatalStopsEveryBuildWithItsLine) {
    EXPECT_DEATH(
        {
            log::Configure();
            log::Fatal("no {} left", "engine");
        },
        "no engine left");
}

}  // namespace
}  // namespace rg
