#include "game/uikit/AdaptSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace rg::game {

void AdaptSafeArea::Start() {
    rectTransform = GetComponent<ui::RectTransform>();
    if (!rectTransform) return;
    for (AdaptDirection dir : adaptDirection) {
        const Rect safe = Screen::safeArea();
        Vec2 pos = rectTransform->AnchoredPosition();
        switch (dir) {
            case AdaptDirection::LEFT:
                pos += Vec2(safe.x, 0);
                break;
            case AdaptDirection::RIGHT:
                pos += Vec2(-safe.x, 0);
                break;
            case AdaptDirection::TOP:
                pos += Vec2(0, -safe.y);
                break;
            case AdaptDirection::BUTTOM:
                pos += Vec2(0, safe.y);
                break;
            default:
                break;  // unknown authored numbers do nothing
        }
        rectTransform->SetAnchoredPosition(pos);
    }
}

}  // namespace rg::game
