#pragma once
// Moves a UI element away from the screen's unsafe edges (notches, system
// bars) once, when it starts. Every listed direction adds the left or the
// bottom inset of the safe area, in screen pixels, to the anchored position:
// LEFT and RIGHT use the left inset, TOP and BUTTOM the bottom one.
#include <vector>

#include "engine/core/Component.h"

namespace rg::ui {
class RectTransform;
}

namespace rg::game {

enum class AdaptDirection { LEFT = 0, RIGHT = 1, TOP = 2, BUTTOM = 3 };

class AdaptSafeArea : public Component {
  public:
    std::vector<AdaptDirection> adaptDirection;
    ui::RectTransform* rectTransform = nullptr;  // its own rectangle, taken at start

    void Start() override;
};

}  // namespace rg::game
