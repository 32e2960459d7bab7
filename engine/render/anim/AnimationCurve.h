#pragma once
// A float that changes over time, given by keys. Between two keys the value
// follows the interpolation of the earlier key; before the first key and after
// the last the curve holds the end values. Keys must be sorted by time: AddKey
// keeps them so, and loaders call Sort() after filling `keys` directly.
#include <initializer_list>
#include <vector>

namespace rg {

enum class KeyInterpolation {
    Linear,    // straight line to the next key
    Constant,  // hold this value until the next key
    Smooth,    // ease through the key with a tangent taken from its neighbours
};

struct Keyframe {
    float time = 0;
    float value = 0;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);

    // Inserts a key in time order; a key at the same time is replaced.
    void AddKey(Keyframe key);
    void AddKey(float time, float value) { AddKey(Keyframe{time, value}); }
    void Sort();

    // Value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    bool empty() const { return keys.empty(); }
    float startTime() const { return keys.empty() ? 0 : keys.front().time; }
    float endTime() const { return keys.empty() ? 0 : keys.back().time; }

    std::vector<Keyframe> keys;
};

}  // namespace rg
