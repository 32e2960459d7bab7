#include "engine/render/anim/AnimationCurve.h"

#include <algorithm>

namespace rg {

namespace {
bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Slope at key i from its neighbours; the ends get a flat tangent so a curve
// eases in and out of its first and last values.
float SmoothTangent(const std::vector<Keyframe>& k, size_t i) {
    if (i == 0 || i + 1 >= k.size()) return 0;
    const float dt = k[i + 1].time - k[i - 1].time;
    return dt > 0 ? (k[i + 1].value - k[i - 1].value) / dt : 0;
}
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> k) : keys(k) { Sort(); }

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve{{0, value}}; }

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    return AnimationCurve{{time0, value0}, {time1, value1}};
}

void AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys.begin(), keys.end(), key, EarlierThan);
    if (it != keys.end() && it->time == key.time) {
        *it = key;
    } else {
        keys.insert(it, key);
    }
}

void AnimationCurve::Sort() { std::stable_sort(keys.begin(), keys.end(), EarlierThan); }

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key strictly later than `time`; the segment starts one before it.
    auto it = std::upper_bound(keys.begin(), keys.end(), Keyframe{time, 0}, EarlierThan);
    const size_t i1 = size_t(it - keys.begin());
    const size_t i0 = i1 - 1;
    const Keyframe& a = keys[i0];
    const Keyframe& b = keys[i1];
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float t = (time - a.time) / span;
    switch (a.interpolation) {
        case KeyInterpolation::Constant:
            return a.value;
        case KeyInterpolation::Linear:
            return a.value + (b.value - a.value) * t;
        case KeyInterpolation::Smooth: {
            // Cubic Hermite between the two keys.
            const float m0 = SmoothTangent(keys, i0) * span;
            const float m1 = SmoothTangent(keys, i1) * span;
            const float t2 = t * t, t3 = t2 * t;
            return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * m0 +
                   (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * m1;
        }
    }
    return a.value;
}

}  // namespace rg
