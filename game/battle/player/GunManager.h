#pragma once
// The gun mount of the battle scene. When the battle starts it fits the mount
// to the screen's aspect ratio, chooses the gun of this battle (a lent trial
// gun if one is pending, else the player's chosen gun), shows the reticle
// style of that gun, creates the gun from "Gun/Gun{id}" under the mount and,
// at the end of that frame, announces the gun's damage, reload time,
// magazine size and fire interval at its stored upgrade levels.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace rg {
class GameObject;
}

namespace rg::game {

class GunParameter;

class GunManager : public Component {
  public:
    // Aspect ratios (width / height) at which the authored min and max apply.
    static constexpr float kTallAspect = 0.46182266f;
    static constexpr float kAspectRange = 0.28817734f;  // 0.75 - kTallAspect

    Ref<GunParameter> gunParameter;  // on the gun copy of this battle
    int danjiaNum = 0;               // magazine size of this battle's gun
    float gunPosX_Min = 0;           // authored: mount's local x on the tallest screen
    float gunPosX_Max = 0;           // authored: on the widest screen
    float gunRotationZ_Min = 0;      // authored: mount's roll on the tallest screen
    float gunRotationZ_Max = 0;      // authored: on the widest screen
    Ref<GameObject> miaozhun1;       // authored: reticle style of guns 1..8
    Ref<GameObject> miaozhun2;       // authored: reticle style of guns 9 and up

    // Sold bullets for the out-of-ammunition offer.
    int BulleNumber() const;
    int BullePrice() const;
    int DanjiaNumber() const { return danjiaNum; }

    // How far between the tall and the wide authored pose a screen of this
    // aspect lies; not clamped.
    static float AspectFactor(float width, float height);

    void Start() override;

  private:
    Coroutine LoadGun();
    void FitScreen();
};

}  // namespace rg::game
