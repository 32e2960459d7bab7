/*
 * Keeps a control's selection state and fades its target graphic to the matching colour. Evaluate
 * derives the state from the interactable flags, the press flag and IsSelected, and ApplyState
 * records it and starts the fade. Pointer events apply it at once, while Update catches changes
 * that arrive without an event.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace rg::ui {

void Selectable::OnCreate() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // A press held while the component was disabled is forgotten, and the colour is set without a
    // fade.
    isPointerDown_ = false;
    ApplyState(Evaluate(), true);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::GroupsAllowInteraction(transform());
}

SelectionState Selectable::Evaluate() const {
    // The order sets the priority: disabled hides a press, and a press hides selection.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (IsSelected()) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::ApplyState(SelectionState s, bool instant) {
    state_ = s;
    applied_ = true;
    Graphic* g = targetGraphic.get();
    if (transition != Transition::ColorTint || !g) return;
    Color c = colors.normalColor;
    switch (s) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float m = colors.colorMultiplier;
    // Each channel is capped at 1: 0.78 with a multiplier of 2 gives 1.56, stored as 1.
    c = {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f),
         std::min(c.a * m, 1.0f)};
    g->CrossFadeColor(c, instant ? 0 : colors.fadeDuration, true);
}

void Selectable::Update() {
    const SelectionState s = Evaluate();
    if (!applied_ || s != state_) ApplyState(s, false);
    if (Graphic* g = targetGraphic.get()) g->UpdateTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    isPointerDown_ = true;
    ApplyState(Evaluate(), false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when not interactable, so a control disabled during a press does not come back
    // pressed.
    isPointerDown_ = false;
    ApplyState(Evaluate(), false);
}

}  // namespace rg::ui
