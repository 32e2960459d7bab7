#pragma once
// The camera's jolt when a missile blows up on the player's car: an animated
// shake of the camera's mount, bigger than a ram's and dying away. The ram's
// short shake is the car's own shake action.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {
class Animator;
}

namespace rg::game {

class CameraShake : public Component {
  public:
    static constexpr const char* kTrigger = "CameraShakeTrigger";

    Ref<Animator> CamerShakeAnimator;  // authored

    void Start() override;
    void ShakeCamera();
};

}  // namespace rg::game
