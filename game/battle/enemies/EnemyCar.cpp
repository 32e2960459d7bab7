/*
 * Runs one enemy car as a state machine stepped in FixedUpdate: it catches up, closes in, holds
 * alongside, drops back, waits and tries again. States set only the target speeds speedZ and
 * curSpeedX; the end of the step eases preSpeedZ toward speedZ, advances targetPos and moves the
 * body there. Collision callbacks wired in InitData change state between steps through ColRole and
 * ColEnemy. InitData has to run before UpdateSpeed, which uses the speed margin it scales. Damage
 * ends the cycle by handing the body to physics and scheduling removal.
 */
#include "game/battle/enemies/EnemyCar.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/battle/enemies/EnemyCarCollision.h"
#include "game/battle/enemies/EnemyWorld.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/services/native/OrbVibrationManager.h"
#include "game/uikit/ActionRotation.h"

namespace rg::game {

namespace {

// Direction of travel as a factor, so that speed margins work along either z direction. Zero
// counts as positive, which keeps a margin in force when the player stands still.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

}  // namespace

Vec3 EnemyCar::RolePosition() const { return EnemyWorld::RolePosition(); }
float EnemyCar::RoleSpeed() const { return EnemyWorld::RoleSpeed(); }
float EnemyCar::MoveWidth() const { return EnemyWorld::MoveWidth(); }

void EnemyCar::Start() {
    const auto particles = gameObject().GetComponentsInChildren<ParticleSystem>(true);
    boomParticleSystems.assign(particles.begin(), particles.end());
    // Emptied first so that a repeated call cannot list a part twice. Damage later moves the
    // listed parts to the wreck layer.
    childs.clear();
    gameObject().Visit(true, [this](GameObject& g) {
        childs.emplace_back(&g.transform());
        return true;
    });
}

void EnemyCar::InitData() {
    isDie = false;
    isStop = false;
    // The body may sit on this object or on a child, even an inactive one. With neither,
    // FixedUpdate moves the transform directly.
    carRigid = GetComponent<Rigidbody>();
    if (!carRigid) carRigid = gameObject().GetComponentInChildren<Rigidbody>(true);
    if (collisionScript) {
        // Both callbacks capture this car, so the relay must not call them once the car is gone.
        collisionScript->actionColRole = [this] { ColRole(); };
        collisionScript->actionColEnemy = [this](Vec3 pos) { ColEnemy(pos); };
    }
    // Scaled in place: the default 10 becomes 4, and a second call on the same car would make it
    // 1.6.
    initDeltaSpeed *= 0.4f;
    materialPropertyBlock = MaterialPropertyBlock();
    // Starting from the overrides already on the renderer lets the hit flash change the colour and
    // keep the rest.
    if (meshRenderer) meshRenderer->GetPropertyBlock(materialPropertyBlock);
    colorID = "_Color";
    ApplyBarColour(bloodGreen);
}

// With lifeScale 1.5 and lvBlood 5 the product 7.5 becomes 7, giving a life of 21.
void EnemyCar::UpdateLife(int lvBlood) {
    // The float product is truncated toward zero before the factor 3.
    lifeInit = life = int(lifeScale * float(lvBlood)) * 3;
    if (bloodImage) bloodImage->SetFillAmount(1.0f);
}

void EnemyCar::UpdatePosition(Vec3 _pos) {
    transform().SetPosition(_pos);
    targetPos = _pos;
}

void EnemyCar::UpdateSpeed(float _roleSp, float _roleDis, bool isTeaching) {
    float speed;
    if (isTeaching) {
        enemyMoveState = EnemyMoveState::TEACHING_MOVE;
        speed = _roleSp;
    } else {
        enemyMoveState = EnemyMoveState::HIGH_SPEED;
        // At a player speed of -20 and a margin of 4 the car starts at -24, faster in the same
        // direction.
        speed = _roleSp + Sign(_roleSp) * initDeltaSpeed;
    }
    // Both speeds are set together so the car starts at full pace instead of easing up from zero.
    preSpeedZ = speedZ = speed;
    roleDistance = _roleDis;
    closeWaitTime = closeRoleWait;
}

void EnemyCar::StartClosingIn(float roleSpeed, float roleX) {
    enemyMoveState = EnemyMoveState::CLOSE_ROLE;
    speedZ = roleSpeed + Sign(roleSpeed) * colseSpeed;
    // Half of the cars also drift toward the player's side of the road.
    if (Random::Range(0, 100) < 50) {
        curSpeedX = roleX > 0 ? -speedX : speedX;
    } else {
        curSpeedX = 0;
    }
}

void EnemyCar::FixedUpdate() {
    if (isDie || isStop) return;
    const float dt = Time::deltaTime();
    const Vec3 role = RolePosition();
    const float roleSpeed = RoleSpeed();
    // Measured from targetPos, the position this code last asked for, and unsigned, so a car in
    // front and one behind are treated alike.
    const float distance = std::abs(targetPos.z - role.z);

    bool skipDrift = false;
    switch (enemyMoveState) {
        case EnemyMoveState::HIGH_SPEED:
            if (distance < roleDistance) StartClosingIn(roleSpeed, role.x);
            break;
        case EnemyMoveState::CLOSE_WAIT:
            closeWaitTime -= dt;
            if (closeWaitTime < 0) {
                if (distance <= roleDistance) {
                    StartClosingIn(roleSpeed, role.x);
                } else {
                    // The player has pulled out of closing range during the wait, so the car goes
                    // back to catching up at the larger margin.
                    enemyMoveState = EnemyMoveState::HIGH_SPEED;
                    speedZ = roleSpeed + Sign(roleSpeed) * initDeltaSpeed;
                    skipDrift = true;
                }
            }
            break;
        case EnemyMoveState::CLOSE_ROLE:
            if (distance < 2) {
                // Matching the player's speed holds the car alongside for the three seconds set
                // below.
                speedZ = roleSpeed;
                curSpeedX = 0;
                enemyMoveState = EnemyMoveState::ATTACH_ROLE;
                attackRoleTime = 3;
                skipDrift = true;
            }
            break;
        case EnemyMoveState::ATTACH_ROLE:
            attackRoleTime -= dt;
            if (attackRoleTime < 0) ColRole();
            break;
        case EnemyMoveState::COL_ROLE:
            // Dropping back ends at half the closing distance, for example 5 units when
            // roleDistance is 10. The car then keeps pace for 1 to 2 seconds, with closeRoleWait
            // at 2, before trying again.
            if (distance > 0.5f * roleDistance) {
                speedZ = roleSpeed;
                enemyMoveState = EnemyMoveState::CLOSE_WAIT;
                closeWaitTime = Random::Range(0.5f * closeRoleWait, closeRoleWait);
            }
            break;
        case EnemyMoveState::TEACHING_MOVE:
            break;
    }

    if (!skipDrift && enemyMoveState == EnemyMoveState::CLOSE_ROLE) {
        const float w = MoveWidth();
        // Clamping keeps the drift within the road's half width on both sides.
        targetPos.x = std::clamp(targetPos.x + curSpeedX * dt, -w, w);
    }
    // Each step covers a tenth of the remaining gap: from -24 toward -20 the first step gives
    // -23.6. The easing is per step, so changing the physics rate changes how quickly cars
    // respond.
    preSpeedZ = LerpFloat(preSpeedZ, speedZ, 0.1f);
    targetPos.z += preSpeedZ * dt;
    if (Rigidbody* body = carRigid.get()) {
        body->MovePosition(targetPos);
    } else {
        transform().SetPosition(targetPos);
    }
}

// Reached from the relay on contact and from FixedUpdate when the time alongside runs out. With
// the player at -20 and colseSpeed 3 the target becomes -17, so the player draws away.
void EnemyCar::ColRole() {
    enemyMoveState = EnemyMoveState::COL_ROLE;
    const float roleSpeed = RoleSpeed();
    speedZ = roleSpeed - Sign(roleSpeed) * colseSpeed;
}

void EnemyCar::ColEnemy(Vec3 _colCarPos) {
    const float roleSpeed = RoleSpeed();
    const float ownZ =
        collisionScript ? collisionScript->ColPosition().z : transform().position().z;
    if (_colCarPos.z < ownZ) {
        // The other car is ahead (nearer the player's direction of travel):
        // this one holds back at a reduced speed.
        enemyMoveState = EnemyMoveState::CLOSE_WAIT;
        closeWaitTime = Random::Range(0.5f * closeRoleWait, 0.8f * closeRoleWait);
        curSpeedX = 0;
        // Half the usual margin: with the player at -20 and colseSpeed 3 the target is -18.5.
        speedZ = roleSpeed - 0.5f * Sign(roleSpeed) * colseSpeed;
    } else if (enemyMoveState == EnemyMoveState::CLOSE_WAIT) {
        speedZ = roleSpeed;
    } else if (enemyMoveState == EnemyMoveState::COL_ROLE) {
        speedZ = roleSpeed;
        enemyMoveState = EnemyMoveState::CLOSE_WAIT;
        closeWaitTime = Random::Range(0.25f * closeRoleWait, 0.5f * closeRoleWait);
    }
}

void EnemyCar::Damage(int _damage) {
    life -= _damage;
    if (life <= 0) {
        isDie = true;
        // Wrecks are out of reach of bullets and aim rays.
        const int dieLayer = Layers::NameToLayer("EnemyCarDie");
        // A negative index means the project has no such layer; the parts then keep their current
        // ones.
        if (dieLayer >= 0) {
            for (const Ref<Transform>& t : childs) {
                if (Transform* part = t.get()) part->gameObject().SetLayer(dieLayer);
            }
        }
        EnemyWorld::DestroyBulletTargetPoints(gameObject());
        if (Rigidbody* body = carRigid.get()) {
            // A live car is moved by code; the wreck is left to physics.
            body->isKinematic = false;
            body->constraints = RigidbodyConstraints::None;
            // Thrown up and away from the player's side of the road.
            const bool onRight = transform().position().x >= RolePosition().x;
            const float r = Random::Range(5.0f, 7.0f);
            const Vec3 side = transform().right() * r;
            body->SetVelocity(transform().up() * 7.0f + (onRight ? side : -side));
            const Vec3 spin = transform().forward() * 30.0f;
            body->SetAngularVelocity(onRight ? -spin : spin);
        }
        for (const Ref<ParticleSystem>& ps : boomParticleSystems) {
            if (ps) ps->Play();
        }
        // The delay leaves time for the explosion and the throw; touching the ground removes the
        // wreck sooner, in OnCollisionEnter.
        Destroy(&gameObject(), 1.3f);
        RewardCoins();
        EnemyWorld::PlayEffect(GameConfig::Effect_CarBoom, 0.7f);
        if (bloodImage) {
            if (Transform* bar = bloodImage->transform().parent())
                bar->gameObject().SetActive(false);
        }
        OrbVibrationManager::Haptic(HapticTypes::HeavyImpact);
    }
    if (bloodImage) {
        // A life of 12 out of 30 fills 0.4 of the bar. Overkill is held at empty, and the divisor
        // is at least 1 in case the initial life was zero.
        bloodImage->SetFillAmount(std::max(0.0f, float(life) / float(std::max(lifeInit, 1))));
    }
    ApplyBarColour(life < EnemyWorld::BulletDamage() ? bloodRed : bloodGreen);
    materialPropertyBlock.SetColor(colorID, Color::Red());
    if (meshRenderer) meshRenderer->SetPropertyBlock(materialPropertyBlock);
    // Hits that land while a reset is pending share it, so rapid fire does not queue up resets.
    if (!IsCallPending(&EnemyCar::ResetColor)) CallLater(&EnemyCar::ResetColor, 0.1f);
}

void EnemyCar::ResetColor() {
    materialPropertyBlock.SetColor(colorID, Color::White());
    if (meshRenderer) meshRenderer->SetPropertyBlock(materialPropertyBlock);
}

void EnemyCar::ApplyBarColour(Color32 c) {
    if (bloodImage) bloodImage->SetColor(c.ToColor());
}

void EnemyCar::RewardCoins() {
    GameData& data = GameData::Instance();
    const int a = data.Level() + 5;
    // The upper bound stays at 3 until a reaches 20, at level 15, then grows: level 20 gives a
    // base of 25 and a bound of 5.
    const int r = Random::Range(0, std::max(3, a / 5));
    const int reward = a + r;
    data.LevelRewardCoin(data.LevelRewardCoin() + reward);
    OrbEvents::Instance().PostEvent(GameConfig::M_ENEMY_COINS,
                                    CoinsTip(transform().position(), reward));
}

void EnemyCar::Stop() {
    // FixedUpdate returns early from now on, so the car stays where it is until InitData clears
    // the flag.
    isStop = true;
    // The wheels stop turning.
    for (ActionRotation* rotation : gameObject().GetComponentsInChildren<ActionRotation>(true))
        rotation->StopAction();
}

int EnemyCar::InstanceID() const {
    // Without a relay the car's own object supplies the key.
    return collisionScript ? collisionScript->InstanceID() : gameObject().GetInstanceID();
}

void EnemyCar::OnCollisionEnter(const Contact& other) {
    // Only a dying car falls onto the road; landing ends its fall.
    if (other.CompareTag("Ground")) Destroy(&gameObject());
}

}  // namespace rg::game
