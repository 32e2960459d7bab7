#pragma once
// Queries on the current engine's physics world. Without a world every cast
// misses.
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace rg {

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider on a layer of `layerMask` along the ray within
    // `maxDistance` (trigger colliders included); fills `hit` when it meets one.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                        RaycastHit& hit);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask::Everything());
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit);

    static Vec3 gravity();
    static void SetGravity(Vec3 g);
    // Takes transforms moved by code into the world before the next cast.
    static void SyncTransforms();
};

}  // namespace rg
