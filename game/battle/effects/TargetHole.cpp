#include "game/battle/effects/TargetHole.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace rg::game {

namespace {

// A UI element's world position, with its layout brought up to date.
Vec3 WorldPosition(const ui::RectTransform& rt) {
    rt.ApplyLayout();
    return rt.transform().position();
}

// Layout drives a UI element's Transform, so a world position is reached by
// moving the anchored position by the offset, seen in the parent's space.
void SetWorldPosition(ui::RectTransform& rt, Vec3 world) {
    const Vec3 offset = world - WorldPosition(rt);
    Mat4 toParent(1.0f);
    if (const ui::RectTransform* parent = rt.parentRect())
        toParent = parent->worldToLocalMatrix();
    else if (const Transform* parentT = rt.transform().parent())
        toParent = parentT->worldToLocalMatrix();
    rt.anchoredPosition += Vec2(toParent * Vec4(offset, 0.0f));
}

}  // namespace

void TargetHole::Adapt() { PlaceHole(GetComponent<ui::RectTransform>()); }

void TargetHole::PlaceHole(const ui::RectTransform* fingerAt) {
    ui::RectTransform* hole = GetComponent<ui::RectTransform>();
    ui::RectTransform* target = targetRect.get();
    if (!hole || !target) {
        log::Warn("TargetHole: no hole rectangle or no target on {}", gameObject().name());
        return;
    }
    AdaptedRootCanvas();  // measured on the canvas as it is for this screen
    hole->anchorMin = target->anchorMin;
    hole->anchorMax = target->anchorMax;
    SetWorldPosition(*hole, WorldPosition(*target));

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
        SetWorldPosition(*finger, WorldPosition(*fingerAt));
}

void TargetHole2::UpdatePosition() { PlaceHole(fingleTargetRect.get()); }

}  // namespace rg::game
