#include "game/uikit/AdaptBgImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/global/OrbGlobal.h"

namespace rg::game {

void AdaptBgImage::Start() {
    auto* rect = GetComponent<ui::RectTransform>();
    OrbGlobal* global = OrbGlobal::Instance();
    if (!rect || !global) return;
    const Vec2 size = rect->size();
    // A collapsed rectangle has no shape to compare with the screen.
    if (size.x <= 0 || size.y <= 0) return;
    const float s = global->screenWH / (size.x / size.y);
    if (s > 1) rect->SetLocalScale(Vec3(s, s, s));
}

}  // namespace rg::game
