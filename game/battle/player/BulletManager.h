#pragma once
// Resolves every shot of the player's gun at once with one ray from the aim
// origin: the first enemy or ground surface within 150 units is hit, enemies
// take the gun's damage through M_BULLET_CAR, and the hit is dressed with an
// impact effect, a bullet mark and a tracer. Answers the aim test of the fire
// decision. In a boss fight the shot that will kill the boss becomes a real
// flying bullet instead and starts the last-bullet sequence.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {
class Animation;
class Template;
class Transform;
struct RaycastHit;
}  // namespace rg

namespace rg::game {

class BulletCon;

class BulletManager : public Component {
  public:
    static constexpr float kShotDistance = 150.0f;

    std::shared_ptr<Template> bulletTemplate;        // authored: carries BulletCon
    std::shared_ptr<Template> bulletTargetTemplate;  // authored: marker on the boss
    std::shared_ptr<Template> metalHitEffect;        // authored; not used
    Ref<Transform> bulletOriginTran;                 // authored: the aim origin
    Ref<Transform> bulletEndTran;                    // authored; not used
    int bulletDamage = 5;                            // damage of one bullet
    std::vector<Ref<BulletCon>> bullets;             // flying bullets alive
    Ref<Transform> gunBulletInit;                    // the muzzle; flying bullets start here
    bool isBossTime = false;                         // a boss is in the scene
    bool isInLastBullet = false;                     // the last-bullet sequence has begun
    Ref<Animation> miaoZhunAni;                      // authored: reticle hit animation

    // True when the aim ray meets an object tagged "Enemy" on "EnemyCar".
    bool IsAmingEnemyCar() const;
    void GunShot();
    void BulletDamage();
    void AddBullet();
    void BulletFinishLife(BulletCon* _bullet);

    void Start() override;

  private:
    void UpdateBulletDamage(const std::any& data);
    void UpdateBulletInitTran(const std::any& data);
    void BossTime();
    // Impact carrier at the hit point, facing the shot.
    BulletCon* CreateImpact(const RaycastHit& hit, Vec3 dir);
    void PlayReticleHit();
};

}  // namespace rg::game
