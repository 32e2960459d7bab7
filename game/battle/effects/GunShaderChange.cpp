/*
 * Switches the object's renderer to the "lit" shader once at start, and does nothing when the
 * renderer or its material is missing.
 */
#include "game/battle/effects/GunShaderChange.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace rg::game {

void GunShaderChange::Start() {
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer) return;
    if (auto material = renderer->material()) material->SetShader(kSimpleDiffuse);
}

}  // namespace rg::game
