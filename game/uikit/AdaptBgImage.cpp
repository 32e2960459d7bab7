/*
 * Enlarges a picture by the greater of two ratios, one from aspect and one from canvas height.
 */
#include "game/uikit/AdaptBgImage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/global/OrbGlobal.h"

namespace rg::game {

void AdaptBgImage::Adapt() {
    auto* rect = GetComponent<ui::RectTransform>();
    OrbGlobal* global = OrbGlobal::Instance();
    if (!rect || !global) return;
    // Recorded once, so that repeated passes scale the authored size and don't compound.
    if (!authoredTaken_) {
        authoredTaken_ = true;
        authoredScale_ = rect->localScale();
    }
    const Vec2 size = rect->size();
    // A collapsed rectangle has no shape to compare with the screen.
    if (size.x <= 0 || size.y <= 0) return;
    // A 1080 x 1920 picture has ratio 0.5625; a screenWH of 0.75 gives about 1.33.
    float s = global->screenWH / (size.x / size.y);
    if (ui::Canvas* canvas = AdaptedRootCanvas(); canvas && canvas->rectTransform()) {
        // A canvas 2400 high needs 1.25 for a picture 1920 high.
        s = std::max(s, canvas->rectTransform()->size().y / size.y);
    }
    rect->SetLocalScale(s > 1 ? authoredScale_ * s : authoredScale_);
}

}  // namespace rg::game
