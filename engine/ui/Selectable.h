#pragma once
// Base of controls the player presses (buttons, input fields). While not
// interactable (its own flag or an enclosing canvas group) it ignores
// presses and shows the disabled colour. The colour tint transition tints
// the target graphic with the colour of the current state.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace rg::ui {

class Graphic;

enum class Transition { None = 0, ColorTint = 1 };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Pressed, Selected, Disabled };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // default: the graphic on this object

    bool Interactable() const { return interactable; }
    void SetInteractable(bool v) { interactable = v; }
    // Its own flag and every enclosing canvas group allow it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

  protected:
    bool isPointerDown_ = false;
    virtual bool IsSelected() const { return false; }

  private:
    SelectionState Evaluate() const;
    void ApplyState(SelectionState s, bool instant);
    SelectionState state_ = SelectionState::Normal;
    bool applied_ = false;
};

}  // namespace rg::ui
