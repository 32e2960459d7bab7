#pragma once
// What the enemies read of the rest of the battle, in one place: the
// player's car (through GameCon's role manager), the road's half-width, the
// current bullet damage, and the sound effects of the audio manager. Every
// query checks the battle's pieces, so an enemy outside a full battle scene
// (a trimmed test battle, the last frames of a scene) reads neutral values.
#include <string_view>

#include "engine/core/Math.h"

namespace rg {
class GameObject;
}

namespace rg::game {

struct EnemyWorld {
    EnemyWorld() = delete;

    // The player's car position; the origin without one.
    static Vec3 RolePosition();
    // The player's car signed lengthwise speed; 0 without one.
    static float RoleSpeed();
    // Half-width of the drivable band (GameCon::MoveWidth); 0 outside a battle.
    static float MoveWidth();
    // Damage of one bullet of the current gun.
    static int BulletDamage();
    // Plays an effect through the audio manager, when there is one.
    static void PlayEffect(std::string_view effectName, float volume);
    // Destroys the bullet target markers found under `root` (a dying enemy
    // can no longer be aimed at).
    static void DestroyBulletTargetPoints(GameObject& root);
};

}  // namespace rg::game
