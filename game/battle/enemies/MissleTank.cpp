/*
 * Launches the shell with a speed scaled by distance, then turns it along its velocity at each
 * physics step.
 */
#include "game/battle/enemies/MissleTank.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/enemies/EnemyWorld.h"

namespace rg::game {

void MissleTank::InitData(Vec3 _pos) {
    Prepare(_pos, true);
    const Vec3 car = EnemyWorld::RolePosition();
    const float c = std::abs(car.z - _pos.z);
    if (missleRigid) {
        // At distance 20 the shell rises at 8 and moves toward -z at 13, added to the car's own
        // speed.
        missleRigid->SetVelocity(Vec3(0.0f, 0.0f, EnemyWorld::RoleSpeed()) +
                                 Vec3(0.0f, kRise * c, -kForward * c));
    }
    FixedUpdate();
}

void MissleTank::FixedUpdate() {
    if (isFinish || !missleRigid) return;
    const Vec3 v = missleRigid->velocity();
    const float len = glm::length(v);
    if (len > 0) transform().SetForward(-v / len);
}

}  // namespace rg::game
