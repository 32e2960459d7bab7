#include "game/battle/enemies/EnemyWorld.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/battle/GameCon.h"
#include "game/battle/player/BulletManager.h"
#include "game/battle/player/BulletTargetPoint.h"
#include "game/battle/player/RoleManager.h"
#include "game/core/audio/OrbAudioManager.h"

namespace rg::game {

Vec3 EnemyWorld::RolePosition() {
    if (GameCon* con = GameCon::Instance(); con && con->roleManager)
        return con->roleManager->RolePosition();
    return Vec3(0);
}

float EnemyWorld::RoleSpeed() {
    if (GameCon* con = GameCon::Instance(); con && con->roleManager)
        return con->roleManager->RoleSpeed();
    return 0.0f;
}

float EnemyWorld::MoveWidth() {
    GameCon* con = GameCon::Instance();
    return con ? con->MoveWidth() : 0.0f;
}

int EnemyWorld::BulletDamage() {
    if (GameCon* con = GameCon::Instance(); con && con->bulletManager)
        return con->bulletManager->bulletDamage;
    return 0;
}

void EnemyWorld::PlayEffect(std::string_view effectName, float volume) {
    if (OrbAudioManager* audio = OrbAudioManager::Instance())
        audio->PlayEffect(std::string(effectName), volume);
}

void EnemyWorld::DestroyBulletTargetPoints(GameObject& root) {
    for (BulletTargetPoint* point : root.GetComponentsInChildren<BulletTargetPoint>(true))
        Destroy(&point->gameObject());
}

}  // namespace rg::game
