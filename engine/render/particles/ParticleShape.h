#pragma once
// Where particles are born and which way they start moving, in the emitter's
// local space (z forward). The emitter's transform places and scales it.
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace rg {

enum class ParticleShapeType {
    Point,   // at the origin, moving forward
    Sphere,  // inside a ball (or on its surface), moving outward
    Cone,    // on a disc facing forward, moving forward and spreading by `angle`
    Box,     // inside a box centred on the origin, moving forward
};

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;
    // Share of the radius that emits, from the outside in: 0 = only the
    // surface (rim of the cone's disc), 1 = the whole volume.
    float radiusThickness = 1;
    float angle = 25;  // degrees, cone only
    Vec3 boxSize{1, 1, 1};
    bool randomDirection = false;  // any direction instead of the shape's own

    void Sample(RandomSource& random, Vec3& position, Vec3& direction) const;
};

// A direction spread evenly over the unit sphere.
Vec3 RandomUnitVector(RandomSource& random);

}  // namespace rg
