#pragma once
// Small interpolation helpers shared by the tween actions.
#include <cmath>

#include "engine/core/Math.h"

namespace rg::game {

// t folded back and forth into [0, length]: 0 .. length .. 0 .. length ...
inline float PingPong(float t, float length) {
    if (length <= 0) return 0;
    const float period = 2 * length;
    float r = std::fmod(t, period);
    if (r < 0) r += period;
    return length - std::fabs(r - length);
}

// Straight line from a to b at t (not clamped).
inline Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace rg::game
