#include "game/battle/player/RoleManager.h"

#include "engine/core/GameObject.h"
#include "game/battle/player/RoleCarCon.h"

namespace rg::game {

void RoleManager::Start() { roleCar = gameObject().GetComponentInChildren<RoleCarCon>(true); }

RoleCarCon* RoleManager::Car() {
    // Enemies may ask before this manager has started (same frame as the
    // spawner's first step); the car is found then.
    if (RoleCarCon* car = roleCar.get()) return car;
    roleCar = gameObject().GetComponentInChildren<RoleCarCon>(true);
    return roleCar.get();
}

Vec3 RoleManager::RolePosition() {
    RoleCarCon* car = Car();
    return car ? car->CarPosition() : Vec3(0);
}

float RoleManager::RoleSpeed() {
    RoleCarCon* car = Car();
    return car ? car->CarSpeedZ() : 0.0f;
}

}  // namespace rg::game
