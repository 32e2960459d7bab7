/*
 * Ties names to the enemy enums, the battle controller and the car components in a TypeRegistry,
 * so that data can refer to them by string. One call to RegisterEnemyTypes does it all, and the
 * only state it changes is the registry passed in.
 */
#include "game/battle/enemies/EnemyTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/enemies/EnemyBoss.h"
#include "game/battle/enemies/EnemyCar.h"
#include "game/battle/enemies/EnemyCarCollision.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemyMoveState.h"

namespace rg::game {

void RegisterEnemyTypes(TypeRegistry& reg) {
    // Each string is written out by hand beside its constant, so a new move state has no name in
    // the registry until a line is added here.
    RegisterEnum<EnemyMoveState>(reg, "EnemyMoveState")
        .Value("HIGH_SPEED", EnemyMoveState::HIGH_SPEED)
        .Value("CLOSE_WAIT", EnemyMoveState::CLOSE_WAIT)
        .Value("CLOSE_ROLE", EnemyMoveState::CLOSE_ROLE)
        .Value("ATTACH_ROLE", EnemyMoveState::ATTACH_ROLE)
        .Value("COL_ROLE", EnemyMoveState::COL_ROLE)
        .Value("TEACHING_MOVE", EnemyMoveState::TEACHING_MOVE);
    RegisterEnum<BOSSTYPE>(reg, "BOSSTYPE")
        .Value("AIRPLANE", BOSSTYPE::AIRPLANE)
        .Value("TANK", BOSSTYPE::TANK);

    // Only tuning values are listed. enemyNumber, levelBlood and the pools are worked out by
    // StartUp for each battle.
    RegisterComponent<EnemyManager>(reg, "EnemyManager")
        .Field("enemyTime", &EnemyManager::enemyTime)
        .Field("roleDistance", &EnemyManager::roleDistance)
        .Field("roleDistancePlanes", &EnemyManager::roleDistancePlanes)
        .Field("initDistance", &EnemyManager::initDistance);
    RegisterComponent<EnemyCarCollision>(reg, "EnemyCarCollision");
    // The strings are independent of the C++ identifiers: renaming a member leaves its registered
    // name as it was. ID, LvFrom and proportion are what EnemyManager reads from a prototype to
    // fill its pool.
    RegisterComponent<EnemyCar>(reg, "EnemyCar")
        .Field("ID", &EnemyCar::ID)
        .Field("lifeScale", &EnemyCar::lifeScale)
        .Field("proportion", &EnemyCar::proportion)
        .Field("lifeInit", &EnemyCar::lifeInit)
        .Field("life", &EnemyCar::life)
        .Field("LvFrom", &EnemyCar::LvFrom)
        .Field("speedX", &EnemyCar::speedX)
        .Field("closeRoleWait", &EnemyCar::closeRoleWait)
        .Field("colseSpeed", &EnemyCar::colseSpeed)
        .Field("initDeltaSpeed", &EnemyCar::initDeltaSpeed)
        .Field("collisionScript", &EnemyCar::collisionScript)
        .Field("bloodImage", &EnemyCar::bloodImage)
        .Field("bloodRed", &EnemyCar::bloodRed)
        .Field("bloodGreen", &EnemyCar::bloodGreen)
        .Field("meshRenderer", &EnemyCar::meshRenderer);
}

}  // namespace rg::game
