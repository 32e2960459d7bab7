#include "game/battle/effects/TargetHole.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace rg::game {

void TargetHole::Start() {
    PlaceHole(GetComponent<ui::RectTransform>());
}

void TargetHole::PlaceHole(const ui::RectTransform* fingerAt) {
    ui::RectTransform* hole = GetComponent<ui::RectTransform>();
    ui::RectTransform* target = targetRect.get();
    if (!hole || !target) {
        log::Warn("TargetHole: no hole rectangle or no target on {}", gameObject().name());
        return;
    }
    hole->anchorMin = target->anchorMin;
    hole->anchorMax = target->anchorMax;
    hole->transform().SetPosition(target->transform().position());

    ui::RectTransform* black = blackImage.get();
    if (black) {
        ui::Canvas* canvas = gameObject().GetComponentInParent<ui::Canvas>();
        ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
        if (ui::RectTransform* rootRect = root ? root->rectTransform() : nullptr)
            black->SetSizeDelta(rootRect->size());
        if (Camera* cam = uiCamera.get()) {
            // The dark image stays centred on the screen while the hole
            // moves, so it keeps covering everything around the hole.
            const Vec2 centre(float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f);
            Vec2 local(0);
            if (ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*hole, centre, cam,
                                                                             local))
                black->SetAnchoredPosition(local);
        } else {
            log::Info("TargetHole: uiCamera is not set, the dark image stays where it is");
        }
    }
    if (ui::RectTransform* finger = fingleRect.get(); finger && fingerAt)
        finger->transform().SetPosition(fingerAt->transform().position());
}

void TargetHole2::Start() {
    UpdatePosition();
}

void TargetHole2::UpdatePosition() {
    PlaceHole(fingleTargetRect.get());
}

}  // namespace rg::game
