#pragma once
// A colour that changes over a 0..1 range (a particle's life, for one),
// blended linearly between colour keys; alpha is part of each key. Before the
// first key and after the last the end colours hold. Keys sorted by time.
#include <initializer_list>
#include <vector>

#include "engine/core/Color.h"

namespace rg {

struct GradientKey {
    float time = 0;
    Color color;
};

class Gradient {
  public:
    Gradient() = default;
    Gradient(std::initializer_list<GradientKey> k);

    void Sort();
    // White for a gradient without keys, so an unset gradient changes nothing.
    Color Evaluate(float time) const;

    std::vector<GradientKey> keys;
};

}  // namespace rg
