/*
 * Sums the insets of the listed edges, converts the sum to layout units and shifts the element by
 * its difference from the previous sum, kept in applied_.
 */
#include "game/uikit/AdaptSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace rg::game {

void AdaptSafeArea::Adapt() {
    rectTransform = GetComponent<ui::RectTransform>();
    if (!rectTransform) return;
    const Rect safe = Screen::safeArea();
    const float left = safe.x, bottom = safe.y;
    // The safe area is measured from the bottom left, so the far insets are what remains: 1080 - 0
    // - 1040 leaves 40 pixels.
    const float right = float(Screen::width()) - safe.x - safe.width;
    const float top = float(Screen::height()) - safe.y - safe.height;
    Vec2 move{0, 0};
    for (AdaptDirection dir : adaptDirection) {
        switch (dir) {
            case AdaptDirection::LEFT:
                move += Vec2(left, 0);
                break;
            case AdaptDirection::RIGHT:
                move += Vec2(-right, 0);
                break;
            case AdaptDirection::TOP:
                move += Vec2(0, -top);
                break;
            case AdaptDirection::BUTTOM:
                move += Vec2(0, bottom);
                break;
            default:
                break;  // unknown authored numbers do nothing
        }
    }
    move /= CanvasScale();
    // Taking back the earlier move makes repeated passes harmless: going from -60 to -40 shifts
    // the element up by 20.
    rectTransform->SetAnchoredPosition(rectTransform->AnchoredPosition() + move - applied_);
    applied_ = move;
}

}  // namespace rg::game
