#include "game/uikit/OrbHoleMask.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace rg::game {

bool OrbHoleMask::IsRaycastLocationValid(Vec2 sp, Camera* eventCamera) {
    // A switched-off hole: the dimming layer catches every touch.
    if (!isActiveAndEnabled()) return true;
    ui::RectTransform* rect = rectTransform();
    if (!rect) return true;
    return !ui::RectTransformUtility::RectangleContainsScreenPoint(*rect, sp, eventCamera);
}

}  // namespace rg::game
