/*
 * Keeps colour keys in time order and blends between the two around a given time. Evaluate relies
 * on that order, so call Sort after editing keys directly.
 */
#include "engine/render/anim/Gradient.h"

#include <algorithm>

namespace rg {

Gradient::Gradient(std::initializer_list<GradientKey> k) : keys(k) { Sort(); }

void Gradient::Sort() {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Color::White();
    if (time <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        // With keys at 0.2 and 0.6, time 0.3 blends a quarter of the way.
        if (time < keys[i].time) {
            const GradientKey& a = keys[i - 1];
            const GradientKey& b = keys[i];
            const float span = b.time - a.time;
            return span > 0 ? Color::Lerp(a.color, b.color, (time - a.time) / span) : b.color;
        }
    }
    return keys.back().color;
}

}  // namespace rg
