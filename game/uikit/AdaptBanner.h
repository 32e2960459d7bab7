#pragma once
// Lowers a UI element by `deltaPosY` layout units into the strip at the
// bottom of the screen, once the first frame's layout is done.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

namespace rg::ui {
class RectTransform;
}

namespace rg::game {

class AdaptBanner : public Component {
  public:
    float deltaPosY = 250;
    Ref<ui::RectTransform> rectTrans;  // its own rectangle, taken at start
    Vec2 originPos{0, 0};              // the authored place, read after layout

    void Start() override;

  private:
    Coroutine LowerAfterLayout();
};

}  // namespace rg::game
