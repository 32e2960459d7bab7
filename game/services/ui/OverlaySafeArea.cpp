#include "game/services/ui/OverlaySafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace rg::game {

void OverlaySafeArea::Follow() {
    followed_ = Screen::changeCount();
    auto* rt = gameObject().GetComponent<ui::RectTransform>();
    if (!rt) return;
    // Anchors are fractions of the canvas, which is the whole screen: the
    // safe area needs no conversion into layout units.
    const float w = float(std::max(1, Screen::width()));
    const float h = float(std::max(1, Screen::height()));
    const Rect safe = Screen::safeArea();
    rt->anchorMin = {safe.x / w, safe.y / h};
    rt->anchorMax = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

void OverlaySafeArea::Update() {
    if (followed_ != Screen::changeCount()) Follow();
}

}  // namespace rg::game
