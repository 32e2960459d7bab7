#include "game/uikit/AdaptBannerBg.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace rg::game {

void AdaptBannerBg::Adapt() {
    gameObject().SetActive(false);
    ui::RectTransform* rect = bgRect.get();
    if (!rect) return;
    rect->SetOffsetMax(Vec2(0, bannerH));
    rect->SetOffsetMin(Vec2(0, -bannerH));
    const float lift = Screen::safeArea().y / CanvasScale() * 0.7f + 30.0f;
    // The offsets above fix the rectangle wholly, so this never piles up.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2(0, lift));
}

}  // namespace rg::game
