/*
 * Counts and forwards clicks while the button is active and interactable; Press takes the same
 * path.
 */
#include "engine/ui/Button.h"

namespace rg::ui {

void Button::OnPointerClick(PointerEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ++clicks_;
    onClick.Invoke(&data);
}

void Button::Press() {
    PointerEventData data;
    OnPointerClick(data);
}

}  // namespace rg::ui
