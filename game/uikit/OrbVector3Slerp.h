#pragma once
// Spherical interpolation between two vectors that turns about the x axis,
// in a chosen direction: clockwise takes the signed angle about +x,
// otherwise about -x (a negative angle then goes the long way round).
// Lengths blend linearly.
#include "engine/core/Math.h"

namespace rg::game {

class OrbVector3Slerp {
  public:
    static Vec3 Slerp(Vec3 from, Vec3 to, float t, bool isClockwise);
    // Signed angle in degrees, mapped so a negative angle a becomes -(a + 360).
    static float SAngle(Vec3 from, Vec3 to, bool isClockwise);
    // `from` rotated by `angle` degrees about the unit axis `n` (right-hand
    // rule). `to` is not used.
    static Vec3 RotateTo(Vec3 from, Vec3 to, float angle, Vec3 n);
    static Vec4 ToVector4(Vec3 v) { return {v.x, v.y, v.z, 0}; }
};

}  // namespace rg::game
