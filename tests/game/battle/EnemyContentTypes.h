#pragma once
// Every type the enemy, boss and road templates name, and the layers they
// are authored on, for tests that load them.
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/particles/ParticleTypes.h"
#include "engine/ui/UITypes.h"
#include "game/battle/effects/EffectTypes.h"
#include "game/battle/enemies/BossTypes.h"
#include "game/battle/enemies/EnemyTypes.h"
#include "game/battle/player/RoadTypes.h"
#include "game/uikit/UikitTypes.h"

namespace rg::game::test {

inline void RegisterEnemyContentTypes() {
    TypeRegistry& reg = TypeRegistry::Global();
    RegisterRenderTypes(reg);
    RegisterRenderAssets();
    RegisterParticleTypes(reg);
    RegisterGameUikitTypes(reg);
    ui::RegisterUITypes(reg);
    RegisterPhysicsTypes(reg);
    RegisterEnemyTypes(reg);
    RegisterBossTypes(reg);
    RegisterRoadTypes(reg);
    RegisterEffectTypes(reg);  // the health bars face the camera
}

// Layer names of a fresh table: the live and the dying enemies.
inline void NameEnemyLayers() {
    Layers::Reset();
    Layers::SetName(8, "EnemyCar");
    Layers::SetName(10, "EnemyCarDie");
}

}  // namespace rg::game::test
