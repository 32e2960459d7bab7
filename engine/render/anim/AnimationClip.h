#pragma once
// A keyframed clip: curves that drive named properties of an object tree
// over time, optional events at times, and a wrap mode saying what happens
// past the end. Clips are shared assets (std::shared_ptr) and are never
// changed by playing them.
//
// A curve names its target by `path`, a "child/grandchild" path of object
// names below the object that plays the clip ("" is that object itself), and
// by `property`, a registered animatable property with an optional channel:
// "localPosition.x", "localEulerAngles.z", "localScale.y", "_Color.a",
// "active", "Image.fillAmount" (see AnimatedProperties.h).
#include <string>
#include <vector>

#include "engine/render/anim/AnimationCurve.h"

namespace rg {

enum class WrapMode {
    Once,          // play to the end, apply the last frame, stop
    Loop,          // start again from the beginning
    PingPong,      // play forwards, then backwards, and so on
    ClampForever,  // hold the last frame and keep playing
};

struct ClipCurve {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

// Called by the player when playback passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class AnimationClip {
  public:
    // Explicit length in seconds, or the time of the last key when <= 0.
    float Length() const;
    // Adds or replaces the curve for (path, property).
    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    const ClipCurve* FindCurve(std::string_view path, std::string_view property) const;
    // Where in the clip a playback time lands for this clip's wrap mode.
    float LocalTime(double playbackTime) const {
        return WrapTime(playbackTime, Length(), wrapMode);
    }
    static float WrapTime(double time, float length, WrapMode mode);
    bool loops() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time
};

}  // namespace rg
