/*
 * Computes the factor between layout units and screen pixels, from a fixed value or the screen
 * size.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/platform/Screen.h"

namespace rg::ui {

float CanvasScaler::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    const float t = Clamp01(match);
    // With match 0.5, a screen twice the reference width and equal in height gives logs 1 and 0,
    // so 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * t);
}

float CanvasScaler::ScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    return ScaleFor(Vec2(float(Screen::width()), float(Screen::height())), referenceResolution,
                    matchWidthOrHeight);
}

}  // namespace rg::ui
