#pragma once
// One floating "+N": it rises for a second and removes itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg::ui {
class Text;
}

namespace rg::game {

class ActionMove;

class GlodTipItem : public Component {
  public:
    static constexpr float kRiseSeconds = 1;
    // The rise, in world units of a camera canvas at its plane distance.
    static constexpr float kRiseUnits = 2;

    Ref<ActionMove> actionMove;
    Ref<ui::Text> numberText;

    // Shows "+N", rises and destroys the item when the rise ends.
    void ShowTip(int _num);

    void LateUpdate() override;

  private:
    float RiseInCanvas() const;

    // The move acts on the transform; the layout places an interface
    // element from its anchored position, so that follows the move.
    Vec2 startAnchored_{0, 0};
    Vec3 startLocal_{0, 0, 0};
    bool rising_ = false;
};

}  // namespace rg::game
