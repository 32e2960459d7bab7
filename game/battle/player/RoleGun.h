#pragma once
// On every gun template: the visible and audible side of the gun. Each shot
// throws a casing, flashes the muzzle, restarts the recoil animation and
// plays the gun's own sound; a reload plays the reload animation at a speed
// matched to the reload time and its sound 30 % of the way through. At start
// it tells the bullet manager where the muzzle is and puts the tracer line
// in front of it.
#include <any>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {
class Animator;
class GameObject;
class ParticleSystem;
class Template;
class Transform;
}  // namespace rg

namespace rg::game {

class RoleGun : public Component {
  public:
    static constexpr const char* kShotState = "GunShot";
    static constexpr const char* kReloadState = "GunHuanDan";
    static constexpr const char* kReloadSpeed = "HuanSpeed";
    static constexpr const char* kTracerTemplate = "Bullet/BulletLine";
    // The tracer starts this far in front of the muzzle.
    static constexpr float kTracerOffset = 0.6f;
    // Share of the reload time after which the reload sound plays.
    static constexpr float kReloadSoundAt = 0.3f;

    std::shared_ptr<Template> danKeTemplate;  // authored: spent casing
    Ref<Transform> danKeObjTran;              // authored: casings are created here
    Ref<ParticleSystem> shotFire;             // authored: muzzle flash
    Ref<Animator> gunAni;                     // found at start
    Ref<GameObject> handObj;                  // authored; not used
    std::string effectName;                   // authored: the shot sound
    float huandanTime = 1;                    // reload time, seconds
    Ref<Transform> bulletInit;                // authored: the muzzle

    void GunShot();
    void HuanDanEffect();

    // The tracer copy created at start (null when its template is missing).
    GameObject* tracer() const { return tracer_.get(); }

    void Start() override;

  private:
    void UpdateHuanDanTime(const std::any& data);
    void AniHuanDan();
    void CreateTracer();

    Ref<GameObject> tracer_;
};

}  // namespace rg::game
