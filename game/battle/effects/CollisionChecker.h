#pragma once
// Clips polygons to a bullet mark's box: the unit cube from -0.5 to 0.5 on
// every axis of the mark's local space. Each face is a plane whose normal
// points into the box; a point is inside when normal . p + 0.5 > 0.
#include <vector>

#include "engine/core/Math.h"

namespace rg::game {

class CollisionChecker {
  public:
    struct Plane {
        Vec3 normal{0, 1, 0};
        float distance = 0.5f;
        float SignedDistance(Vec3 p) const { return glm::dot(normal, p) + distance; }
    };

    // Forward, back, up, down, left, right: clipped in this order.
    static const std::vector<Plane> planList;

    // Clips the polygon to the whole box; the list is replaced in place and
    // is empty when nothing of the polygon lies inside.
    static void CheckCollision(std::vector<Vec3>& vectorList);
    // One clipping pass against a single plane.
    static void CheckCollision(const Plane& plane, std::vector<Vec3>& vectorList);
};

}  // namespace rg::game
