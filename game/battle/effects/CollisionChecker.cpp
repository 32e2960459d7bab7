/*
 * Cuts a convex polygon down to a box by passing it through six planes in turn, each pass working
 * on the corners the previous one left.
 */
#include "game/battle/effects/CollisionChecker.h"

namespace rg::game {

const std::vector<CollisionChecker::Plane> CollisionChecker::planList = {
    {Vec3(0, 0, 1), 0.5f},  {Vec3(0, 0, -1), 0.5f}, {Vec3(0, 1, 0), 0.5f},
    {Vec3(0, -1, 0), 0.5f}, {Vec3(-1, 0, 0), 0.5f}, {Vec3(1, 0, 0), 0.5f},
};

void CollisionChecker::CheckCollision(std::vector<Vec3>& vectorList) {
    for (const Plane& plane : planList) {
        if (vectorList.empty()) return;
        CheckCollision(plane, vectorList);
    }
}

void CollisionChecker::CheckCollision(const Plane& plane, std::vector<Vec3>& vectorList) {
    std::vector<Vec3> kept;
    // A plane cuts at most one corner more into a convex polygon than it had, hence the spare
    // place.
    kept.reserve(vectorList.size() + 1);
    const size_t n = vectorList.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec3 a = vectorList[i];
        // The modulo closes the loop, so the edge from the last corner to the first is cut too.
        const Vec3 b = vectorList[(i + 1) % n];
        const float da = plane.SignedDistance(a);
        const float db = plane.SignedDistance(b);
        const bool aIn = da > 0;
        const bool bIn = db > 0;
        if (aIn) kept.push_back(a);
        if (aIn != bIn) {
            // da and db differ in sign here (or one is zero), so the
            // denominator cannot vanish.
            const float t = da / (da - db);
            // With da = 0.3 and db = -0.1, t is 0.3 / 0.4 = 0.75: the cut lies three quarters of
            // the way from a to b.
            kept.push_back(a + (b - a) * t);
        }
    }
    vectorList = std::move(kept);
}

}  // namespace rg::game
