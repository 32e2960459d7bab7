#pragma once
// A player's tap on a UI element as the event system sees it: one finger
// pressed over the middle of the element's rectangle and lifted, with a
// frame after each.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"

namespace rg::test {

// Screen-space canvases lay their elements out in screen pixels.
inline Vec2 ScreenCentreOf(GameObject& obj) {
    const auto c = obj.GetComponent<ui::RectTransform>()->GetWorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

inline void TapAt(Vec2 at, const std::function<void()>& frame) {
    for (auto kind : {PointerEvent::Kind::Down, PointerEvent::Kind::Up}) {
        Input::BeginFrame();
        PointerEvent e;
        e.kind = kind;
        e.position = at;
        Input::Push(e);
        frame();
    }
    Input::BeginFrame();
}

}  // namespace rg::test
