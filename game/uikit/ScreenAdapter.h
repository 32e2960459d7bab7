#pragma once
// Base of the components that fit the layout to the screen. Each works out
// its effect from what was authored and the current screen: when it starts
// (or, for a canvas, when it is created) and again in the frame the screen
// changes shape (a resized window, fullscreen, a turned phone, a browser
// viewport), so the layout always matches the screen and effects never pile
// up.
#include "engine/core/Component.h"

namespace rg::ui {
class Canvas;
}

namespace rg::game {

class ScreenAdapter : public Component {
  public:
    // Adapts now unless it already has for the current screen (or `again`).
    void Refresh(bool again = false);

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

  protected:
    virtual void Adapt() = 0;
    // The root canvas this element is drawn on (null outside a canvas),
    // adapted to the current screen first.
    ui::Canvas* AdaptedRootCanvas();
    // Pixels per layout unit of that canvas (1 outside a canvas).
    float CanvasScale();

  private:
    bool adapted_ = false;
    unsigned screenSeen_ = 0;
};

}  // namespace rg::game
