/*
 * Maps accumulated game time to a colour and writes it to the target that Start looked up. isImage
 * picks the target in both Start and Update, so it must keep its value after Start.
 */
#include "game/uikit/ActionColorLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "game/uikit/TweenMath.h"

namespace rg::game {

void ActionColorLoop::Start() {
    if (isImage) {
        imgSp = GetComponent<ui::Image>();
    } else {
        _render = GetComponent<Renderer>();
    }
}

Color ActionColorLoop::ColorAt(float elapsed) const {
    // A zero or negative duration holds colorFrom and avoids the division below.
    if (time <= 0) return colorFrom;
    // With time = 2, 3 elapsed seconds fold back to 1, half-way between the colours.
    return Color::Lerp(colorFrom, colorTo, PingPong(elapsed, time) / time);
}

void ActionColorLoop::Update() {
    cur_Time += Time::deltaTime();
    const Color c = ColorAt(cur_Time);
    if (isImage) {
        if (ui::Image* img = imgSp.get()) img->SetColor(c);
    } else if (Renderer* r = _render.get()) {
        MaterialPropertyBlock block;
        // Reads the current block first so that other overridden properties survive the write.
        r->GetPropertyBlock(block);
        block.SetColor("_Color", c);
        r->SetPropertyBlock(block);
    }
}

}  // namespace rg::game
