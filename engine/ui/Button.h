#pragma once
// A pressable control: a click (press and release over it) while it is
// active and interactable runs onClick, whose authored bindings name
// operations of scene components and whose listeners code adds.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace rg::ui {

class Button : public Selectable, public IPointerClickHandler {
  public:
    UIEvent onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Runs the click as a press would (for scripted players and tests).
    void Press();
    int clickCount() const { return clicks_; }

  private:
    int clicks_ = 0;
};

}  // namespace rg::ui
