#pragma once
// The player's car: drives itself toward -z, weaves from one side of the road
// to the other (not on the tutorial level), loses one life point per ram or
// missile hit, offers one continue per battle when its life runs out and a
// rewarded video is ready, and freezes when the level ends or the boss's last
// bullet flies.
//
// The body is kinematic: every physics step computes targetPos and moves the
// body there; forces never drive it.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {
class Rigidbody;
}

namespace rg::game {

class ActionShake;

class RoleCarCon : public Component {
  public:
    // Authored: forward speed along z (negative: the road runs toward -z).
    float speedZ = -12;
    // Authored: lateral speed; its magnitude stays, its sign is set per weave.
    float speedX = 4;
    // Moving sideways toward targetPosX (true) or holding a lane (false).
    bool isMoveX = false;
    // Seconds left to hold the current lane.
    float pauseXTime = 1;
    // The car's own body, found at start.
    Ref<Rigidbody> m_Rigidbody;
    // x of the lane being driven to.
    float targetPosX = 0;
    // Where the body is moved each physics step.
    Vec3 targetPos{0, 0, 0};
    // Full life (authored, 10 unless set otherwise).
    int initBlood = 10;
    // Current life; never below 0 once a hit is settled.
    int curBlood = 0;
    // The level has ended, won or lost.
    bool isGameOver = false;
    // The shake found among the car's children.
    Ref<ActionShake> actionShake;
    // The one continue offer of this battle is still available.
    bool isContinue = true;
    // The invulnerability after a continue is running.
    bool isInNoDamage = false;
    // The boss's last-bullet sequence has begun.
    bool isInLastBullet = false;
    // Tutorial level (level 1): the car only drives straight on.
    bool isTeaching = false;

    // Invulnerability after an accepted continue, game seconds.
    static constexpr float kNoDamageSeconds = 10.0f;

    Vec3 CarPosition() const;
    float CarSpeedZ() const { return speedZ; }

    // The single entry for losing life.
    void Damage(int _damage);
    // Ends the invulnerability after a continue.
    void EndNoDamage();

    void Start() override;
    void FixedUpdate() override;

    // Message handlers (registered at start).
    void ColWithEnemy();
    void DamageByMissle();
    void GameOver(const std::any& won);
    void CameraShake();
    void GameContinue();
    void LastBulletBegin();
    void LastBulletEnd();

  private:
    void FreezeBody();
    void ChooseNextLane();
};

}  // namespace rg::game
