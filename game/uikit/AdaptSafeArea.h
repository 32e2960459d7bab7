#pragma once
// Moves a UI element away from the screen's unsafe edges (notches, rounded
// corners, system bars): each listed direction moves it by that edge's own
// inset of the safe area, converted from screen pixels to the layout units
// of its canvas. LEFT moves it right by the left inset, RIGHT left by the
// right inset, TOP down by the top inset, BUTTOM up by the bottom inset; a
// direction listed twice moves it twice. When the screen changes, the
// element moves by the difference, so other movement it was given stays.
// It moves as it is enabled, so an element of a panel shown mid-game is in
// place in the first frame it is drawn, not a frame later at its Start
// (which adapts once more, for directions set after it was enabled).
#include <vector>

#include "engine/core/Math.h"
#include "game/uikit/ScreenAdapter.h"

namespace rg::ui {
class RectTransform;
}

namespace rg::game {

enum class AdaptDirection { LEFT = 0, RIGHT = 1, TOP = 2, BUTTOM = 3 };

class AdaptSafeArea : public ScreenAdapter {
  public:
    std::vector<AdaptDirection> adaptDirection;
    Ref<ui::RectTransform> rectTransform;  // its own rectangle, taken at start

    void OnEnable() override { Refresh(); }
    void Start() override { Refresh(true); }

  protected:
    void Adapt() override;

  private:
    Vec2 applied_{0, 0};  // the move made for the screen last adapted to
};

}  // namespace rg::game
