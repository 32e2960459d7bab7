#pragma once
// Start values of particles: a constant, or random between two values when
// min and max differ (drawn from the engine's seeded random source).
#include "engine/core/Color.h"
#include "engine/core/Random.h"

namespace rg {

struct MinMaxFloat {
    float min = 0;
    float max = 0;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    bool isConstant() const { return min == max; }
    float Evaluate(RandomSource& random) const;
};

struct MinMaxColor {
    Color min;
    Color max;
    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color constant) : min(constant), max(constant) {}
    constexpr MinMaxColor(Color lo, Color hi) : min(lo), max(hi) {}
    bool isConstant() const { return min == max; }
    // One random blend between the two colours, so a random colour stays on
    // the line between them.
    Color Evaluate(RandomSource& random) const;
};

}  // namespace rg
