#pragma once
// Small clip builders shared by the animation tests.
#include <memory>
#include <string>

#include "engine/render/anim/AnimationClip.h"

namespace rg::test {

constexpr float kFrame = 1.0f / 60.0f;

// A clip moving `path`'s local x from 0 to `to` over `seconds`.
inline std::shared_ptr<AnimationClip> SlideX(std::string name, float seconds, float to,
                                             WrapMode mode = WrapMode::Once,
                                             std::string path = "") {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->wrapMode = mode;
    c->SetCurve(std::move(path), "localPosition.x", AnimationCurve::Linear(0, 0, seconds, to));
    return c;
}

inline AnimationEvent Event(float time, std::string function) {
    AnimationEvent e;
    e.time = time;
    e.function = std::move(function);
    return e;
}

}  // namespace rg::test
