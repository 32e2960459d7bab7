#include "game/battle/effects/UVMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace rg::game {

void UVMove::Start() {
    if (material) return;
    // An own copy, so one tread scrolling does not drag every renderer
    // that shares the material along with it.
    if (Renderer* renderer = GetComponent<Renderer>()) material = renderer->material();
}

void UVMove::Update() {
    if (!material) return;
    const float dt = Time::deltaTime();
    deltX += SpeedX * dt;
    deltY += SpeedY * dt;
    material->SetTextureOffset("_MainTex", Vec2(deltX, deltY));
}

}  // namespace rg::game
