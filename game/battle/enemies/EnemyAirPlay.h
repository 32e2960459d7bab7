#pragma once
// An enemy aircraft of the level pool: it flies in from behind the player,
// diving and climbing, holds position above the road and drops missiles at
// intervals until it is shot down; then it falls under gravity and is
// removed 5 seconds later. It uses the cars' movement states (HIGH_SPEED
// while approaching, CLOSE_WAIT while shooting), their collision relay, and
// the flight profile it shares with the flying bosses.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/battle/enemies/EnemyMoveState.h"

namespace rg {
class Rigidbody;
class MeshRenderer;
class ParticleSystem;
namespace ui {
class Image;
}
}  // namespace rg

namespace rg::game {

class EnemyCarCollision;

class EnemyAirPlay : public Component {
  public:
    // --- as for cars ------------------------------------------------------
    int ID = 0;           // template id, unique across every enemy kind
    float lifeScale = 1;  // multiplier on the level life
    int proportion = 1;   // weight in the level pool
    int lifeInit = 1;
    int life = 1;
    int LvFrom = 2;  // first level at which the template is used
    EnemyMoveState enemyMoveState = EnemyMoveState::HIGH_SPEED;
    float preSpeedZ = 0;  // lengthwise speed actually applied (smoothed)
    float speedZ = 0;     // lengthwise speed target
    float speedX = 2;     // authored; only drawn when closing in
    float curSpeedX = 0;
    Vec3 targetPos{0, 0, 0};    // where the body is moved each physics step
    float roleDistance = 14;    // closing distance, from the manager
    float colseSpeed = 0;       // authored: speed relative to the player once holding
    float initDeltaSpeed = 10;  // authored; scaled by 0.4 at InitData
    bool isDie = false;
    Ref<EnemyCarCollision> collisionScript;                // template reference
    Ref<Rigidbody> carRigid;                               // found at InitData
    bool isStop = false;                                   // frozen: the battle is over
    std::vector<Ref<ParticleSystem>> boomParticleSystems;  // collected at start
    Ref<ui::Image> bloodImage;                             // health bar fill
    Color32 bloodRed{255, 52, 53, 255};
    Color32 bloodGreen{45, 238, 35, 255};
    Ref<MeshRenderer> meshRenderer;  // body, flashed red on hits
    MaterialPropertyBlock materialPropertyBlock;
    std::string colorID = "_Color";  // renderers address properties by name

    // --- as for flying bosses ----------------------------------------------
    float shootTimeMin = 3;  // range of the interval between missiles, seconds
    float shootTimeMax = 5;
    float curShootTime = 0;  // time to the next missile while holding
    int missleID = 0;        // authored: missile template id
    float targetPosY = 0;    // cruise height
    float posYPecent = 0;    // share of the approach spent diving
    float maxPosY = 10;      // start height of the dive (set by the flight setup)
    float minPosY = 2;       // authored: lowest height of the dive
    float maxDistanceZ = 0;  // distances at which the approach starts and ends
    float minDistanceZ = 0;

    // --- operations called by the manager ---------------------------------
    // Virtual so that spawner tests can stand in a scripted enemy.
    virtual void InitData();
    virtual void UpdateLife(int lvBlood);
    virtual void UpdatePosition(Vec3 _pos);
    virtual void UpdateSpeed(float _roleSp, float _roleDis);
    virtual void UpdateFlyParameter(float _maxPosZ);
    virtual void Damage(int _damage);
    // The relay's instance id: the enemy's key in the manager.
    virtual int InstanceID() const;

    void Start() override;
    void FixedUpdate() override;

  private:
    void RewardCoins();
    void ResetColor();
    void ColEnemy(Vec3 _colCarPos);
    void Fire();
};

}  // namespace rg::game
