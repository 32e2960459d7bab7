/*
 * Works out how long a clip lasts, keeps one curve per path and property when curves are added
 * through SetCurve, and folds a growing playback time back into the clip.
 */
#include "engine/render/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace rg {

float AnimationClip::Length() const {
    if (length > 0) return length;
    float end = 0;
    for (const ClipCurve& c : curves) end = std::max(end, c.curve.endTime());
    for (const AnimationEvent& e : events) end = std::max(end, e.time);
    return end;
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    for (ClipCurve& c : curves) {
        if (c.path == path && c.property == property) {
            c.curve = std::move(curve);
            return;
        }
    }
    curves.push_back({std::move(path), std::move(property), std::move(curve)});
}

const ClipCurve* AnimationClip::FindCurve(std::string_view path, std::string_view property) const {
    for (const ClipCurve& c : curves) {
        if (c.path == path && c.property == property) return &c;
    }
    return nullptr;
}

float AnimationClip::WrapTime(double time, float length, WrapMode mode) {
    // Keeps a zero length away from fmod, which would return NaN.
    if (length <= 0 || time <= 0) return 0;
    const double len = length;
    switch (mode) {
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return float(std::min(time, len));
        case WrapMode::Loop: {
            const double t = std::fmod(time, len);
            // The exact end of a cycle is the start of the next one.
            return float(t);
        }
        // One period runs there and back: with length 2, time 3 folds to 2 * 2 - 3 = 1.
        case WrapMode::PingPong: {
            const double t = std::fmod(time, 2 * len);
            return float(t <= len ? t : 2 * len - t);
        }
    }
    return 0;
}

}  // namespace rg
