#pragma once
// Scales a root canvas to the screen. With ScaleWithScreenSize the layout is
// authored for `referenceResolution` (1080 x 1920, portrait) and the scale
// blends, in log space, between fitting the width (match 0) and fitting the
// height (match 1).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::ui {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
  public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize

    float ScaleFactor() const;
    // The formula alone, for a given screen size.
    static float ScaleFor(Vec2 screen, Vec2 reference, float match);
};

}  // namespace rg::ui
