/*
 * Runs one coin number from its first frame to its removal. ShowTip writes the text, records the
 * starting positions and hands the rise to ActionMove, which moves the transform. LateUpdate then
 * carries that movement over to the anchored position, so the layout does not pull the number
 * back.
 */
#include "game/battle/player/GlodTipItem.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/uikit/ActionMove.h"

namespace rg::game {

void GlodTipItem::ShowTip(int _num) {
    if (numberText) numberText->SetText(fmt::format("+{}", _num));
    if (!actionMove) actionMove = GetComponent<ActionMove>();
    if (!actionMove) {
        Destroy(&gameObject());
        return;
    }
    if (auto* rect = GetComponent<ui::RectTransform>()) {
        // The caller has just set the anchored position. Applying the layout first brings the
        // transform up to it, so both recorded starts and the end point below describe the same
        // spot.
        rect->ApplyLayout();
        startAnchored_ = rect->AnchoredPosition();
        startLocal_ = transform().localPosition();
        rising_ = true;
    }
    const Vec3 end = transform().position() + Vec3(0, RiseInCanvas(), 0);
    // The callback holds a Ref and tests it, since the object may be gone before the move ends.
    Ref<GameObject> self = &gameObject();
    actionMove->StartMove(kRiseSeconds, end, false, [self] {
        if (self) Destroy(self.get());
    });
}

void GlodTipItem::LateUpdate() {
    if (!rising_) return;
    if (auto* rect = GetComponent<ui::RectTransform>()) {
        const Vec3 moved = transform().localPosition() - startLocal_;
        rect->SetAnchoredPosition(startAnchored_ + Vec2(moved.x, moved.y));
    }
}

float GlodTipItem::RiseInCanvas() const {
    // Screen-space canvases measure the world in screen pixels. The rise is
    // two world units of a camera canvas at its plane distance, so it covers
    // the same share of the screen on every display.
    ui::Canvas* canvas = gameObject().GetComponentInParent<ui::Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    if (canvas && canvas->renderMode == ui::RenderMode::WorldSpace) return kRiseUnits;
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    const float fov = cam ? cam->fieldOfView : 60.0f;
    const float distance = canvas ? canvas->planeDistance : 100.0f;
    // With the fallback 60 degrees and distance 100 the view is 2 * 100 * tan(30) = 115.5 units
    // high; on 1920 pixels the rise is 2 * 1920 / 115.5, about 33 pixels.
    const float worldHeight = 2.0f * distance * std::tan(fov * kDeg2Rad * 0.5f);
    const float pixels = float(Screen::height() > 0 ? Screen::height() : 1920);
    return kRiseUnits * pixels / worldHeight;
}

}  // namespace rg::game
