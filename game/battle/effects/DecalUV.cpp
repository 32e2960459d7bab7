/*
 * Shrinks the material's texture window to one tile and shifts it to a randomly chosen column and
 * row. With 4 columns the x scale is 0.25, and column 2 gives an x offset of 0.5.
 */
#include "game/battle/effects/DecalUV.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace rg::game {

void DecalUV::Start() {
    Renderer* renderer = GetComponent<Renderer>();
    if (renderer) material = renderer->material();
    if (!material) return;
    // A count of 0 would divide by zero below; the material then keeps its authored scale and
    // offset.
    if (rowNumber < 1 || columNumber < 1) {
        log::Warn("DecalUV: tile counts must be at least 1 ({} x {})", columNumber, rowNumber);
        return;
    }
    const float cols = float(columNumber);
    const float rows = float(rowNumber);
    material->SetTextureScale("_MainTex", Vec2(1.0f / cols, 1.0f / rows));
    const int c = Random::Range(0, columNumber);
    const int r = Random::Range(0, rowNumber);
    material->SetTextureOffset("_MainTex", Vec2(float(c) / cols, float(r) / rows));
}

}  // namespace rg::game
