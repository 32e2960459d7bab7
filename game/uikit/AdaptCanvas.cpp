#include "game/uikit/AdaptCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/global/OrbGlobal.h"

namespace rg::game {

void AdaptCanvas::OnCreate() {
    OrbGlobal* global = OrbGlobal::Instance();
    if (!global || !global->isWidthScreen()) return;
    if (auto* scaler = GetComponent<ui::CanvasScaler>()) scaler->matchWidthOrHeight = 0;
}

}  // namespace rg::game
