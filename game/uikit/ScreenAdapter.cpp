/*
 * Runs an adapter's layout work once per screen change by comparing the screen's change counter
 * with the one last seen. The global object follows the screen before Adapt runs.
 */
#include "game/uikit/ScreenAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/core/global/OrbGlobal.h"
#include "game/uikit/AdaptCanvas.h"

namespace rg::game {

void ScreenAdapter::Refresh(bool again) {
    const unsigned changes = Screen::changeCount();
    if (adapted_ && changes == screenSeen_ && !again) return;
    adapted_ = true;
    // Stored before Adapt, so a plain Refresh reached from inside it returns early.
    screenSeen_ = changes;
    if (OrbGlobal* global = OrbGlobal::Instance()) global->FollowScreen();
    Adapt();
}

ui::Canvas* ScreenAdapter::AdaptedRootCanvas() {
    ui::Canvas* canvas = nullptr;
    // No break: the topmost canvas wins over nested ones.
    for (Transform* t = &transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<ui::Canvas>()) canvas = c;
    }
    if (!canvas) return nullptr;
    // The canvas sets the scale every other adapter converts with.
    if (auto* adapt = canvas->GetComponent<AdaptCanvas>(); adapt && adapt != this) adapt->Refresh();
    return canvas;
}

float ScreenAdapter::CanvasScale() {
    ui::Canvas* canvas = AdaptedRootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace rg::game
