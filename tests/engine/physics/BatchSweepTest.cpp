/*
 * Drives the batch sweep and Bullet's bt32BitAxisSweep3 with identical calls and checks that they
 * hold the same overlapping pairs. Each parameter row fills a Twin, then moves, adds or drops
 * boxes and steps, and the two pair lists are compared as sets of proxy ids. That comparison only
 * works while both sweeps hand out the same ids, so boxes go in and out through Twin. Two further
 * tests look at what the pair sets cannot show: how many pairs were dropped on the way, and when a
 * dropped proxy's pairs and id are released.
 */
#include "engine/physics/detail/BatchSweep.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "tests/support/CaseNames.h"

namespace rg::test {
namespace {

using detail::BatchSweep;

// Bullet's sweep rounds coordinates to integers scaled to these corners. Both sweeps get the same
// corners, since others could change which nearly touching boxes pair.
const btVector3 kWorldMin(-1e5f, -1e5f, -1e5f);
const btVector3 kWorldMax(1e5f, 1e5f, 1e5f);

// A pair list that counts the pairs it really drops.
struct CountingPairs : btHashedOverlappingPairCache {
    int removed = 0;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override {
        // Looked up before the base call, whose return value is the pair's user data and can be
        // null for a pair that did exist.
        if (findPair(proxy0, proxy1)) ++removed;
        return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    }
};

using IdPairs = std::set<std::pair<int, int>>;
IdPairs PairsOf(btOverlappingPairCache& cache) {
    IdPairs out;
    btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const int a = pairs[i].m_pProxy0->m_uniqueId;
        const int b = pairs[i].m_pProxy1->m_uniqueId;
        // Smaller id first, so (7, 3) and (3, 7) count as one pair. The set also makes the order
        // of the cache's array irrelevant.
        out.emplace(std::min(a, b), std::max(a, b));
    }
    return out;
}

struct Bounds {
    btVector3 lo;
    btVector3 hi;
};

// The same boxes in Bullet's own sweep and in the batch sweep: both must
// keep the same pairs of the same proxy ids after every step.
struct Twin {
    // The pair lists stand before the sweeps because the sweeps hold pointers to them: members are
    // built in this order and destroyed in reverse.
    CountingPairs bulletPairs;
    CountingPairs batchPairs;
    bt32BitAxisSweep3 bullet{kWorldMin, kWorldMax, 4096, &bulletPairs, true};
    BatchSweep batch{kWorldMin, kWorldMax, &batchPairs};
    struct Box {
        btBroadphaseProxy* bullet;
        btBroadphaseProxy* batch;
        Bounds bounds;
    };
    std::vector<Box> boxes;

    void Add(const Bounds& b) {
        // Group 1 with mask -1 lets every box meet every other, so the bounds alone decide a pair.
        Box box{bullet.createProxy(b.lo, b.hi, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr),
                batch.createProxy(b.lo, b.hi, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr), b};
        EXPECT_EQ(box.bullet->m_uniqueId, box.batch->m_uniqueId);
        boxes.push_back(box);
    }
    void Move(size_t i, const Bounds& b) {
        boxes[i].bounds = b;
        bullet.setAabb(boxes[i].bullet, b.lo, b.hi, nullptr);
        batch.setAabb(boxes[i].batch, b.lo, b.hi, nullptr);
    }
    // Later boxes shift down by one, so an index kept across this call names another box.
    void Remove(size_t i) {
        bullet.destroyProxy(boxes[i].bullet, nullptr);
        batch.destroyProxy(boxes[i].batch, nullptr);
        boxes.erase(boxes.begin() + long(i));
    }
    void Step() {
        // Bullet's sweep has already updated its pairs inside setAabb.
        bullet.calculateOverlappingPairs(nullptr);
        batch.calculateOverlappingPairs(nullptr);
    }
};

Bounds Around(btVector3 center, btVector3 half) { return {center - half, center + half}; }

btVector3 RandomPoint(RandomSource& r, float spread) {
    // A braced list is evaluated left to right, so x, y and z take their draws in a fixed order.
    return {r.Range(-spread, spread), r.Range(-spread, spread), r.Range(-spread, spread)};
}

// How the boxes move from one step to the next.
struct Motion {
    const char* what;
    std::function<void(Twin&, RandomSource&)> start;
    std::function<void(Twin&, RandomSource&)> step;
};
// GoogleTest finds this by argument type and prints the name instead of the row's bytes.
void PrintTo(const Motion& row, std::ostream* os) { *os << row.what; }

void StartCrowd(Twin& t, RandomSource& r) {
    for (int i = 0; i < 80; ++i) {
        // Each box covers 1.2 by 3 on the ground, 288 for all 80, while the area they can reach is
        // 7.2 by 33, about 238: some must overlap.
        t.Add(Around({r.Range(-3.0f, 3.0f), 0.5f, r.Range(0.0f, 30.0f)}, {0.6f, 0.5f, 1.5f}));
    }
}

void ShiftAll(Twin& t, RandomSource& r, float jitter) {
    for (size_t i = 0; i < t.boxes.size(); ++i) {
        const Bounds& b = t.boxes[i].bounds;
        const btVector3 d(r.Range(-jitter, jitter), 0, -0.4f + r.Range(-jitter, jitter));
        // The new bounds are built before Move overwrites the ones b refers to.
        t.Move(i, {b.lo + d, b.hi + d});
    }
}

class BatchSweepAgrees : public ::testing::TestWithParam<Motion> {};

TEST_P(BatchSweepAgrees, KeepsTheSamePairsAsBulletsSweep) {
    Twin t;
    RandomSource r(7);
    GetParam().start(t, r);
    t.Step();
    ASSERT_EQ(PairsOf(t.bulletPairs), PairsOf(t.batchPairs));
    size_t most = 0;
    for (int step = 0; step < 60; ++step) {
        GetParam().step(t, r);
        t.Step();
        const IdPairs expected = PairsOf(t.bulletPairs);
        // Stops at the first difference, as later steps would only carry it on.
        ASSERT_EQ(expected, PairsOf(t.batchPairs)) << "step " << step;
        most = std::max(most, expected.size());
    }
    EXPECT_GT(most, 0u);  // the motion makes pairs to compare
}

INSTANTIATE_TEST_SUITE_P(
    Motions, BatchSweepAgrees,
    ::testing::Values(
        Motion{"a crowd driving together", StartCrowd,
               [](Twin& t, RandomSource& r) { ShiftAll(t, r, 0.05f); }},
        Motion{"boxes leaping anywhere",
               [](Twin& t, RandomSource& r) {
                   for (int i = 0; i < 60; ++i) t.Add(Around(RandomPoint(r, 8), {1, 1, 1}));
               },
               [](Twin& t, RandomSource& r) {
                   for (size_t i = 0; i < t.boxes.size(); ++i) {
                       if (r.Range(0, 3) == 0) t.Move(i, Around(RandomPoint(r, 8), {1, 1, 1}));
                   }
               }},
        Motion{"faces meeting on a grid",
               [](Twin& t, RandomSource& r) {
                   for (int i = 0; i < 60; ++i) {
                       // Whole-number centres make neighbours share a face exactly: a box at 2
                       // ends at 2.5, where one at 3 begins. Both sweeps must settle such ties
                       // alike.
                       const btVector3 c(float(r.Range(0, 6)), 0, float(r.Range(0, 6)));
                       t.Add(Around(c, {0.5f, 0.5f, 0.5f}));
                   }
               },
               [](Twin& t, RandomSource& r) {
                   for (size_t i = 0; i < t.boxes.size(); ++i) {
                       // Whole steps keep the faces exactly on the grid.
                       const btVector3 d(float(r.Range(-1, 2)), 0, float(r.Range(-1, 2)));
                       const Bounds& b = t.boxes[i].bounds;
                       t.Move(i, {b.lo + d, b.hi + d});
                   }
               }},
        // Too few move along an axis for it to be sorted as a whole.
        Motion{"a few leaping among parked boxes",
               [](Twin& t, RandomSource& r) {
                   for (int i = 0; i < 80; ++i) t.Add(Around(RandomPoint(r, 10), {1, 1, 1}));
               },
               [](Twin& t, RandomSource& r) {
                   for (int k = 0; k < 4; ++k) {
                       // The pick is used as an index, so the integer Range must leave out its
                       // upper bound. One box may be picked twice and so move twice before a step.
                       t.Move(size_t(r.Range(0, int(t.boxes.size()))),
                              Around(RandomPoint(r, 10), {1, 1, 1}));
                   }
               }},
        Motion{"a crowd with a few changing lanes", StartCrowd,
               [](Twin& t, RandomSource& r) {
                   for (size_t i = 0; i < t.boxes.size(); ++i) {
                       const bool turns = r.Range(0, 20) == 0;
                       // All share the same z step, so only the few that turn change their place
                       // relative to the others, and only along x.
                       const btVector3 d(turns ? r.Range(-1.0f, 1.0f) : 0, 0, -0.4f);
                       const Bounds& b = t.boxes[i].bounds;
                       t.Move(i, {b.lo + d, b.hi + d});
                   }
               }},
        Motion{"made and dropped between steps", StartCrowd,
               [](Twin& t, RandomSource& r) {
                   ShiftAll(t, r, 0.2f);
                   // The size is read again on each pass because Remove shrinks the list.
                   for (int k = 0; k < 4; ++k) t.Remove(size_t(r.Range(0, int(t.boxes.size()))));
                   for (int k = 0; k < 4; ++k) {
                       // The crowd drifts about 24 down z in 60 steps, so the range reaches back
                       // to -20 to put new boxes among it.
                       t.Add(Around({r.Range(-3.0f, 3.0f), 0.5f, r.Range(-20.0f, 30.0f)},
                                    {0.6f, 0.5f, 1.5f}));
                   }
                   // One that comes and goes before the step, one moved at once.
                   t.Add(Around({0, 0.5f, 0}, {1, 1, 1}));
                   t.Remove(t.boxes.size() - 1);
                   // This one stays, so the list grows by one a step, from 80 to 140.
                   t.Add(Around({0, 0.5f, 5}, {1, 1, 1}));
                   t.Move(t.boxes.size() - 1, Around({0, 0.5f, 6}, {1, 1, 1}));
               }},
        Motion{"beyond the world's box",
               [](Twin& t, RandomSource& r) {
                   for (int i = 0; i < 30; ++i) {
                       // Bullet's sweep clamps ends outside the world to its border. Boxes centred
                       // at x = 1.5e5 and 2.5e5 both land on 1e5 and overlap along x though they
                       // are far apart, and the batch sweep must agree.
                       t.Add(Around(RandomPoint(r, 3e5f), {2e4f, 2e4f, 2e4f}));
                   }
               },
               [](Twin& t, RandomSource& r) {
                   for (size_t i = 0; i < t.boxes.size(); ++i) {
                       t.Move(i, Around(RandomPoint(r, 3e5f), {2e4f, 2e4f, 2e4f}));
                   }
               }}),
    NameByWhat());

// The point of sorting a step at once: a crowd moving in step keeps its
// pairs, where moving one box at a time parts it from its neighbours.
TEST(BatchSweep, CrowdMovingInStepKeepsItsPairs) {
    Twin t;
    RandomSource r(3);
    StartCrowd(t, r);
    t.Step();
    const IdPairs start = PairsOf(t.batchPairs);
    ASSERT_FALSE(start.empty());
    for (int step = 0; step < 30; ++step) {
        ShiftAll(t, r, 0);
        t.Step();
    }
    EXPECT_EQ(PairsOf(t.batchPairs), start);
    // Comparing sets at the end would miss a pair dropped and found again in between; the count
    // does not.
    EXPECT_EQ(t.batchPairs.removed, 0);
    // Shows the crowd has pairs that a single move parts: with an overlap of 0.1 along z, moving
    // the front box 0.4 first leaves a gap of 0.3 until the other follows.
    EXPECT_GT(t.bulletPairs.removed, 0);
}

TEST(BatchSweep, DroppedProxyLeavesItsPairsAndItsIdIsUsedNext) {
    CountingPairs pairs;
    BatchSweep sweep(kWorldMin, kWorldMax, &pairs);
    const Bounds b = Around({0, 0, 0}, {1, 1, 1});
    btBroadphaseProxy* a =
        sweep.createProxy(b.lo, b.hi, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr);
    btBroadphaseProxy* c =
        sweep.createProxy(b.lo, b.hi, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr);
    sweep.calculateOverlappingPairs(nullptr);
    ASSERT_EQ(pairs.getNumOverlappingPairs(), 1);
    // Read before destroyProxy, after which c must not be used.
    const int id = c->m_uniqueId;
    sweep.destroyProxy(c, nullptr);
    // The pair goes with the proxy, without waiting for a step. Otherwise it would seem to belong
    // to the next proxy given this id.
    EXPECT_EQ(pairs.getNumOverlappingPairs(), 0);
    btBroadphaseProxy* d =
        sweep.createProxy(b.lo, b.hi, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr);
    EXPECT_EQ(d->m_uniqueId, id);
    // Still out of the axes until the step: it pairs then, once.
    sweep.setAabb(a, b.lo, b.hi, nullptr);
    sweep.calculateOverlappingPairs(nullptr);
    EXPECT_EQ(pairs.getNumOverlappingPairs(), 1);
    btVector3 lo, hi;
    sweep.getAabb(d, lo, hi);
    // The bounds come back exactly as given, not rounded.
    EXPECT_EQ(lo, b.lo);
    EXPECT_EQ(hi, b.hi);
}

}  // namespace
}  // namespace rg::test
