/*
 * Drives a boss, either an airplane or a tank, through approach, shooting, the last-bullet scene
 * and break-up. FixedUpdate moves it and fires while it holds position; both kinds share the
 * flight functions, but only the airplane follows the height profile and levels out. Damage
 * refuses a hit that would kill until LastBulletBegin has allowed it. LastBulletEnd then posts one
 * more hit under the boss's own id. When life reaches zero, Damage starts BreakApart, which turns
 * the model into separate physics pieces. InitData is meant to run once per instance, since it
 * scales initDeltaSpeed in place and subscribes to the scene's messages.
 */
#include "game/battle/enemies/EnemyBoss.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/effects/MeshDecal.h"
#include "game/battle/effects/ParticleEffect.h"
#include "game/battle/effects/UVMove.h"
#include "game/battle/enemies/BossBoomPoint.h"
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

// At this scale one second of game time takes five real seconds.
constexpr float kLastBulletTimeScale = 0.2f;
constexpr float kLaunchDrop = 0.4f;    // a flying boss drops missiles this far below itself
constexpr float kLevelRate = 3.0f;     // attitude blend per second while hovering
constexpr float kWreckSeconds = 5.0f;  // the broken boss is removed after this
constexpr float kPieceMass = 30.0f;

}  // namespace

void EnemyBoss::Start() {
    const auto particles = gameObject().GetComponentsInChildren<ParticleSystem>(true);
    boomParticleSystems.assign(particles.begin(), particles.end());
}

void EnemyBoss::InitData() {
    isDie = false;
    carRigid = GetComponent<Rigidbody>();
    if (!carRigid) carRigid = gameObject().GetComponentInChildren<Rigidbody>(true);
    // No ram handler: the relay still costs the player's car a life point
    // on contact, but the boss keeps its course.
    if (collisionScript) collisionScript->actionColEnemy = [this](Vec3 pos) { ColEnemy(pos); };
    // Scales the authored value itself, so 10 becomes 4; repeating it would shrink the value
    // again.
    initDeltaSpeed *= 0.4f;

    // The higher the level, the faster it fires: every 1.85 to 2.35 s at
    // level 3, every 1 to 1.5 s from level 20 on. The first shot comes as
    // soon as it starts shooting.
    const float m = std::min(1.0f, float(GameData::Instance().Level()) / 20.0f);
    shootTimeMin = 2.0f - m;
    shootTimeMax = 2.5f - m;
    curShootTime = 0;

    materialPropertyBlock = MaterialPropertyBlock();
    if (meshRenderer) meshRenderer->GetPropertyBlock(materialPropertyBlock);
    // The turret has its own block, so that flashing it does not write the body's overrides onto
    // it.
    materialPropertyBlockTankTop = MaterialPropertyBlock();
    if (meshRendererTankTop) meshRendererTankTop->GetPropertyBlock(materialPropertyBlockTankTop);
    colorID = "_Color";

    // Drift counts this down only while the boss holds position, so the approach does not use it
    // up.
    randomMoveTime = Random::Range(moveDeltaTimeMin, moveDeltaTimeMax);
    if (Rigidbody* body = carRigid.get()) {
        body->constraints = RigidbodyConstraints::None;
        // The boss's height comes from targetPos; gravity would pull against it on every step.
        body->useGravity = false;
    }
    if (bloodImage) bloodImage->SetColor(bloodGreen.ToColor());
    if (bloodText) bloodText->SetColor(bloodGreen.ToColor());

    OrbEvents& bus = OrbEvents::Instance();
    bus.PostEvent(GameConfig::M_BOSS_IS_BOSS_TIME);
    // Damage depends on this message: without it isInLastBulletDamege stays false and no hit can
    // take the last of the life.
    bus.AddAction(GameConfig::M_BOSS_LAST_BULLET_BEGIN, this, &EnemyBoss::LastBulletBegin);
    bus.AddAction(GameConfig::M_BOSS_LAST_BULLET_END, this, &EnemyBoss::LastBulletEnd);
}

void EnemyBoss::ColEnemy(Vec3 /*_colCarPos*/) {}

void EnemyBoss::UpdateLife(int lvBlood) {
    const int level = GameData::Instance().Level();
    // Replaces any earlier lifeScale. Level 10 gives 45; level 37 gives 99, and from level 38 on
    // it stays at 100.
    lifeScale = float(std::min(100, 2 * level + 25));
    const int base = int(float(lvBlood) * lifeScale);
    // A thousand more per three levels, up to a hundred thousand.
    const int extra = std::min(std::max(level, 0) / 3, 100) * 1000;
    // At level 10 with lvBlood 100 this is 100 * 45 + 3 * 1000 = 7500. lifeInit keeps that total
    // for the bar and the percentage.
    lifeInit = life = base + extra;
    if (bloodImage) bloodImage->SetFillAmount(1.0f);
    if (bloodText) bloodText->SetText("100%");
}

void EnemyBoss::UpdatePosition(Vec3 _pos) {
    transform().SetPosition(_pos);
    targetPos = _pos;
    // Gives Drift a goal before its first random draw; until then the boss eases toward the spot
    // where it was placed.
    randomPosition = _pos;
}

void EnemyBoss::UpdateSpeed(float _roleSp, float _roleDis) {
    flight::Launch(*this, _roleSp, _roleDis);
}

void EnemyBoss::UpdateFlyParameter(float _maxPosZ) { flight::Setup(*this, _maxPosZ); }

void EnemyBoss::FixedUpdate() {
    // LastBulletBegin sets isStop, so the boss neither moves nor shoots during the last-bullet
    // scene; after death the pieces are left to physics.
    if (isDie || isStop) return;
    const float dt = Time::deltaTime();
    const Vec3 role = EnemyWorld::RolePosition();
    const float roleSpeed = EnemyWorld::RoleSpeed();
    const float distance = std::abs(targetPos.z - role.z);

    switch (enemyMoveState) {
        case EnemyMoveState::HIGH_SPEED:
            if (distance < roleDistance) {
                // Both kinds end the approach here. Farther out, a tank has no height curve to
                // follow and only takes the common Advance step below.
                flight::Arrive(*this, role, roleSpeed);
            } else if (bOSSTYPE == BOSSTYPE::AIRPLANE) {
                flight::Profile(*this, distance, dt);
            }
            break;
        case EnemyMoveState::CLOSE_WAIT:
            curShootTime -= dt;
            if (curShootTime < 0) {
                curShootTime = Random::Range(shootTimeMin, shootTimeMax);
                Fire();
            }
            // Comes before Advance, so a shifted targetPos is used in the same step.
            Drift(dt);
            if (bOSSTYPE == BOSSTYPE::AIRPLANE) flight::Level(*this, kLevelRate, dt);
            break;
        default:
            break;
    }

    flight::Advance(*this, dt);
}

void EnemyBoss::Fire() {
    MissleInfo info;
    info.id = missleID;
    if (bOSSTYPE == BOSSTYPE::TANK) {
        // A tank fires from its authored muzzle point, or from its own position when none is set.
        // The firing sound is tied to the flash: without tankPaoDanEffect neither plays.
        info.pos = tankMissleTran ? tankMissleTran->position() : transform().position();
        if (ParticleEffect* flash = tankPaoDanEffect.get()) {
            flash->PlayEffect();
            EnemyWorld::PlayEffect(GameConfig::Effect_TankPao, 1.0f);
        }
    } else {
        info.pos = transform().position() - Vec3(0.0f, kLaunchDrop, 0.0f);
    }
    OrbEvents::Instance().PostEvent(GameConfig::M_ADD_MISSLE, info);
}

// Picks a sideways goal from time to time and eases targetPos toward it, leaving z alone. The step
// that picks a goal does not move. Otherwise a share dt of the remaining way is covered: from 0
// toward 2 with dt 0.02 the first step is 0.04 and the next 0.0392, so the motion slows as it
// nears the goal.
void EnemyBoss::Drift(float dt) {
    randomMoveTime -= dt;
    if (randomMoveTime < 0) {
        if (bOSSTYPE == BOSSTYPE::TANK) {
            // Across its lane behind the player; it stays on the road.
            randomPosition.x = Random::Range(-2.0f, 2.0f);
        } else {
            const float w = EnemyWorld::MoveWidth();
            // The airplane may go one unit past the road width on either side: a width value of 3
            // gives x from -4 to 4.
            randomPosition.x = Random::Range(-1.0f - w, w + 1.0f);
            randomPosition.y = Random::Range(3.5f, 7.5f);
        }
        randomMoveTime = Random::Range(moveDeltaTimeMin, moveDeltaTimeMax);
    } else {
        targetPos.x = LerpFloat(targetPos.x, randomPosition.x, dt);
        targetPos.y = LerpFloat(targetPos.y, randomPosition.y, dt);
    }
}

void EnemyBoss::Damage(int _damage) {
    // While the last bullet flies nothing touches the boss; before that an
    // ordinary bullet never finishes it.
    if (isInLastBullet) return;
    // Life stays at 0 after the kill, so later hits stop here and the reward and break-up happen
    // only once.
    if (life < 1) return;
    // With 30 life left, a hit of 40 is dropped whole, with no flash and no change to the bar,
    // while a hit of 20 leaves 10. The flag set by LastBulletBegin lifts this limit.
    if (life <= _damage && !isInLastBulletDamege) return;

    // Clamped to zero so that the test for death below can be an exact comparison.
    life = std::max(life - _damage, 0);
    if (life == 0) {
        isDie = true;
        StartCoroutine(BreakApart());
        for (const Ref<ParticleSystem>& ps : boomParticleSystems) {
            if (ps) ps->Play();
        }
        // The delay keeps this object alive past the end-of-frame wait in BreakApart, which runs
        // as its coroutine and still reads its position.
        Destroy(&gameObject(), kWreckSeconds);
        RewardCoins();
        EnemyWorld::PlayEffect(GameConfig::Effect_CarBoom, 0.7f);
        if (bloodImage) {
            if (Transform* bar = bloodImage->transform().parent())
                bar->gameObject().SetActive(false);
        }
    }

    // Shared by the bar and the text, either of which may be missing. Life 2490 of 7500 gives
    // 0.332, shown as "33%". The divisor is at least 1, so a lifeInit of 0 does no harm.
    const float fill = std::max(0.0f, float(life) / float(std::max(lifeInit, 1)));
    const Color bar = (life < EnemyWorld::BulletDamage() ? bloodRed : bloodGreen).ToColor();
    if (bloodImage) {
        bloodImage->SetFillAmount(fill);
        bloodImage->SetColor(bar);
    }
    if (bloodText) {
        bloodText->SetText(fmt::format("{:.0f}%", fill * 100.0f));
        bloodText->SetColor(bar);
    }
    FlashColor(Color::Red());
    // A reset already scheduled is left as it is, so steady fire makes the boss blink instead of
    // holding it red.
    if (!IsCallPending(&EnemyBoss::ResetColor)) CallLater(&EnemyBoss::ResetColor, 0.1f);
}

// Tints body and turret together; each renderer gets its own block back with only the colour
// changed.
void EnemyBoss::FlashColor(Color c) {
    materialPropertyBlock.SetColor(colorID, c);
    if (meshRenderer) meshRenderer->SetPropertyBlock(materialPropertyBlock);
    if (meshRendererTankTop) {
        materialPropertyBlockTankTop.SetColor(colorID, c);
        meshRendererTankTop->SetPropertyBlock(materialPropertyBlockTankTop);
    }
}

void EnemyBoss::ResetColor() { FlashColor(Color::White()); }

void EnemyBoss::RewardCoins() {
    GameData& data = GameData::Instance();
    const int level = data.Level();
    const int a = level + 5;
    const int r = Random::Range(0, std::max(3, a / 5));
    // At level 10 with r = 2 this pays 2 + 300 + 150 = 452 coins. The level term outweighs the
    // random part, whose spread is 3 until a / 5 exceeds it.
    const int reward = r + 30 * level + 150;
    data.LevelRewardCoin(data.LevelRewardCoin() + reward);
    OrbEvents::Instance().PostEvent(GameConfig::M_ENEMY_COINS,
                                    CoinsTip(transform().position(), reward));
}

void EnemyBoss::LastBulletBegin() {
    if (isDie) return;
    log::Info("开始最后的子弹时间");
    isStop = true;
    Time::SetTimeScale(kLastBulletTimeScale);
    // Two flags with different lifetimes: this one blocks all damage while the bullet flies and is
    // cleared by LastBulletEnd; the next one stays set, so that the hit after the flight may kill.
    isInLastBullet = true;
    isInLastBulletDamege = true;
}

void EnemyBoss::LastBulletEnd() {
    if (isDie) return;
    // Must be cleared before the event is posted: a listener that applies the hit at once would
    // otherwise be turned away at the top of Damage.
    isInLastBullet = false;
    // The killing hit, whether or not the bullet reached the boss.
    OrbEvents::Instance().PostEvent(GameConfig::M_BULLET_CAR,
                                    BulletCarDamage{InstanceID(), EnemyWorld::BulletDamage()});
}

// Works in two stages around a wait: first the hull is hidden and every piece gets a collider and
// a body, then the pieces are thrown outward. Velocities are set only after the wait, when the
// bodies take part in the physics.
Coroutine EnemyBoss::BreakApart() {
    EnemyWorld::DestroyBulletTargetPoints(gameObject());
    // The tread materials would otherwise keep scrolling on the wreck.
    for (const Ref<UVMove>& tread : tanklvDai) {
        if (tread) tread->SetEnabled(false);
    }
    for (const Ref<GameObject>& part : boomHideObjects) {
        if (part) part->SetActive(false);
    }
    // The bullet marks go with the hull they were cut onto: left behind,
    // they would hang in the air where it was.
    for (MeshDecal* mark : gameObject().GetComponentsInChildren<MeshDecal>())
        mark->gameObject().SetActive(false);

    std::vector<Ref<Rigidbody>> bodies;
    for (const Ref<MeshFilter>& ref : boomObjects) {
        MeshFilter* piece = ref.get();
        if (!piece) continue;
        GameObject& obj = piece->gameObject();
        obj.AddComponent<MeshCollider>(piece->mesh);
        auto* body = obj.AddComponent<Rigidbody>();
        body->mass = kPieceMass;
        // Shown only once its collider, body and mass are in place.
        obj.SetActive(true);
        bodies.emplace_back(body);
    }

    // The new bodies join the physics world during this frame.
    co_await Wait::EndOfFrame();

    const Vec3 centre = transform().position();
    for (const Ref<Rigidbody>& ref : bodies) {
        Rigidbody* body = ref.get();
        // A piece may have been destroyed during the wait, which is why the list holds Refs and
        // each is checked again.
        if (!body) continue;
        BossBoomPoint* mark = body->gameObject().GetComponentInChildren<BossBoomPoint>(true);
        // The marker decides which side the piece flies to; without one the piece's centre of mass
        // serves instead.
        const Vec3 from = mark ? mark->transform().position() : body->worldCenterOfMass();
        const Vec3 d = from - centre;
        const float u1 = Random::Range(5.0f, 8.0f);
        const float u2 = Random::Range(5.0f, 8.0f);
        const float u3 = Random::Range(1.0f, 2.0f);
        // Only the signs of the x and z offsets count, not their size, and the piece goes upward
        // whatever its height. With d = (1, 1, -1) and draws of 6, 7 and 1.5 the velocity is (6,
        // 7, -1.5).
        const Vec3 velocity(flight::Sign(d.x) * u1, u2, flight::Sign(d.z) * u3);
        body->SetVelocity(velocity);
        // The spin axis lies along the direction of flight, and a faster piece spins faster: a
        // factor of 4 turns (6, 7, -1.5) into (24, 28, -6).
        body->SetAngularVelocity(velocity * Random::Range(3.0f, 5.0f));
    }
    OrbVibrationManager::Vibrate();
}

int EnemyBoss::InstanceID() const {
    // LastBulletEnd sends this same id with the final hit, so it has to match the key under which
    // the boss is looked up.
    return collisionScript ? collisionScript->InstanceID() : gameObject().GetInstanceID();
}

}  // namespace rg::game
