#include "game/uikit/AdaptCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "game/core/global/OrbGlobal.h"

namespace rg::game {

void AdaptCanvas::Adapt() {
    auto* scaler = GetComponent<ui::CanvasScaler>();
    OrbGlobal* global = OrbGlobal::Instance();
    if (!scaler || !global) return;
    if (!authoredTaken_) {
        authoredTaken_ = true;
        authoredMode_ = scaler->uiScaleMode;
        authoredMatch_ = scaler->matchWidthOrHeight;
        authoredScale_ = scaler->scaleFactor;
    }
    // Every screen starts again from the authored setting.
    scaler->uiScaleMode = authoredMode_;
    scaler->matchWidthOrHeight = authoredMatch_;
    scaler->scaleFactor = authoredScale_;
    if (authoredMode_ != ui::ScaleMode::ScaleWithScreenSize) return;
    if (global->isWidthScreen()) scaler->matchWidthOrHeight = 0;

    // The largest scale at which the whole reference layout lies inside
    // the safe area.
    const Vec2 ref = scaler->referenceResolution;
    const Rect safe = Screen::safeArea();
    if (ref.x <= 0 || ref.y <= 0 || safe.width <= 0 || safe.height <= 0) return;
    const float fit = std::min(safe.width / ref.x, safe.height / ref.y);
    if (scaler->ScaleFactor() <= fit * 1.0001f) return;
    // Too large: the match that gives `fit`, when one does (the scale runs
    // from fitting the width at 0 to fitting the height at 1, in log space).
    const float logW = std::log2(float(Screen::width()) / ref.x);
    const float logH = std::log2(float(Screen::height()) / ref.y);
    const float logFit = std::log2(fit);
    if (std::abs(logH - logW) > 1e-6f) {
        const float t = (logFit - logW) / (logH - logW);
        if (t >= 0 && t <= 1) {
            scaler->matchWidthOrHeight = t;
            return;
        }
    }
    scaler->uiScaleMode = ui::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = fit;
}

}  // namespace rg::game
