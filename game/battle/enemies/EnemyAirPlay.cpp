/*
 * Runs an enemy aircraft from setup to wreck. The setup calls give it life, a place, a speed and a
 * flight path; FixedUpdate then moves it by its movement state, with the flight functions doing
 * the motion and a countdown triggering missiles. Damage lowers the life, flashes the body and, at
 * zero, hands the aircraft over to physics and pays the reward. Missiles and coin tips are only
 * requested, through events. InitData is meant to run once per instance, as it scales an authored
 * value in place.
 */
#include "game/battle/enemies/EnemyAirPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/battle/enemies/EnemyCarCollision.h"
#include "game/battle/enemies/EnemyFlight.h"
#include "game/battle/enemies/EnemyWorld.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/services/native/OrbVibrationManager.h"

namespace rg::game {

namespace {

constexpr float kLevelRate = 2.0f;     // attitude blend per second while holding
constexpr float kLaunchDrop = 0.4f;    // missiles leave this far below the aircraft
constexpr float kWreckSeconds = 5.0f;  // a shot-down aircraft is removed after this

}  // namespace

void EnemyAirPlay::Start() {
    const auto particles = gameObject().GetComponentsInChildren<ParticleSystem>(true);
    boomParticleSystems.assign(particles.begin(), particles.end());
}

void EnemyAirPlay::InitData() {
    isDie = false;
    carRigid = GetComponent<Rigidbody>();
    // The body may sit on a child of the aircraft; without one, Damage skips the throw.
    if (!carRigid) carRigid = gameObject().GetComponentInChildren<Rigidbody>(true);
    // Touching another enemy changes nothing for an aircraft; touching the
    // player's car still costs the car a life point through the relay.
    if (collisionScript) collisionScript->actionColEnemy = [this](Vec3 pos) { ColEnemy(pos); };
    // The countdown runs only while holding position, so the first missile comes about
    // shootTimeMin seconds after arrival, not after spawning.
    curShootTime = shootTimeMin;
    // Changes the authored value itself: 10 becomes 4, and a second call would make it 1.6.
    initDeltaSpeed *= 0.4f;
    materialPropertyBlock = MaterialPropertyBlock();
    // Starts from what the renderer already has, so that writing the block back with a new colour
    // keeps its other overrides.
    if (meshRenderer) meshRenderer->GetPropertyBlock(materialPropertyBlock);
    colorID = "_Color";
    if (bloodImage) bloodImage->SetColor(bloodGreen.ToColor());
}

void EnemyAirPlay::ColEnemy(Vec3 /*_colCarPos*/) {}

void EnemyAirPlay::UpdateLife(int lvBlood) {
    // The fraction is cut before tripling: lifeScale 1.5 with lvBlood 5 gives 7.5, then 7, then
    // 21. lifeInit keeps the full value as the divisor for the health bar.
    lifeInit = life = int(lifeScale * float(lvBlood)) * 3;
    if (bloodImage) bloodImage->SetFillAmount(1.0f);
}

void EnemyAirPlay::UpdatePosition(Vec3 _pos) {
    transform().SetPosition(_pos);
    // FixedUpdate measures the distance to the player from targetPos, so it has to move together
    // with the transform.
    targetPos = _pos;
}

void EnemyAirPlay::UpdateSpeed(float _roleSp, float _roleDis) {
    flight::Launch(*this, _roleSp, _roleDis);
}

void EnemyAirPlay::UpdateFlyParameter(float _maxPosZ) { flight::Setup(*this, _maxPosZ); }

void EnemyAirPlay::FixedUpdate() {
    // After death the physics engine moves the body; steering it further would fight the fall.
    if (isDie || isStop) return;
    const float dt = Time::deltaTime();
    const Vec3 role = EnemyWorld::RolePosition();
    const float roleSpeed = EnemyWorld::RoleSpeed();
    const float distance = std::abs(targetPos.z - role.z);

    switch (enemyMoveState) {
        case EnemyMoveState::HIGH_SPEED:
            // Closer than roleDistance ends the approach; at exactly that distance the flight
            // profile still runs.
            if (distance < roleDistance) {
                // Hold position at whatever height has been reached.
                flight::Arrive(*this, role, roleSpeed);
            } else {
                flight::Profile(*this, distance, dt);
            }
            break;
        case EnemyMoveState::CLOSE_WAIT:
            curShootTime -= dt;
            if (curShootTime < 0) {
                // A new interval is drawn after each shot; the small overshoot below zero is
                // dropped, not carried over.
                curShootTime = Random::Range(shootTimeMin, shootTimeMax);
                Fire();
            }
            flight::Level(*this, kLevelRate, dt);
            break;
        default:
            break;
    }

    // Runs in every state, so the changes made above take effect in the same step.
    flight::Advance(*this, dt);
}

void EnemyAirPlay::Fire() {
    MissleInfo info;
    info.id = missleID;
    info.pos = transform().position() - Vec3(0.0f, kLaunchDrop, 0.0f);
    OrbEvents::Instance().PostEvent(GameConfig::M_ADD_MISSLE, info);
}

void EnemyAirPlay::Damage(int _damage) {
    life -= _damage;
    if (life <= 0) {
        isDie = true;
        // Out of reach of bullets and aim rays while it falls.
        const int dieLayer = Layers::NameToLayer("EnemyCarDie");
        // With no such layer the number is negative and the objects keep the layers they have.
        if (dieLayer >= 0) {
            gameObject().Visit(true, [dieLayer](GameObject& g) {
                g.SetLayer(dieLayer);
                return true;
            });
        }
        EnemyWorld::DestroyBulletTargetPoints(gameObject());
        if (Rigidbody* body = carRigid.get()) {
            // Has to come before the velocities below, since a kinematic body does not respond to
            // them.
            body->isKinematic = false;
            body->useGravity = true;
            body->constraints = RigidbodyConstraints::None;
            // Thrown up and away from the player's side of the road, rolling.
            const bool onRight = transform().position().x >= EnemyWorld::RolePosition().x;
            const float r = Random::Range(5.0f, 7.0f);
            const Vec3 side = transform().right() * r;
            // For an unrotated aircraft at x = 1.5 with the player at x = 0 and r = 6, this gives
            // (6, 7, 0); on the left it would be (-6, 7, 0). Equal x counts as right.
            body->SetVelocity(transform().up() * 7.0f + (onRight ? side : -side));
            const Vec3 spin = transform().forward() * 30.0f;
            body->SetAngularVelocity(onRight ? -spin : spin);
        }
        for (const Ref<ParticleSystem>& ps : boomParticleSystems) {
            if (ps) ps->Play();
        }
        Destroy(&gameObject(), kWreckSeconds);
        RewardCoins();
        EnemyWorld::PlayEffect(GameConfig::Effect_CarBoom, 0.7f);
        if (bloodImage) {
            // Hides the fill's parent, so that the whole bar goes and not just its coloured part.
            if (Transform* bar = bloodImage->transform().parent())
                bar->gameObject().SetActive(false);
        }
        OrbVibrationManager::Haptic(HapticTypes::HeavyImpact);
    }
    if (bloodImage) {
        // Life may have dropped below zero, hence the lower limit; the divisor is at least 1, so a
        // lifeInit of 0 cannot divide by zero.
        bloodImage->SetFillAmount(std::max(0.0f, float(life) / float(std::max(lifeInit, 1))));
        bloodImage->SetColor((life < EnemyWorld::BulletDamage() ? bloodRed : bloodGreen).ToColor());
    }
    materialPropertyBlock.SetColor(colorID, Color::Red());
    if (meshRenderer) meshRenderer->SetPropertyBlock(materialPropertyBlock);
    // Further hits do not push the reset back: the red ends 0.1 s after the hit that scheduled it,
    // even under steady fire.
    if (!IsCallPending(&EnemyAirPlay::ResetColor)) CallLater(&EnemyAirPlay::ResetColor, 0.1f);
}

void EnemyAirPlay::ResetColor() {
    materialPropertyBlock.SetColor(colorID, Color::White());
    if (meshRenderer) meshRenderer->SetPropertyBlock(materialPropertyBlock);
}

void EnemyAirPlay::RewardCoins() {
    GameData& data = GameData::Instance();
    const int a = data.Level() + 5;
    // The random part has a minimum spread of 3 and widens from level 15 on, where a / 5 reaches
    // 4. At level 20 with r = 2 the reward is (25 + 2) * 1.2 = 32.4, paid as 32.
    const int r = Random::Range(0, std::max(3, a / 5));
    // The product is taken in floating point and truncated.
    const int reward = int(float(a + r) * 1.2f);
    data.LevelRewardCoin(data.LevelRewardCoin() + reward);
    OrbEvents::Instance().PostEvent(GameConfig::M_ENEMY_COINS,
                                    CoinsTip(transform().position(), reward));
}

int EnemyAirPlay::InstanceID() const {
    // The relay's id comes first because contacts and hits are keyed by it; the object's own id
    // stands in when there is no relay.
    return collisionScript ? collisionScript->InstanceID() : gameObject().GetInstanceID();
}

}  // namespace rg::game
