#pragma once
// Fits a root canvas's layout to the screen. The layout is authored for the
// canvas scaler's reference portrait (1080 x 1920) and, usually, to match
// the screen's height. On a screen narrower than that shape the canvas
// matches the width instead (width-or-height match 0), so nothing is cut
// off at the sides. The scale is also kept small enough for the reference
// layout to fit inside the safe area: on a 9:16 phone with a notch neither
// match would, so the canvas is given that scale outright.
#include "engine/ui/CanvasScaler.h"
#include "game/uikit/ScreenAdapter.h"

namespace rg::game {

class AdaptCanvas : public ScreenAdapter {
  public:
    // Adapts at once, so that the first frame is already laid out for the screen.
    void OnCreate() override { Refresh(); }

  protected:
    void Adapt() override;

  private:
    bool authoredTaken_ = false;
    ui::ScaleMode authoredMode_ = ui::ScaleMode::ScaleWithScreenSize;
    float authoredMatch_ = 0;
    float authoredScale_ = 1;
};

}  // namespace rg::game
