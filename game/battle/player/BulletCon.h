#pragma once
// A bullet actor, used two ways: as the short-lived carrier of an impact
// effect at the point of an instant hit (burst at once, gone 2 seconds
// later), and as the flying bullet of the boss's last shot, which homes on
// its target marker, deals its damage on contact and ends the last-bullet
// sequence when it arrives or after 3 seconds of game time.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {
class BoxCollider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace rg

namespace rg::game {

class BulletCon : public Component {
  public:
    static constexpr float kLifeSeconds = 5.0f;        // unburst bullets go after this
    static constexpr float kBurstSeconds = 2.0f;       // burst bullets go after this
    static constexpr float kLastBulletSeconds = 3.0f;  // the last bullet's time-out
    static constexpr float kLastBulletTopSpeed = 50.0f;
    static constexpr float kLastBulletRamp = 0.01f;  // share per frame toward the top speed

    Ref<GameObject> carEffect;                   // authored, inactive: impact on an enemy
    Ref<GameObject> groundEffect;                // authored, inactive: impact on the ground
    float speed = 60;                            // authored: flight speed, units per second
    int damage = 0;                              // carried by a flying bullet
    Ref<Rigidbody> bulletRigid;                  // authored: the bullet's body
    Ref<BoxCollider> bulletCollider;             // authored: the trigger volume
    bool isFinish = false;                       // burst; later contacts are ignored
    Ref<Transform> modelTran;                    // authored: the visible model
    Vec3 modelScale{1, 1, 1};                    // not used
    std::function<void(BulletCon*)> finishLife;  // called once when destroyed
    bool isLastBullet = false;
    bool isLastBulletFinish = false;  // the last bullet reached its target
    bool isNoDamage = false;          // no damage on contact
    Vec3 speedDir{0, 0, 1};           // launch direction
    float lastBulletSp = 0;           // the last bullet's ramped speed
    bool isFinishMove = false;        // the body is gone; no more steering
    Ref<Transform> targetTran;        // the marker the bullet homes on

    void InitData(Vec3 _pos, Vec3 _dir, int _damage, Transform* _targetTran);
    void SetAsLastBullet();
    void BoomForCar();
    void BoomForGround();
    void ClearBody();

    void Update() override;
    void OnTriggerEnter(const Contact& other) override;

  private:
    void ReadyFinish();
    void Finish();
    void DestoryBullet();
    void FinishLastBulletLife();
    void SetVelocity(Vec3 v);
    Vec3 Velocity() const;
    void ContactEnemy(const Contact& other);
};

}  // namespace rg::game
