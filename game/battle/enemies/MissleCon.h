#pragma once
// A straight missile: flies without gravity from its launch point down
// toward the player's car (at its own x), carried along the road at the
// car's speed. It explodes when it touches the ground and damages the car
// only if the car is then within 1.5 units sideways of the impact; how far
// along the road does not count. A missile that never touches the ground
// removes itself after a few seconds.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace rg

namespace rg::game {

class MissleCon : public Component {
  public:
    static constexpr float kSpeed = 10.0f;         // toward the aim point, units per second
    static constexpr float kDamageWidth = 1.5f;    // sideways reach of the explosion
    static constexpr float kBurstSeconds = 4.0f;   // an exploded missile goes after this
    static constexpr float kFlyOffSeconds = 6.0f;  // one that never lands goes after this

    int ID = 0;                                            // authored: template id
    Ref<Rigidbody> missleRigid;                            // found at InitData
    Ref<Transform> modelTran;                              // authored: the visible model
    std::vector<Ref<ParticleSystem>> boomParticleSystems;  // found at InitData
    std::function<void(int)> colGround;                    // told the instance id on landing
    bool isFinish = false;                                 // exploded

    virtual void InitData(Vec3 _pos);
    // The instance id of the missile's object.
    int InstanceID() const;

    void OnTriggerEnter(const Contact& other) override;

  protected:
    // Body and effects, placed at the launch point; `gravity` for shells.
    void Prepare(Vec3 _pos, bool gravity);

  private:
    void Explode();
    void FlyOff();
};

}  // namespace rg::game
