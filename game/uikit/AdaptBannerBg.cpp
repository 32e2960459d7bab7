#include "game/uikit/AdaptBannerBg.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace rg::game {

void AdaptBannerBg::Start() {
    gameObject().SetActive(false);
    ui::RectTransform* rect = bgRect.get();
    if (!rect) return;
    rect->SetOffsetMax(Vec2(0, bannerH));
    rect->SetOffsetMin(Vec2(0, -bannerH));
    rect->SetAnchoredPosition(rect->AnchoredPosition() +
                              Vec2(0, Screen::safeArea().y * 0.7f + 30.0f));
}

}  // namespace rg::game
