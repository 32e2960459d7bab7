/*
 * Registers "_Color" as four animated channels, read from the renderer's effective colour and
 * written through its property block.
 */
#include "engine/render/anim/RendererProperties.h"

#include "engine/render/Renderer.h"
#include "engine/render/anim/AnimatedProperties.h"

namespace rg {

void RegisterRendererAnimatedProperties() {
    AnimatedProperties::RegisterComponent<Renderer>(
        "_Color", {"r", "g", "b", "a"},
        [](Renderer& r, float* v) {
            const Color c = r.EffectiveColor();
            v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
        },
        [](Renderer& r, const float* v) {
            // Starts from the renderer's current block, so its other values go back along with the
            // new colour.
            MaterialPropertyBlock block;
            r.GetPropertyBlock(block);
            block.SetColor("_Color", Color(v[0], v[1], v[2], v[3]));
            r.SetPropertyBlock(block);
        });
}

}  // namespace rg
