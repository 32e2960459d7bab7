#pragma once
// An enemy car: spawned behind or beside the player's car, it races to catch
// up, closes in, runs alongside trying to ram, drops back and tries again
// until it is shot to pieces. It moves kinematically: every physics step
// computes a target position and moves the rigid body there; physics only
// takes over when the car dies and is thrown off the road.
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
class Transform;
namespace ui {
class Image;
}
}  // namespace rg

namespace rg::game {

class EnemyCarCollision;

class EnemyCar : public Component {
  public:
    // --- authored -------------------------------------------------------
    int ID = 0;           // template id, unique across every enemy kind
    float lifeScale = 1;  // multiplier on the level life
    int proportion = 1;   // weight in the level pool
    int lifeInit = 1;     // life at spawn
    int life = 1;         // current life
    int LvFrom = 1;       // first level at which the template is used

    // --- movement -------------------------------------------------------
    EnemyMoveState enemyMoveState = EnemyMoveState::HIGH_SPEED;
    float preSpeedZ = 0;        // lengthwise speed actually applied (smoothed)
    float speedZ = 0;           // lengthwise speed target
    float speedX = 2;           // authored: sideways drift while closing in
    float curSpeedX = 0;        // current sideways speed
    Vec3 targetPos{0, 0, 0};    // where the body is moved each physics step
    float roleDistance = 10;    // closing distance, from the manager
    float closeRoleWait = 2;    // authored: base wait in CLOSE_WAIT, seconds
    float closeWaitTime = 0;    // wait remaining
    float colseSpeed = 3;       // authored: extra speed closing in / dropping back
    float attackRoleTime = 0;   // time left alongside the player
    float initDeltaSpeed = 10;  // authored; scaled by 0.4 at InitData
    bool isDie = false;         // dying: ignores movement, being removed

    // --- parts ----------------------------------------------------------
    Ref<EnemyCarCollision> collisionScript;                // template reference
    Ref<Rigidbody> carRigid;                               // found at InitData
    bool isStop = false;                                   // frozen: the battle is over
    std::vector<Ref<ParticleSystem>> boomParticleSystems;  // explosion, collected at start
    Ref<ui::Image> bloodImage;                             // health bar fill
    Color32 bloodRed{255, 52, 53, 255};                    // bar colour when the next bullet kills
    Color32 bloodGreen{45, 238, 35, 255};                  // normal bar colour
    Ref<MeshRenderer> meshRenderer;                        // body, flashed red on hits
    MaterialPropertyBlock materialPropertyBlock;
    // Renderer property overridden by the flash. The renderers address
    // shader properties by name, so the "id" is the name itself.
    std::string colorID = "_Color";
    std::vector<Ref<Transform>> childs;  // the car and all its children, collected at start

    // --- operations called by the manager ---------------------------------
    void InitData();
    void UpdateLife(int lvBlood);
    void UpdatePosition(Vec3 _pos);
    void UpdateSpeed(float _roleSp, float _roleDis, bool isTeaching);
    void Damage(int _damage);
    void Stop();
    int InstanceID() const;

    // The car rams the player, or its time alongside is over: drop back.
    void ColRole();
    // The car's relay touched another enemy at `_colCarPos`.
    void ColEnemy(Vec3 _colCarPos);

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Contact& other) override;

  private:
    void RewardCoins();
    void ResetColor();
    void StartClosingIn(float roleSpeed, float roleX);
    void ApplyBarColour(Color32 c);
    Vec3 RolePosition() const;
    float RoleSpeed() const;
    float MoveWidth() const;
};

}  // namespace rg::game
