#pragma once
// The player's side of a battle as the battle scene makes it from the
// content: the battle controller, the road and the player's car, in one
// creation batch so each starts seeing the others.
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "game/battle/GameCon.h"
#include "game/battle/player/RoleCarCon.h"

namespace rg::game::test {

struct ContentRoad {
    GameObject* road = nullptr;
    GameObject* role = nullptr;
    // The car under the role, or null when either template is missing.
    RoleCarCon* car() const {
        return road && role ? role->GetComponentInChildren<RoleCarCon>() : nullptr;
    }
};

inline ContentRoad MakeContentRoad(Engine& engine) {
    engine.BeginCreationBatch();
    engine.CreateObject("GameCon")->AddComponent<GameCon>();
    ContentRoad made;
    made.road = Instantiate(Resources::Load<Template>("Road/Road"));
    made.role = Instantiate(Resources::Load<Template>("Player/Role"));
    engine.EndCreationBatch();
    return made;
}

}  // namespace rg::game::test
