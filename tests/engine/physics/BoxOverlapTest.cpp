#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/detail/BoxOverlap.h"
#include "engine/physics/detail/BulletMath.h"
#include "tests/support/CaseNames.h"

namespace rg::test {
namespace {

using detail::BoxContactPoint;
using detail::BoxesOverlap;
using detail::BoxProximity;
using detail::MeasureBoxes;
using detail::OrientedBox;

OrientedBox MakeBox(Vec3 center, Vec3 size, Vec3 eulerDegrees = {0, 0, 0}) {
    OrientedBox b;
    b.center = center;
    b.axes = glm::mat3_cast(QuatFromEuler(eulerDegrees));
    b.half = size * 0.5f;
    return b;
}

bool Inside(const OrientedBox& box, Vec3 p, float tolerance) {
    const Vec3 d = p - box.center;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(glm::dot(d, box.axes[k])) > box.half[k] + tolerance) return false;
    }
    return true;
}

// Known placements: the separation (negative when overlapping) and the
// normal on b, the same from either side.
struct Placement {
    const char* what;
    OrientedBox a;
    OrientedBox b;
    float separation;
    Vec3 normalOnB;  // zero when any direction will do
};
void PrintTo(const Placement& row, std::ostream* os) { *os << row.what; }

const float kDiagonal = std::sqrt(2.0f);

class BoxMeasure : public ::testing::TestWithParam<Placement> {};

TEST_P(BoxMeasure, SeparationAndNormalOfAKnownPlacement) {
    const Placement& c = GetParam();
    const BoxProximity p = MeasureBoxes(c.a, c.b);
    EXPECT_NEAR(p.separation, c.separation, 1e-4f);
    EXPECT_NEAR(glm::length(p.normalOnB), 1.0f, 1e-5f);
    if (glm::length(c.normalOnB) > 0) {
        EXPECT_GT(glm::dot(p.normalOnB, c.normalOnB), 0.9999f);
    }
    // The same pair seen from the other side.
    const BoxProximity q = MeasureBoxes(c.b, c.a);
    EXPECT_NEAR(q.separation, p.separation, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    KnownPlacements, BoxMeasure,
    ::testing::Values(
        Placement{"apart along x",
                  MakeBox({3, 0, 0}, {1, 1, 1}),
                  MakeBox({0, 0, 0}, {1, 1, 1}),
                  2,
                  {1, 0, 0}},
        Placement{"faces touching",
                  MakeBox({0, 0, -2}, {1, 1, 2}),
                  MakeBox({0, 0, 0}, {1, 1, 2}),
                  0,
                  {0, 0, -1}},
        Placement{"shallow overlap from above",
                  MakeBox({0, 0.75f, 0}, {4, 1, 4}),
                  MakeBox({0, 0, 0}, {2, 1, 2}),
                  -0.25f,
                  {0, 1, 0}},
        // A box turned 45 degrees about y and one placed diagonally off its
        // face: their bounding boxes overlap, the boxes stay apart.
        Placement{"corner short of a turned face", MakeBox({0, 0, 0}, {1, 1, 1}, {0, 45, 0}),
                  MakeBox(Vec3(1 + 0.6f * kDiagonal, 0, 1 + 0.6f * kDiagonal) * 0.5f, {1, 1, 1}),
                  0.1f, Vec3(-1, 0, -1) / kDiagonal},
        // Two edges crossing at right angles, a gap of 0.1 between them.
        Placement{"crossed edges apart",
                  MakeBox({0, kDiagonal + 0.1f, 0}, {1, 1, 1}, {0, 0, 45}),
                  MakeBox({0, 0, 0}, {1, 1, 1}, {45, 0, 0}),
                  0.1f,
                  {0, 1, 0}},
        Placement{"same centre",
                  MakeBox({0, 0, 0}, {2, 2, 2}),
                  MakeBox({0, 0, 0}, {1, 4, 1}),
                  -1.5f,
                  {0, 0, 0}}),
    NameByWhat());

// Random boxes against Bullet's GJK/EPA on the same (margin-free) boxes: the
// separation is the true penetration depth when they overlap and never more
// than the true distance when they are apart.
TEST(BoxOverlap, AgreesWithGjkOnRandomBoxes) {
    RandomSource rnd(5);
    int overlapping = 0;
    int apart = 0;
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        auto randomBox = [&](Vec3 center) {
            return MakeBox(
                center, {rnd.Range(0.2f, 4.0f), rnd.Range(0.2f, 2.0f), rnd.Range(0.2f, 5.0f)},
                {rnd.Range(0.0f, 360.0f), rnd.Range(0.0f, 360.0f), rnd.Range(0.0f, 360.0f)});
        };
        const OrientedBox a = randomBox({0, 0, 0});
        const OrientedBox b =
            randomBox({rnd.Range(-3.5f, 3.5f), rnd.Range(-2.5f, 2.5f), rnd.Range(-4.0f, 4.0f)});

        btBoxShape shapeA(detail::ToBt(a.half));
        btBoxShape shapeB(detail::ToBt(b.half));
        shapeA.setMargin(0);
        shapeB.setMargin(0);
        auto pose = [](const OrientedBox& box) {
            return btTransform(btMatrix3x3(box.axes[0].x, box.axes[1].x, box.axes[2].x,
                                           box.axes[0].y, box.axes[1].y, box.axes[2].y,
                                           box.axes[0].z, box.axes[1].z, box.axes[2].z),
                               detail::ToBt(box.center));
        };
        btGjkEpaSolver2::sResults results;
        ASSERT_TRUE(btGjkEpaSolver2::SignedDistance(&shapeA, pose(a), &shapeB, pose(b),
                                                    btVector3(1, 0, 0), results));
        const float truth = results.distance;

        const BoxProximity p = MeasureBoxes(a, b);
        if (truth < -1e-3f) {
            ++overlapping;
            EXPECT_NEAR(p.separation, truth, 2e-3f + 1e-3f * std::abs(truth));
            const Vec3 point = BoxContactPoint(a, b, p);
            EXPECT_TRUE(Inside(a, point, 1e-4f));
            EXPECT_TRUE(Inside(b, point, 1e-4f));
            // Pushed out along the normal by the depth (faces are preferred
            // over slightly shallower edge pairs), the boxes come apart.
            OrientedBox moved = a;
            moved.center += p.normalOnB * (-p.separation * 1.06f + 1e-3f);
            EXPECT_GT(MeasureBoxes(moved, b).separation, 0.0f);
        } else if (truth > 1e-3f) {
            ++apart;
            EXPECT_GT(p.separation, 0.0f);
            EXPECT_LE(p.separation, truth + 1e-4f);
        }
    }
    // Both kinds of placement were exercised.
    EXPECT_GT(overlapping, 100);
    EXPECT_GT(apart, 100);
}

// The overlap test decides as the measure's sign does, on random boxes and
// on placements at the border: faces meeting exactly, boxes a hair apart
// across a face or an edge pair, and parallel boxes (no edge axes).
TEST(BoxOverlap, OverlapTestAgreesWithTheMeasure) {
    struct Case {
        const char* name;
        OrientedBox a;
        OrientedBox b;
        bool overlap;
    };
    const Case cases[] = {
        {"faces meeting", MakeBox({0, 0, 0}, {2, 2, 2}), MakeBox({2, 0, 0}, {2, 2, 2}), true},
        {"a hair apart", MakeBox({0, 0, 0}, {2, 2, 2}), MakeBox({2.001f, 0, 0}, {2, 2, 2}), false},
        {"parallel and inside", MakeBox({0, 0, 0}, {4, 4, 4}), MakeBox({0.5f, 0, 0}, {1, 1, 1}),
         true},
        // a's top edge along x crossing b's bottom edge along z, 2.83 apart
        // at their centres when they meet: only an edge-pair axis parts them.
        {"edges crossing apart", MakeBox({0, 0, 0}, {2, 2, 2}, {45, 0, 0}),
         MakeBox({0, 2.9f, 0}, {2, 2, 2}, {0, 0, 45}), false},
        {"edges crossing through", MakeBox({0, 0, 0}, {2, 2, 2}, {45, 0, 0}),
         MakeBox({0, 2.7f, 0}, {2, 2, 2}, {0, 0, 45}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MeasureBoxes(c.a, c.b).separation <= 0, c.overlap);
        EXPECT_EQ(BoxesOverlap(c.a, c.b), c.overlap);
        EXPECT_EQ(BoxesOverlap(c.b, c.a), c.overlap);
    }
    EXPECT_NEAR(std::abs(MeasureBoxes(cases[3].a, cases[3].b).normalOnB.y), 1.0f, 1e-4f);

    RandomSource rnd(9);
    int overlapping = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vec3 size{rnd.Range(0.2f, 4.0f), rnd.Range(0.2f, 2.0f), rnd.Range(0.2f, 5.0f)};
        // Every other pair is turned only about y, as cars on the road are.
        const Vec3 turn =
            i % 2 ? Vec3(0, rnd.Range(0.0f, 360.0f), 0)
                  : Vec3(rnd.Range(0.0f, 360.0f), rnd.Range(0.0f, 360.0f), rnd.Range(0.0f, 360.0f));
        const OrientedBox a = MakeBox({0, 0, 0}, size, turn);
        const OrientedBox b =
            MakeBox({rnd.Range(-4.0f, 4.0f), rnd.Range(-2.5f, 2.5f), rnd.Range(-4.0f, 4.0f)},
                    {rnd.Range(0.2f, 4.0f), rnd.Range(0.2f, 2.0f), rnd.Range(0.2f, 5.0f)},
                    {0, rnd.Range(0.0f, 360.0f), i % 2 ? 0 : rnd.Range(0.0f, 360.0f)});
        const bool measured = MeasureBoxes(a, b).separation <= 0;
        ASSERT_EQ(BoxesOverlap(a, b), measured) << i;
        overlapping += measured ? 1 : 0;
    }
    EXPECT_GT(overlapping, 500);
    EXPECT_LT(overlapping, 3500);
}

}  // namespace
}  // namespace rg::test
