#include "game/uikit/AdaptBanner.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rg::game {

void AdaptBanner::Start() {
    rectTrans = GetComponent<ui::RectTransform>();
    if (!rectTrans) return;
    StartCoroutine(LowerAfterLayout());
}

Coroutine AdaptBanner::LowerAfterLayout() {
    // Wait for the end of the frame, when the layout of the screen is known.
    co_await Wait::EndOfFrame();
    originPos = rectTrans->AnchoredPosition();
    rectTrans->SetAnchoredPosition(originPos - Vec2(0, deltaPosY));
}

}  // namespace rg::game
