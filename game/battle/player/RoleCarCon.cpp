/*
 * Moves the car one physics step at a time and settles the hits it takes. Start subscribes to the
 * battle's messages and seeds the state; from then on FixedUpdate advances targetPos and hands it
 * to the body, while the message handlers change life and the flags that gate movement and damage.
 * Both hit handlers go through Damage, which reports the new life share and posts either the
 * continue offer or the game over. The game over comes back as a message, and its handler is what
 * stops the car.
 */
#include "game/battle/player/RoleCarCon.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/GameCon.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/services/OrbAdmob.h"
#include "game/uikit/ActionShake.h"

namespace rg::game {

namespace {

// With no GameCon the width is 0, which puts the lane targets at x = 0.
float RoadHalfWidth() {
    GameCon* con = GameCon::Instance();
    return con ? con->MoveWidth() : 0.0f;
}

bool RewardedVideoReady() {
    OrbAdmob* admob = OrbAdmob::Instance();
    return admob && admob->IsVedioLoaded();
}

}  // namespace

Vec3 RoleCarCon::CarPosition() const { return transform().position(); }

void RoleCarCon::Start() {
    m_Rigidbody = GetComponent<Rigidbody>();
    isGameOver = false;
    isMoveX = true;
    targetPos = transform().position();
    // The first weave heads for the +x edge without passing through ChooseNextLane, so it relies
    // on the authored speedX being positive; later weaves set the sign themselves.
    targetPosX = RoadHalfWidth();

    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(GameConfig::M_ENEMY_COL_ROLE, this, &RoleCarCon::ColWithEnemy);
    bus.AddAction(GameConfig::M_DAMAGE_BY_MISSLE, this, &RoleCarCon::DamageByMissle);
    bus.AddAction(GameConfig::M_UI_GAME_OVER, this, &RoleCarCon::GameOver);
    bus.AddAction(GameConfig::M_CAMERA_SHAKE, this, &RoleCarCon::CameraShake);
    bus.AddAction(GameConfig::M_GAME_CONTINUE, this, &RoleCarCon::GameContinue);
    bus.AddAction(GameConfig::M_BOSS_LAST_BULLET_BEGIN, this, &RoleCarCon::LastBulletBegin);
    bus.AddAction(GameConfig::M_BOSS_LAST_BULLET_END, this, &RoleCarCon::LastBulletEnd);
    curBlood = initBlood;
    actionShake = gameObject().GetComponentInChildren<ActionShake>(true);

    isTeaching = GameData::Instance().Level() == 1;
}

void RoleCarCon::FixedUpdate() {
    if (isGameOver || isInLastBullet) return;
    const float dt = Time::fixedDeltaTime();

    if (!isTeaching) {
        if (isMoveX) {
            targetPos.x += speedX * dt;
            // Arrival is tested after the step: with speedX 4 and a 0.02 s step the car moves
            // 0.08, so anything closer than 0.08, on either side of the target, snaps onto it.
            // Without the snap the car could pass the lane and keep going.
            if (std::fabs(targetPosX - targetPos.x) < std::fabs(speedX * dt)) {
                targetPos.x = targetPosX;
                isMoveX = false;
                pauseXTime = Random::Range(0.2f, 0.5f);
            }
        } else {
            pauseXTime -= dt;
            if (pauseXTime < 0) ChooseNextLane();
        }
    }

    // Forward motion goes on while a lane is held or on the tutorial level. Adding to targetPos,
    // not to the body's position, keeps the path exact and leaves y at its starting height.
    targetPos.z += speedZ * dt;
    if (Rigidbody* body = m_Rigidbody.get()) {
        body->MovePosition(targetPos);
    } else {
        transform().SetPosition(targetPos);
    }
}

void RoleCarCon::ChooseNextLane() {
    isMoveX = true;
    // Every weave crosses to the other side and lands in the outer fifth of
    // the road.
    const float x = CarPosition().x;
    const float w = RoadHalfWidth();
    // With a half width of 5, a car at x = 2 gets a target between -5 and -4; one at x = 0 or
    // below gets one between 4 and 5.
    targetPosX = x > 0 ? Random::Range(-w, -0.8f * w) : Random::Range(0.8f * w, w);
    const float side = targetPosX - targetPos.x >= 0 ? 1.0f : -1.0f;
    speedX = std::fabs(speedX) * side;
}

void RoleCarCon::Damage(int _damage) {
    // The test on curBlood keeps a car with no life left from posting a second offer or game over
    // when another hit lands.
    if (isGameOver || isInLastBullet || isInNoDamage || curBlood < 1) return;
    curBlood -= _damage;
    OrbEvents& bus = OrbEvents::Instance();
    if (curBlood <= 0) {
        if (isContinue && RewardedVideoReady()) {
            // The offer is spent whether or not the player takes it.
            bus.PostEvent(GameConfig::M_UI_CONTINUE, false);
            isContinue = false;
        } else {
            bus.PostEvent(GameConfig::M_UI_GAME_OVER, false);
        }
    }
    // The clamp comes before the share is posted: 2 life minus 5 damage gives -3, reported as 0.
    // The casts keep the division fractional, so 7 of 10 gives 0.7.
    if (curBlood < 0) curBlood = 0;
    bus.PostEvent(GameConfig::M_UI_UPDATE_BLOODPECENT, float(curBlood) / float(initBlood));
}

void RoleCarCon::EndNoDamage() {
    isInNoDamage = false;
    OrbEvents::Instance().PostEvent(GameConfig::M_END_NO_DAMAGE);
}

void RoleCarCon::ColWithEnemy() {
    // A ram knocks the car out of its weave: it holds its current x for a
    // moment before choosing the next lane.
    isMoveX = false;
    pauseXTime = Random::Range(0.2f, 1.0f);
    // The hold above applies even when Damage ignores the hit, for instance during the
    // invulnerability.
    Damage(1);
}

void RoleCarCon::DamageByMissle() { Damage(1); }

void RoleCarCon::GameOver(const std::any&) {
    // Won or lost, the car stops where it is.
    isGameOver = true;
    FreezeBody();
}

void RoleCarCon::CameraShake() {
    if (actionShake) actionShake->StartAction();
}

void RoleCarCon::GameContinue() {
    // Set before life is refilled; EndNoDamage clears it when the delayed call below fires.
    isInNoDamage = true;
    curBlood = initBlood;
    OrbEvents::Instance().PostEvent(GameConfig::M_UI_UPDATE_BLOODPECENT, 1.0f);
    CallLater(&RoleCarCon::EndNoDamage, kNoDamageSeconds);
}

void RoleCarCon::LastBulletBegin() {
    // Stops both movement and damage, so the car cannot lose life during the sequence.
    isInLastBullet = true;
    FreezeBody();
}

void RoleCarCon::LastBulletEnd() {
    // The car stays frozen until the scene is left.
}

void RoleCarCon::FreezeBody() {
    if (m_Rigidbody) m_Rigidbody->constraints = RigidbodyConstraints::FreezeAll;
}

}  // namespace rg::game
