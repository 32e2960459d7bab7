/*
 * Answers each query by walking from GameCon::Instance() to the piece that knows, testing every
 * pointer on the way and falling back to a zero value. Nothing is cached, so each call reflects
 * the battle as it is at that moment.
 */
#include "game/battle/enemies/EnemyWorld.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/battle/GameCon.h"
#include "game/battle/player/BulletManager.h"
#include "game/battle/player/BulletTargetPoint.h"
#include "game/battle/player/RoleManager.h"
#include "game/core/audio/OrbAudioManager.h"

namespace rg::game {

namespace {

// Asked by every enemy at every physics step: one look at each weak handle.
RoleManager* Roles() {
    // The result is a raw pointer taken from a handle: use it at once and do not store it.
    GameCon* con = GameCon::Instance();
    return con ? con->roleManager.get() : nullptr;
}

}  // namespace

Vec3 EnemyWorld::RolePosition() {
    RoleManager* roles = Roles();
    return roles ? roles->RolePosition() : Vec3(0);
}

float EnemyWorld::RoleSpeed() {
    RoleManager* roles = Roles();
    return roles ? roles->RoleSpeed() : 0.0f;
}

float EnemyWorld::MoveWidth() {
    GameCon* con = GameCon::Instance();
    return con ? con->MoveWidth() : 0.0f;
}

int EnemyWorld::BulletDamage() {
    GameCon* con = GameCon::Instance();
    BulletManager* bullets = con ? con->bulletManager.get() : nullptr;
    return bullets ? bullets->bulletDamage : 0;
}

void EnemyWorld::PlayEffect(std::string_view effectName, float volume) {
    if (OrbAudioManager* audio = OrbAudioManager::Instance())
        audio->PlayEffect(std::string(effectName), volume);
}

void EnemyWorld::DestroyBulletTargetPoints(GameObject& root) {
    // Destroys the marker's whole object, not just the component.
    for (BulletTargetPoint* point : root.GetComponentsInChildren<BulletTargetPoint>(true))
        Destroy(&point->gameObject());
}

}  // namespace rg::game
