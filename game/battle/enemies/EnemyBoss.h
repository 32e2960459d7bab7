#pragma once
// The enemy that ends every third level: a flying boss (AIRPLANE) that dives
// in, hovers above the road and drops missiles, or a tank (TANK) that drives
// behind the player and lobs shells. It has far more life than ordinary
// enemies and an ordinary hit never finishes it: once its life is down to
// one bullet's damage, the next aimed bullet starts the last-bullet
// sequence (game time slowed, the camera following the bullet) and only the
// end of that sequence deals the killing damage. The boss then breaks apart
// into pieces thrown by physics.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/battle/enemies/EnemyMoveState.h"

namespace rg {
class GameObject;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace rg

namespace rg::game {

class EnemyCarCollision;
class ParticleEffect;
class UVMove;

enum class BOSSTYPE : int32_t { AIRPLANE = 0, TANK = 1 };

class EnemyBoss : public Component {
  public:
    // --- as for cars ------------------------------------------------------
    int ID = 0;           // template id, unique across every enemy kind
    float lifeScale = 1;  // replaced by UpdateLife
    int proportion = 1;   // weight in the boss pool
    int lifeInit = 1;
    int life = 1;
    int LvFrom = 3;  // first level at which the template is used
    EnemyMoveState enemyMoveState = EnemyMoveState::HIGH_SPEED;
    float preSpeedZ = 0;
    float speedZ = 0;
    float speedX = 2;  // authored; only drawn when closing in
    float curSpeedX = 0;
    Vec3 targetPos{0, 0, 0};
    float roleDistance = 14;
    float colseSpeed = 0;       // authored: speed relative to the player once holding
    float initDeltaSpeed = 10;  // authored; scaled by 0.4 at InitData
    bool isDie = false;
    Ref<EnemyCarCollision> collisionScript;  // template reference
    Ref<Rigidbody> carRigid;                 // found at InitData
    bool isStop = false;                     // frozen: the battle is over, or the last bullet flies
    std::vector<Ref<ParticleSystem>> boomParticleSystems;  // collected at start
    Ref<ui::Image> bloodImage;
    Color32 bloodRed{255, 52, 53, 255};
    Color32 bloodGreen{45, 238, 35, 255};
    Ref<MeshRenderer> meshRenderer;
    MaterialPropertyBlock materialPropertyBlock;
    std::string colorID = "_Color";

    // --- the boss's own ---------------------------------------------------
    BOSSTYPE bOSSTYPE = BOSSTYPE::AIRPLANE;
    float shootTimeMin = 3;  // replaced at InitData from the level
    float shootTimeMax = 8;
    float curShootTime = 0;
    Ref<ui::Text> bloodText;       // life as a percentage
    int missleID = 0;              // authored: missile template id
    Vec3 randomPosition{0, 0, 0};  // drift target while shooting
    float randomMoveTime = 0;      // time until a new drift target
    float moveDeltaTimeMin = 2;
    float moveDeltaTimeMax = 3;
    float targetPosY = 0;  // cruise height (the height at spawn)
    float posYPecent = 0;  // share of the approach spent diving
    float maxPosY = 10;    // replaced by the flight setup
    float minPosY = 3;
    float maxDistanceZ = 0;
    float minDistanceZ = 0;
    Ref<Transform> tankMissleTran;          // muzzle of the tank's cannon
    Ref<MeshRenderer> meshRendererTankTop;  // turret, flashed with the body
    MaterialPropertyBlock materialPropertyBlockTankTop;
    std::vector<Ref<UVMove>> tanklvDai;            // the tank's rolling treads
    Ref<ParticleEffect> tankPaoDanEffect;          // muzzle flash
    bool isInLastBullet = false;                   // the sequence runs: hits are ignored
    bool isInLastBulletDamege = false;             // the sequence began: a killing hit is allowed
    std::vector<Ref<MeshFilter>> boomObjects;      // wreck pieces, inactive until death
    std::vector<Ref<GameObject>> boomHideObjects;  // parts hidden at death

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
    void ColEnemy(Vec3 _colCarPos);
    void Fire();
    void Drift(float dt);
    void RewardCoins();
    void ResetColor();
    void FlashColor(Color c);
    void LastBulletBegin();
    void LastBulletEnd();
    Coroutine BreakApart();
};

}  // namespace rg::game
