#pragma once
// The approach of the flying enemies (aircraft and flying bosses): they
// appear 5 units above their cruise height at the spawn distance, dive
// nose-down to their lowest height, climb nose-up back to the cruise height
// by the time they are one unit outside their closing distance, and level
// out. The vertical speed is the same while diving and climbing, because
// the share of the approach spent diving is in proportion to the heights.
//
// Both actors carry the same fields under the same names (targetPos,
// targetPosY, posYPecent, maxPosY, minPosY, maxDistanceZ, minDistanceZ,
// roleDistance, speedZ, preSpeedZ, speedX, curSpeedX, initDeltaSpeed,
// colseSpeed, enemyMoveState, carRigid), so their shared steps are written
// once here.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/enemies/EnemyMoveState.h"

namespace rg::game::flight {

inline constexpr float kRaise = 5.0f;          // start height above cruise
inline constexpr float kPitchDegrees = 15.0f;  // nose down diving, up climbing
inline constexpr float kTurnRate = 5.0f;       // attitude blend per second

inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

// Launch: closing in faster than the player's car, at `roleDistance`.
template <class Flyer>
void Launch(Flyer& f, float roleSpeed, float roleDistance) {
    f.roleDistance = roleDistance;
    f.enemyMoveState = EnemyMoveState::HIGH_SPEED;
    f.preSpeedZ = f.speedZ = roleSpeed + Sign(roleSpeed) * f.initDeltaSpeed;
}

// Arrival at the closing distance: keep pace a little faster than the car,
// half the time drifting sideways toward the far side of the road.
template <class Flyer>
void Arrive(Flyer& f, Vec3 role, float roleSpeed) {
    f.enemyMoveState = EnemyMoveState::CLOSE_WAIT;
    f.speedZ = roleSpeed + Sign(roleSpeed) * f.colseSpeed;
    if (Random::Range(0, 100) < 50) {
        f.curSpeedX = role.x > 0 ? -f.speedX : f.speedX;
    } else {
        f.curSpeedX = 0;
    }
}

// The lengthwise move of a step: the speed eases toward its target and the
// body (kinematic when there is one) is moved to the new position.
template <class Flyer>
void Advance(Flyer& f, float dt) {
    f.preSpeedZ = LerpFloat(f.preSpeedZ, f.speedZ, 0.1f);
    f.targetPos.z += f.preSpeedZ * dt;
    if (Rigidbody* body = f.carRigid.get()) {
        body->MovePosition(f.targetPos);
    } else {
        f.transform().SetPosition(f.targetPos);
    }
}

// Flight setup, once the actor has its position and closing distance.
template <class Flyer>
void Setup(Flyer& f, float maxPosZ) {
    f.maxDistanceZ = maxPosZ;
    f.targetPosY = f.targetPos.y;
    f.minDistanceZ = f.roleDistance + 1.0f;
    f.maxPosY = f.targetPosY + kRaise;
    f.targetPos.y = f.maxPosY;
    f.transform().SetPosition(f.targetPos);
    const float dive = f.maxPosY - f.minPosY;
    f.posYPecent = dive / (dive + (f.targetPosY - f.minPosY));
    if (Rigidbody* body = f.carRigid.get()) {
        body->useGravity = false;
        body->constraints = RigidbodyConstraints::FreezeRotation;
    }
}

// One step of the approach at lengthwise `distance` from the player: sets
// the height to aim for and turns towards the attitude of this part of the
// profile.
template <class Flyer>
void Profile(Flyer& f, float distance, float dt) {
    const float p = std::abs(distance - f.maxDistanceZ) / (f.maxDistanceZ - f.minDistanceZ);
    float pitch = 0.0f;
    if (p < f.posYPecent) {
        f.targetPos.y = LerpFloat(f.maxPosY, f.minPosY, p / f.posYPecent);
        // The enemies fly toward -z: a negative pitch about x drops that nose.
        pitch = -kPitchDegrees;
    } else if (p <= 1.0f) {
        const float climb = 1.0f - f.posYPecent;  // 0 when cruising at the lowest height
        f.targetPos.y =
            LerpFloat(f.minPosY, f.targetPosY, climb > 0 ? (p - f.posYPecent) / climb : 1.0f);
        pitch = kPitchDegrees;
    }
    Transform& t = f.transform();
    t.SetRotation(Lerp(t.rotation(), AngleAxis(pitch, kRight), kTurnRate * dt));
}

// Turns towards level flight by `rate` per second.
template <class Flyer>
void Level(Flyer& f, float rate, float dt) {
    Transform& t = f.transform();
    t.SetRotation(Lerp(t.rotation(), Quat(1, 0, 0, 0), rate * dt));
}

}  // namespace rg::game::flight
