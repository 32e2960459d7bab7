/*
 * Turns trigger contacts into callbacks for the enemy that owns this relay, telling other enemies
 * from the player by tag. Touching the player also posts the ram and camera shake events and plays
 * the collision effect, whether or not a callback is set.
 */
#include "game/battle/enemies/EnemyCarCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Contact.h"
#include "game/battle/enemies/EnemyWorld.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"

namespace rg::game {

int EnemyCarCollision::InstanceID() const { return gameObject().GetInstanceID(); }

Vec3 EnemyCarCollision::ColPosition() const { return transform().position(); }

void EnemyCarCollision::OnTriggerEnter(const Contact& other) {
    if (other.CompareTag("Enemy")) {
        // Callbacks are optional, and calling an empty std::function would throw.
        if (actionColEnemy) actionColEnemy(other.transform().position());
    } else if (other.CompareTag("Player")) {
        OrbEvents::Instance().PostEvent(GameConfig::M_ENEMY_COL_ROLE);
        if (actionColRole) actionColRole();
        EnemyWorld::PlayEffect(GameConfig::Effect_Car_Collision, 1.0f);
        OrbEvents::Instance().PostEvent(GameConfig::M_CAMERA_SHAKE);
    }
}

}  // namespace rg::game
