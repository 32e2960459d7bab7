/*
 * Checks RandomSource by sampling it: an integer range leaves out its upper bound, a float range
 * may reach both ends, and equal seeds give equal sequences. The seeds are constants, so every run
 * sees the same draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace rg::test {

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    RandomSource r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The 2000 draws must hit all five values from -2 to 2. An empty or reversed range gives its
    // first argument.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, 1), 4);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    RandomSource r(11);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_FLOAT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedReplaysExactly) {
    RandomSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

}  // namespace rg::test
